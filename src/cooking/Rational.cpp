#include "cooking/Rational.h"

#include <cstdint>
#include <numeric>

namespace snedar {
namespace {

// Amounts from text are small; a sum of many decimals could still outgrow the
// denominators, so they are brought back to thousandths then.
constexpr std::int64_t kLargestDenominator = 1'000'000;

Rational reduced(__int128 n, __int128 d) {
    // Whole numbers and small fractions, as every line of a recipe gives them,
    // without the wide division.
    if (d == 1 && n >= INT64_MIN && n <= INT64_MAX)
        return {static_cast<std::int64_t>(n), 1};
    if (d > 0 && d <= kLargestDenominator && n > -kLargestDenominator * kLargestDenominator &&
        n < kLargestDenominator * kLargestDenominator) {
        const auto sn = static_cast<std::int64_t>(n);
        const auto sd = static_cast<std::int64_t>(d);
        const std::int64_t g = std::gcd(sn, sd);
        return {sn / g, sd / g};
    }
    if (d < 0) {
        n = -n;
        d = -d;
    }
    if (d == 0)
        return {0, 1};
    __int128 a = n < 0 ? -n : n;
    __int128 b = d;
    while (b != 0) {
        const __int128 t = a % b;
        a = b;
        b = t;
    }
    if (a > 1) {
        n /= a;
        d /= a;
    }
    if (d > kLargestDenominator) {
        const __int128 scaled = (n * 1000 + (n >= 0 ? d / 2 : -d / 2)) / d;
        return reduced(scaled, 1000);
    }
    return {static_cast<std::int64_t>(n), static_cast<std::int64_t>(d)};
}

} // namespace

Rational Rational::of(std::int64_t n, std::int64_t d) {
    return reduced(n, d);
}

Rational operator+(Rational a, Rational b) {
    return reduced(static_cast<__int128>(a.num) * b.den + static_cast<__int128>(b.num) * a.den,
                   static_cast<__int128>(a.den) * b.den);
}

Rational operator*(Rational a, Rational b) {
    return reduced(static_cast<__int128>(a.num) * b.num, static_cast<__int128>(a.den) * b.den);
}

bool operator==(Rational a, Rational b) {
    return a.num == b.num && a.den == b.den;
}

} // namespace snedar
