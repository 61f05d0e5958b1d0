#pragma once

#include <cstdint>

namespace snedar {

// An amount as an exact fraction, so that 1/3 of a spoon scaled and summed
// stays 1/3 and 0,5 + 1/2 is 1.
struct Rational {
    std::int64_t num = 0;
    std::int64_t den = 1;

    static Rational of(std::int64_t n, std::int64_t d = 1);
    double value() const { return static_cast<double>(num) / static_cast<double>(den); }
    bool isZero() const { return num == 0; }
    bool isWhole() const { return den == 1; }
};

Rational operator+(Rational a, Rational b);
Rational operator*(Rational a, Rational b);
bool operator==(Rational a, Rational b);
inline bool operator<(Rational a, Rational b) {
    return static_cast<__int128>(a.num) * b.den < static_cast<__int128>(b.num) * a.den;
}

} // namespace snedar
