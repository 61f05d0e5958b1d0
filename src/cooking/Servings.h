#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cooking/IngredientLine.h"

namespace snedar {

// The yield a recipe states: «Выход: 4 порции.», «Порций: 8», «на 6 персон».
struct StatedYield {
    int servings = 0;
    std::size_t lineIndex = 0;
};
std::optional<StatedYield> findYield(const std::vector<std::string>& lines);

// The amount of one ingredient line multiplied by factor and rounded as a
// cook would: grams and millilitres above 50 to 5, kilograms under one to
// grams, pieces and spoons to halves, fractions kept as fractions (1/2 → 1/4).
IngredientLine scaledAmount(const IngredientLine& line, Rational factor);

// The amount as it is written in a line: "1,5 стакана", "2–3 шт.", "1/4 ч. л.".
std::string amountText(const IngredientLine& line);

// The recipe text with the amounts of its ingredient lines scaled; every other
// line, the numbers of the steps included, stays as it is.
std::vector<std::string> scaleRecipe(const std::vector<std::string>& lines, Rational factor);

} // namespace snedar
