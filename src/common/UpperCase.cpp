/*
 * Upper-cases Windows-1251 text through one 256-entry table built at compile time, so no locale is
 * consulted. The single-byte, in-place and copying forms all read that table, and the substring
 * search folds only the haystack with it while comparing the needle as given.
 */
#include "common/UpperCase.h"

#include <array>

namespace snedar {
namespace {

constexpr std::array<unsigned char, 256> makeTable() {
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i);
    for (int c = 'a'; c <= 'z'; ++c)
        t[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c - 32);
    // Letters 0xE0..0xFF sit exactly 32 above their capitals, so 0xE0 becomes 0xC0; the int
    // counter lets the loop end after 0xFF.
    for (int c = 0xE0; c <= 0xFF; ++c)
        t[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c - 32);
    // Lower-case letter -> capital, for the rest of the code page's Cyrillic.
    constexpr unsigned char pairs[][2] = {{0xB8, 0xA8}, {0x90, 0x80}, {0x83, 0x81}, {0x9A, 0x8A},
                                          {0x9C, 0x8C}, {0x9D, 0x8D}, {0x9E, 0x8E}, {0x9F, 0x8F},
                                          {0xA2, 0xA1}, {0xB3, 0xB2}, {0xB4, 0xA5}, {0xBA, 0xAA},
                                          {0xBC, 0xA3}, {0xBE, 0xBD}, {0xBF, 0xAF}};
    for (const auto& p : pairs)
        t[p[0]] = p[1];
    return t;
}

constexpr auto kUpper = makeTable();

} // namespace

unsigned char ansiUpper(unsigned char c) {
    return kUpper[c];
}

void ansiUpperInPlace(std::string& s) {
    for (char& ch : s)
        ch = static_cast<char>(kUpper[static_cast<unsigned char>(ch)]);
}

std::string ansiUpper(std::string_view s) {
    std::string out(s);
    ansiUpperInPlace(out);
    return out;
}

// The needle must already be upper case: a lower-case letter in it can never match a folded byte.
bool containsIgnoreCase(std::string_view haystack, std::string_view upperNeedle) {
    if (upperNeedle.empty())
        return true;
    if (haystack.size() < upperNeedle.size())
        return false;
    const auto first = static_cast<unsigned char>(upperNeedle[0]);
    // Subtracting only after the size check keeps the unsigned result from wrapping; 5 bytes
    // against 3 give starts 0 to 2.
    const std::size_t last = haystack.size() - upperNeedle.size();
    for (std::size_t i = 0; i <= last; ++i) {
        if (kUpper[static_cast<unsigned char>(haystack[i])] != first)
            continue;
        std::size_t k = 1;
        while (k < upperNeedle.size() && kUpper[static_cast<unsigned char>(haystack[i + k])] ==
                                             static_cast<unsigned char>(upperNeedle[k]))
            ++k;
        if (k == upperNeedle.size())
            return true;
    }
    return false;
}

} // namespace snedar
