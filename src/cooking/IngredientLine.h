#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cooking/Rational.h"

namespace snedar {

// Units an amount may be given in. Units of one kind add up: grams with
// kilograms, millilitres with litres; every other unit only with itself.
enum class Unit {
    None, // a bare count: "2 яйца"
    Gram,
    Kilogram,
    Millilitre,
    Litre,
    Piece,
    Tablespoon,
    Teaspoon,
    Glass,
    Clove,
    Bunch,
    Pinch,
    Can,
    Pack,
    Head,
    Sachet,
    Slice,
    Chunk,
    Sprig,
    Loaf,
    Other, // a word the reader does not know; adds only with the same word
};

// What an ingredient line gives. Texts are Windows-1251, as in the recipe.
struct IngredientLine {
    enum class Kind {
        NotIngredient, // prose, a heading, an empty line
        Ingredient,
        Unreadable, // stands where ingredients stand, but could not be read
    };
    Kind kind = Kind::NotIngredient;
    // The names, without notes in brackets; several when one amount of no
    // number serves them all ("Соль, перец — по вкусу").
    std::vector<std::string> names;
    bool hasNumber = false;
    Rational low;  // the amount, or the lower end of a range
    Rational high; // equal to low when no range is given
    bool isRange = false;
    bool writtenAsFraction = false; // "1/2", "1 1/2"
    bool decimalPoint = false;      // "0.5" rather than "0,5"
    Unit unit = Unit::None;
    std::string unitText;       // as written ("ст. ложки", "г"); empty for Unit::None
    std::string rangeSeparator; // "-", "–" or "—", as written between the ends
    std::string unitGap;        // what stands between the number and the unit
    std::string noNumber; // "по вкусу", "для подачи", "щепотка" when there is no number
    std::string rest;     // notes, "или ..." alternatives, what follows the amount
    // Where the number and the unit stand in the line, for a scaled view.
    std::size_t amountBegin = 0;
    std::size_t amountEnd = 0;

    bool isIngredient() const { return kind == Kind::Ingredient; }
};

enum class LineContext {
    Listed,   // under a heading of ingredients
    Unlisted, // in a recipe that has no such heading: only the plain forms count
};

// Reads one line of a recipe text.
IngredientLine readIngredientLine(std::string_view line, LineContext context);

// A line that opens a list of ingredients ("Ингредиенты:", "Для теста:").
bool isIngredientHeading(std::string_view line);

// The ingredient lines of a whole recipe text, each with its line number.
struct RecipeIngredient {
    std::size_t lineIndex = 0;
    IngredientLine line;
};
std::vector<RecipeIngredient> readRecipeIngredients(const std::vector<std::string>& lines);
std::vector<RecipeIngredient> readRecipeIngredients(const std::vector<std::string_view>& lines);

// A piece of the text a compact result keeps.
struct KeptText {
    std::uint32_t begin = 0;
    std::uint32_t size = 0;
};

// An ingredient line in the compact form: what IngredientLine holds, its
// texts as spans of the recipe's kept text, for readers of a whole
// collection that would spend their time allocating.
struct CompactIngredient {
    std::uint32_t lineIndex = 0;
    IngredientLine::Kind kind = IngredientLine::Kind::NotIngredient;
    bool hasNumber = false;
    bool isRange = false;
    bool writtenAsFraction = false;
    bool decimalPoint = false;
    Unit unit = Unit::None;
    Rational low;
    Rational high;
    KeptText names; // the first of the recipe's names and their count
    KeptText unitText;
    KeptText rangeSeparator;
    KeptText unitGap;
    KeptText noNumber;
    KeptText rest;
    std::uint32_t amountBegin = 0;
    std::uint32_t amountEnd = 0;

    bool isIngredient() const { return kind == IngredientLine::Kind::Ingredient; }
};

// One recipe's ingredient lines in the compact form where they are kept.
struct RecipeIngredientsView {
    std::string_view text; // what the spans refer to
    std::span<const KeptText> names;
    std::span<const CompactIngredient> lines;

    std::string_view view(KeptText s) const { return text.substr(s.begin, s.size); }
    std::string_view name(const CompactIngredient& line, std::size_t k) const {
        return view(names[line.names.begin + k]);
    }
    // The owning form, for callers that keep what they read.
    IngredientLine owning(const CompactIngredient& line) const;
};

// The ingredient lines of one recipe in the compact form, with the text
// their spans refer to.
struct RecipeIngredients {
    std::string text;
    std::vector<KeptText> names;
    std::vector<CompactIngredient> lines;

    RecipeIngredientsView view() const { return {text, names, lines}; }
};
void readRecipeIngredients(const std::vector<std::string_view>& lines, RecipeIngredients& into);
// The same from the recipe's text, its lines not split first (see TextLines.h
// for where a line ends).
void readRecipeIngredients(std::string_view text, RecipeIngredients& into);

// The unit word to write with a number: "стакан", "стакана", "стаканов" for a
// unit written as a full word; abbreviations stay as written.
std::string unitWordFor(const IngredientLine& line, Rational shownNumber);

// "1", "1,5", "1 1/2", "2/3": a number as a cook writes it.
std::string formatDecimal(double value, bool point = false);
std::string formatFraction(Rational value);

// The key under which two names are the same ingredient: upper-cased, Ё as Е,
// inner blanks squeezed.
std::string ingredientKey(std::string_view name);

} // namespace snedar
