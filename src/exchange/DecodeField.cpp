#include "exchange/DecodeField.h"

#include <array>

namespace snedar {

// Every server list ever made depends on this table: never reorder or shorten
// it, only append. Positions 1..95 are the printable ASCII characters from the
// blank (0x20) to the tilde (0x7E) in code order, 96..159 the Cyrillic letters
// А..я (0xC0..0xFF) in code order, 160 is Ё (0xA8) and 161 is ё (0xB8).
const std::string& fieldCharacterTable() {
    static const std::string table = [] {
        std::string t;
        for (int c = 0x20; c <= 0x7E; ++c)
            t += static_cast<char>(c);
        for (int c = 0xC0; c <= 0xFF; ++c)
            t += static_cast<char>(c);
        t += '\xA8';
        t += '\xB8';
        return t;
    }();
    return table;
}

std::string DecodeField(const std::string& encoded) {
    const std::string& table = fieldCharacterTable();
    std::string out;
    for (std::size_t i = 0; i + 3 <= encoded.size(); i += 3) {
        int pos = 0;
        bool digits = true;
        for (std::size_t k = i; k < i + 3; ++k) {
            const char c = encoded[k];
            if (c < '0' || c > '9') {
                digits = false;
                break;
            }
            pos = pos * 10 + (c - '0');
        }
        if (digits && pos >= 1 && static_cast<std::size_t>(pos) <= table.size())
            out += table[pos - 1];
    }
    return out;
}

std::optional<std::string> EncodeField(const std::string& cp1251Text) {
    const std::string& table = fieldCharacterTable();
    std::array<int, 256> position{};
    for (std::size_t i = 0; i < table.size(); ++i)
        position[static_cast<unsigned char>(table[i])] = static_cast<int>(i) + 1;
    std::string out;
    for (char c : cp1251Text) {
        const int p = position[static_cast<unsigned char>(c)];
        if (p == 0)
            return std::nullopt;
        out += static_cast<char>('0' + p / 100);
        out += static_cast<char>('0' + p / 10 % 10);
        out += static_cast<char>('0' + p % 10);
    }
    return out;
}

} // namespace snedar
