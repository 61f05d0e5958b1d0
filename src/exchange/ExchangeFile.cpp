#include "exchange/ExchangeFile.h"

#include <limits>

#include "common/TextFile.h"
#include "exchange/Szdd.h"

namespace snedar {
namespace {

std::optional<int> digitsValue(std::string_view s, std::size_t minLen, std::size_t maxLen) {
    if (s.size() < minLen || s.size() > maxLen)
        return std::nullopt;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

// Days from 1 March of year 0 (proleptic Gregorian), a plain ordering number.
std::int64_t dayNumber(int y, int m, int d) {
    // January and February count to the year before, which puts a leap day at a year's end.
    // 1.1.2000 becomes year 1999, era 4, year 399 of it, day 306, and so 4 * 146097 + 146037 =
    // 730425.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = static_cast<int>(y - era * 400);
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe;
}

} // namespace

std::optional<std::int64_t> exchangeInteger(std::string_view text) {
    std::string_view s = trimBlanks(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // Eighteen digits stay below the 64-bit limit, so neither this value nor the sum of two can
    // overflow.
    if (s.empty() || s.size() > 18)
        return std::nullopt;
    std::int64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return negative ? -v : v;
}

std::optional<std::int64_t> parseExchangeDate(std::string_view text) {
    std::string_view s = trimBlanks(text);
    const auto p1 = s.find('.');
    if (p1 == std::string_view::npos)
        return std::nullopt;
    const auto p2 = s.find('.', p1 + 1);
    if (p2 == std::string_view::npos)
        return std::nullopt;
    auto d = digitsValue(s.substr(0, p1), 1, 2);
    auto m = digitsValue(s.substr(p1 + 1, p2 - p1 - 1), 1, 2);
    std::string_view ys = s.substr(p2 + 1);
    auto y = digitsValue(ys, 1, 4);
    // One or two digits mean 20xx, so 5 gives 2005; three digits are refused as neither form.
    if (!d || !m || !y || ys.size() == 3)
        return std::nullopt;
    int year = *y;
    if (ys.size() <= 2)
        year += 2000;
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (*m < 1 || *m > 12 || *d < 1)
        return std::nullopt;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (*d > days[*m - 1] + (*m == 2 && leap ? 1 : 0))
        return std::nullopt;
    return dayNumber(year, *m, *d);
}

bool isExchangeContent(const std::string& bytes) {
    if (bytes.size() > kMaxExchangeFile)
        return false;
    if (isSzdd(bytes)) {
        auto expanded = expandSzdd(bytes, kMaxExchangeFile);
        // A compressed file inside a compressed one is refused, which also limits the recursion to
        // one level.
        return expanded && !isSzdd(*expanded) && isExchangeContent(*expanded);
    }
    if (bytes.find('\0') != std::string::npos)
        return false;
    const auto lines = splitLines(bytes);
    for (std::size_t i = 0; i < lines.size() && i < 2; ++i) {
        if (!exchangeInteger(lines[i]))
            return false;
    }
    return true;
}

} // namespace snedar
