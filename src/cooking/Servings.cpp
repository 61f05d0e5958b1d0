/*
 * Finds how many servings a recipe text states and rewrites its ingredient amounts for another
 * number. findYield searches the lines in order; its caller turns the count into a factor.
 * scaleRecipe then reads the ingredient lines, scales each numbered amount with scaledAmount and
 * writes it back through amountText. Metric units, written fractions and everything else each have
 * their own rounding rule.
 */
#include "cooking/Servings.h"

#include <cmath>

#include "common/Cp1251.h"
#include "common/UpperCase.h"

namespace snedar {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Walks back from at over blanks, then over digits: for "ВЫХОД: 4 ПОРЦИИ" with at on the blank
// before the word, that gives 4. Returns 0 when there are no digits or more than four, which also
// keeps std::stoi within range.
int numberBefore(const std::string& upper, std::size_t at) {
    std::size_t e = at;
    while (e > 0 && upper[e - 1] == ' ')
        --e;
    std::size_t b = e;
    while (b > 0 && isDigit(upper[b - 1]))
        --b;
    if (b == e || e - b > 4)
        return 0;
    return std::stoi(upper.substr(b, e - b));
}

// The forward twin of numberBefore, with the same 0 for no usable number. 0x96 and 0x97 are the
// Windows-1251 dashes, so "ПОРЦИЙ – 8" gives 8.
int numberAfter(const std::string& upper, std::size_t at) {
    std::size_t b = at;
    while (b < upper.size() &&
           (upper[b] == ' ' || upper[b] == ':' || upper[b] == '-' ||
            static_cast<unsigned char>(upper[b]) == 0x96 || static_cast<unsigned char>(upper[b]) == 0x97))
        ++b;
    std::size_t e = b;
    while (e < upper.size() && isDigit(upper[e]))
        ++e;
    if (b == e || e - b > 4)
        return 0;
    return std::stoi(upper.substr(b, e - b));
}

// Returns 0 when the line states no yield. An opening with no number after it does not end the
// search: "Порции на 6 персон" fails the first form and still gives 6 through the second.
int servingsIn(const std::string& line) {
    static const std::string portion = ansiUpper(cp1251("ПОРЦИ"));
    static const std::string person = ansiUpper(cp1251("ПЕРСОН"));
    static const std::vector<std::string> openings = [] {
        std::vector<std::string> v;
        for (const char* t : {"ПОРЦИЙ", "ПОРЦИИ", "КОЛИЧЕСТВО ПОРЦИЙ", "ЧИСЛО ПОРЦИЙ"})
            v.push_back(cp1251(t));
        return v;
    }();
    const std::string upper = ansiUpper(line);
    std::size_t lead = upper.find_first_not_of(' ');
    if (lead == std::string::npos)
        return 0;
    // "Порций: 8"
    for (const std::string& o : openings)
        if (upper.compare(lead, o.size(), o) == 0)
            if (int n = numberAfter(upper, lead + o.size()))
                return n;
    // "Выход: 4 порции", "на 6 персон": the number just before the word.
    for (const std::string* word : {&portion, &person}) {
        for (std::size_t at = upper.find(*word); at != std::string::npos; at = upper.find(*word, at + 1)) {
            // The word must follow a blank, so a match inside a longer word is passed over. At 0
            // there is no character before it to look at.
            if (at == 0 || upper[at - 1] != ' ')
                continue;
            if (int n = numberBefore(upper, at - 1))
                return n;
        }
    }
    return 0;
}

bool isMetric(Unit u) {
    return u == Unit::Gram || u == Unit::Kilogram || u == Unit::Millilitre || u == Unit::Litre;
}

// Grams (or millilitres) as a cook weighs them.
double roundSmall(double v) {
    // 137 becomes 135 (27.4 rounds to 27 fives) and 7.3 becomes 7. Below 5 the step is a half and
    // the result is at least 0.5, so 0.1 becomes 0.5.
    if (v > 50)
        return std::round(v / 5) * 5;
    if (v >= 5)
        return std::round(v);
    return std::max(0.5, std::round(v * 2) / 2);
}

Rational fromDouble(double v, std::int64_t den) {
    return Rational::of(std::llround(v * static_cast<double>(den)), den);
}

// The nearest fraction a cook measures: halves, thirds, quarters, sixths, eighths.
Rational nearestFraction(Rational v) {
    if (v.isZero())
        return v;
    // A value that already has one of these denominators is kept exactly: 5/6 stays 5/6.
    for (std::int64_t d : {1, 2, 3, 4, 6, 8})
        if (v.den == d)
            return v;
    Rational best = Rational::of(1, 8);
    double bestError = 1e9;
    for (std::int64_t d : {2, 3, 4, 8}) {
        const Rational r = fromDouble(v.value(), d);
        const double error = std::fabs(r.value() - v.value());
        // For 1/5, halves round to zero and are skipped, thirds give 1/3, and quarters give 1/4
        // with an error of 0.05. 2/8 is no closer, and the small margin keeps the earlier
        // fraction. For 1/20 every candidate is zero, so the 1/8 set above stays.
        if (!r.isZero() && error < bestError - 1e-12) {
            best = r;
            bestError = error;
        }
    }
    return best;
}

Rational halves(Rational v) {
    if (v.isZero())
        return v;
    const Rational r = fromDouble(v.value(), 2);
    return r.isZero() ? Rational::of(1, 2) : r;
}

} // namespace

// The first line with a count from 1 to 1000 wins; any other count is passed over as if the line
// stated none. A caller may therefore divide by servings.
std::optional<StatedYield> findYield(const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int n = servingsIn(lines[i]);
        if (n > 0 && n <= 1000)
            return StatedYield{n, i};
    }
    return std::nullopt;
}

IngredientLine scaledAmount(const IngredientLine& line, Rational factor) {
    IngredientLine s = line;
    // Factor 1 returns the amount as written, without rounding: 137 g stays 137 g.
    if (!line.hasNumber || factor == Rational::of(1))
        return s;
    const Rational low = line.low * factor;
    const Rational high = line.high * factor;
    if (isMetric(line.unit)) {
        const bool large = line.unit == Unit::Kilogram || line.unit == Unit::Litre;
        const double k = large ? 1000.0 : 1.0;
        const double lowBase = low.value() * k;
        const double highBase = high.value() * k;
        s.writtenAsFraction = false;
        // The high end decides for both ends, so a range keeps one unit. 1.5 kg times 3/4 is 1125
        // g, or 22.5 steps of 50, which rounds to 23 steps and gives 1.15 kg.
        if (large && highBase >= 1000) {
            // Whole kilograms and litres keep their unit, to 50 g.
            s.low = Rational::of(std::llround(lowBase / 50) * 50, 1000);
            s.high = Rational::of(std::llround(highBase / 50) * 50, 1000);
            return s;
        }
        // roundSmall returns whole numbers or halves, so a denominator of 2 loses nothing.
        s.low = fromDouble(roundSmall(lowBase), 2);
        s.high = fromDouble(roundSmall(highBase), 2);
        // Here the value is already in grams or millilitres, so unit and word must change with it:
        // half of 1 kg is 500 g. Nothing goes the other way: 800 g doubled stays 1600 g.
        if (large) {
            s.unit = line.unit == Unit::Kilogram ? Unit::Gram : Unit::Millilitre;
            s.unitText = cp1251(line.unit == Unit::Kilogram ? "г" : "мл");
            if (s.unitGap.empty())
                s.unitGap = " ";
        }
        return s;
    }
    if (line.writtenAsFraction) {
        s.low = nearestFraction(low);
        s.high = nearestFraction(high);
        return s;
    }
    s.low = halves(low);
    s.high = halves(high);
    return s;
}

std::string amountText(const IngredientLine& line) {
    if (!line.hasNumber)
        return line.noNumber;
    auto number = [&](Rational v) {
        return line.writtenAsFraction ? formatFraction(v) : formatDecimal(v.value(), line.decimalPoint);
    };
    std::string text = number(line.low);
    if (line.isRange)
        text += line.rangeSeparator + number(line.high);
    if (!line.unitText.empty())
        text += line.unitGap + unitWordFor(line, line.high);
    return text;
}

std::vector<std::string> scaleRecipe(const std::vector<std::string>& lines, Rational factor) {
    std::vector<std::string> out = lines;
    if (factor == Rational::of(1))
        return out;
    for (const RecipeIngredient& r : readRecipeIngredients(lines)) {
        if (!r.line.hasNumber)
            continue;
        // The offsets were measured in lines, and out began as a copy of it, so they fit here. The
        // text around the amount is kept.
        std::string& text = out[r.lineIndex];
        text.replace(r.line.amountBegin, r.line.amountEnd - r.line.amountBegin,
                     amountText(scaledAmount(r.line, factor)));
    }
    return out;
}

} // namespace snedar
