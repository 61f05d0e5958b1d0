/*
 * Converts text to a checked 32-bit integer and builds the Windows-1251 reports for text that
 * fails and files that do not open.
 */
#include "reference/IntegerText.h"

#include <limits>

#include "common/Cp1251.h"

namespace snedar {

std::optional<int> parseInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size())
        return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        // Checking after each digit keeps value far from overflow however long the text is. The
        // limit is one above the largest int, since 2147483648 is still valid behind a minus sign;
        // without one the last check rejects it.
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        return std::nullopt;
    return static_cast<int>(value);
}

std::string notAnIntegerMessage(const std::string& cp1251Text, const std::string& utf8File, long lineNumber) {
    std::string where =
        utf8File.empty() ? std::string() : " (" + utf8File + ", строка " + std::to_string(lineNumber) + ")";
    // The text is already Windows-1251, so only the words around it are converted.
    return "'" + cp1251Text + "'" + cp1251(" не является целым числом" + where);
}

std::string cannotOpenMessage(const std::string& utf8Path) {
    return cp1251("Не удаётся открыть файл " + utf8Path);
}

} // namespace snedar
