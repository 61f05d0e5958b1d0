#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace snedar {

inline constexpr int kUpcaModules = 95;

// One UPC-A symbol: the twelve digits it carries and its 95 modules, left to right.
struct UpcaSymbol {
    std::string digits;
    std::array<bool, kUpcaModules> bars{}; // true: a dark module
    // The start, centre and end guards, and the bars of the first and last
    // digit, which reach down beside the printed digits.
    static bool isTallModule(int module);
};

// The published check digit of eleven digits.
int upcaCheckDigit(std::string_view elevenDigits);

// The barcode code of the page: the two field values in decimal, one after the other.
std::string barcodeCode(long country, long product);

// Eleven digits get their check digit; twelve are drawn as they are, the
// twelfth in the check digit's place whether it is right or not. Fewer digits
// are filled with zeros in front to eleven. Nothing for an empty text, a text
// that is not all digits, or more than twelve digits.
std::optional<UpcaSymbol> encodeUpca(std::string_view code);

} // namespace snedar
