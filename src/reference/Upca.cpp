/*
 * Checks and pads a digit string, adds a missing check digit and lays out the modules of a UPC-A
 * symbol from left to right.
 */
#include "reference/Upca.h"

namespace snedar {
namespace {

// Left-hand (odd parity) patterns; the right-hand ones are their complements.
constexpr const char* kLeft[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                   "0110001", "0101111", "0111011", "0110111", "0001011"};

} // namespace

bool UpcaSymbol::isTallModule(int m) {
    // A guard of 3 modules and a digit of 7 make the 10 at either end; the centre guard starts at
    // 3 + 6 * 7 = 45.
    return m < 10 || (m >= 45 && m < 50) || m >= 85;
}

int upcaCheckDigit(std::string_view d) {
    int sum = 0;
    for (std::size_t i = 0; i < d.size() && i < 11; ++i)
        sum += (d[i] - '0') * (i % 2 == 0 ? 3 : 1);
    return (10 - sum % 10) % 10;
}

std::string barcodeCode(long country, long product) {
    return std::to_string(country) + std::to_string(product);
}

std::optional<UpcaSymbol> encodeUpca(std::string_view code) {
    if (code.empty() || code.size() > 12)
        return std::nullopt;
    for (char c : code) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    UpcaSymbol s;
    s.digits = std::string(code);
    // Padding comes before the check digit, as places decide the weights: 123 becomes 00000000123,
    // whose sum 3 + 2 + 9 = 14 gives the check digit 6.
    if (s.digits.size() < 11)
        s.digits.insert(0, 11 - s.digits.size(), '0');
    if (s.digits.size() == 11)
        s.digits += static_cast<char>('0' + upcaCheckDigit(s.digits));

    int m = 0;
    // The calls below put 3 + 42 + 5 + 42 + 3 = 95 modules, filling bars exactly.
    auto put = [&](const char* pattern, bool invert) {
        for (const char* p = pattern; *p; ++p)
            s.bars[m++] = (*p == '1') != invert;
    };
    put("101", false);
    for (int i = 0; i < 6; ++i)
        put(kLeft[s.digits[i] - '0'], false);
    put("01010", false);
    for (int i = 6; i < 12; ++i)
        put(kLeft[s.digits[i] - '0'], true);
    put("101", false);
    return s;
}

} // namespace snedar
