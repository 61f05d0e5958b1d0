/*
 * Checks how recipe lines are read into names, amount, unit and rest, then how whole recipes are
 * searched for such lines, for their yield, and scaled. Tables of cases drive the single-line
 * checks, while separate tests cover what depends on neighbouring lines, such as headings, blank
 * lines and runs. Literals are UTF-8 and are converted to Windows-1251 on the way in; results are
 * converted back before they are compared with a literal. Byte offsets therefore count
 * Windows-1251 bytes.
 */
#include <gtest/gtest.h>

#include "common/Cp1251.h"
#include "cooking/IngredientLine.h"
#include "cooking/Servings.h"

using namespace snedar;

namespace {

// One line and what must be read from it. The fields after kind are compared only when kind is
// Ingredient, so other rows leave them blank.
struct LineCase {
    const char* name;
    const char* line; // UTF-8
    LineContext context;
    IngredientLine::Kind kind;
    const char* names;  // joined by "|"
    const char* amount; // amountText of what was read
    Unit unit;
    const char* rest;
};

// Puts the bar before every name but the first, so "соль" and "перец" give "соль|перец". One
// string lets a table row state both the names and where they were split.
std::string joinedNames(const IngredientLine& l) {
    std::string s;
    for (const auto& n : l.names)
        s += (s.empty() ? "" : "|") + toUtf8(n);
    return s;
}

class ReadLine : public testing::TestWithParam<LineCase> {};

TEST_P(ReadLine, GivesNameAmountUnitAndRest) {
    const LineCase& c = GetParam();
    // "{half}" stands for a UTF-8 "½" kept as its two bytes in a Windows-1251 file.
    std::string line = cp1251(c.line);
    // The mark is plain ASCII and comes through the conversion unchanged, so the two bytes are put
    // in afterwards; 6 is the length of "{half}". Converting them with the rest of the line would
    // not leave them as UTF-8.
    if (const auto at = line.find("{half}"); at != std::string::npos)
        line.replace(at, 6, "\xC2\xBD");
    const IngredientLine l = readIngredientLine(line, c.context);
    // Stops here on a mismatch, since the other fields say little once the kind is wrong.
    ASSERT_EQ(l.kind, c.kind);
    if (c.kind != IngredientLine::Kind::Ingredient)
        return;
    EXPECT_EQ(joinedNames(l), c.names);
    EXPECT_EQ(toUtf8(amountText(l)), c.amount);
    EXPECT_EQ(l.unit, c.unit);
    EXPECT_EQ(toUtf8(l.rest), c.rest);
}

using K = IngredientLine::Kind;
// The context decides about unknown measure words: "Капуста — 2 кочана" is an ingredient with
// Unit::Other when Listed, and NotIngredient when Unlisted.
constexpr auto L = LineContext::Listed;
constexpr auto U = LineContext::Unlisted;

// The amount is expected as written, so "300 г." keeps its point and "1.5" is not turned into
// "1,5"; the half sign alone comes back as "1/2". Names split at a comma or "и" before "по вкусу",
// but in EachOf "укроп и петрушка" stays one name and "по" belongs to neither name nor amount.
// Notes and alternatives go to rest, and an alternative after the amount takes its own amount
// along. A line under a heading with no usable amount is Unreadable rather than NotIngredient.
INSTANTIATE_TEST_SUITE_P(
    AsCollectionsWriteThem, ReadLine,
    testing::Values(
        LineCase{"EmDash", "Картофель — 4 шт.", L, K::Ingredient, "Картофель", "4 шт.", Unit::Piece, ""},
        LineCase{"EnDash", "Мука – 200 г", L, K::Ingredient, "Мука", "200 г", Unit::Gram, ""},
        LineCase{"Hyphen", "Молоко - 0,5 л", L, K::Ingredient, "Молоко", "0,5 л", Unit::Litre, ""},
        LineCase{"Colon", "Сахар: 1 стакан", L, K::Ingredient, "Сахар", "1 стакан", Unit::Glass, ""},
        LineCase{"NoSeparator", "Свекла 300 г.", U, K::Ingredient, "Свекла", "300 г.", Unit::Gram, ""},
        LineCase{"AmountFirst", "2 яйца", L, K::Ingredient, "яйца", "2", Unit::None, ""},
        LineCase{"DecimalPoint", "Масло — 1.5 ст. л.", L, K::Ingredient, "Масло", "1.5 ст. л.",
                 Unit::Tablespoon, ""},
        LineCase{"Fraction", "Сода — 1/2 ч. л.", L, K::Ingredient, "Сода", "1/2 ч. л.", Unit::Teaspoon, ""},
        LineCase{"MixedNumber", "Мука — 1 1/2 стакана", L, K::Ingredient, "Мука", "1 1/2 стакана",
                 Unit::Glass, ""},
        LineCase{"RangeWithComma", "Мука — 1,5–2 кг", L, K::Ingredient, "Мука", "1,5–2 кг", Unit::Kilogram,
                 ""},
        LineCase{"RangeWithHyphen", "Огурцы — 2-3 шт.", L, K::Ingredient, "Огурцы", "2-3 шт.", Unit::Piece,
                 ""},
        LineCase{"SpoonWords", "Масло — 3–4 ст. ложки", L, K::Ingredient, "Масло", "3–4 ст. ложки",
                 Unit::Tablespoon, ""},
        LineCase{"FullSpoonWords", "Мёд — 1 столовая ложка", L, K::Ingredient, "Мёд", "1 столовая ложка",
                 Unit::Tablespoon, ""},
        LineCase{"Cloves", "Чеснок — 4-5 зубчиков", L, K::Ingredient, "Чеснок", "4-5 зубчиков", Unit::Clove,
                 ""},
        LineCase{"Bunch", "Укроп — 0,5 пучка", L, K::Ingredient, "Укроп", "0,5 пучка", Unit::Bunch, ""},
        LineCase{"Millilitres", "Сливки — 200 мл", L, K::Ingredient, "Сливки", "200 мл", Unit::Millilitre,
                 ""},
        LineCase{"ToTaste", "Соль — по вкусу", L, K::Ingredient, "Соль", "по вкусу", Unit::None, ""},
        LineCase{"ForServing", "Зелень для подачи", U, K::Ingredient, "Зелень", "для подачи", Unit::None, ""},
        LineCase{"Pinch", "Корица — щепотка", L, K::Ingredient, "Корица", "щепотка", Unit::None, ""},
        LineCase{"SeveralNames", "Соль, перец — по вкусу", L, K::Ingredient, "Соль|перец", "по вкусу",
                 Unit::None, ""},
        LineCase{"SeveralNamesWithAnd", "соль и молотый чёрный перец — по вкусу", L, K::Ingredient,
                 "соль|молотый чёрный перец", "по вкусу", Unit::None, ""},
        LineCase{"MarkedLine", "- Мука — 200 г", L, K::Ingredient, "Мука", "200 г", Unit::Gram, ""},
        LineCase{"NoteInBrackets", "Лук репчатый (лучше красный) — 1/2 шт.", L, K::Ingredient, "Лук репчатый",
                 "1/2 шт.", Unit::Piece, "(лучше красный)"},
        LineCase{"NoteAfterAmount", "Горошек — 1 банка (400 г)", L, K::Ingredient, "Горошек", "1 банка",
                 Unit::Can, "(400 г)"},
        LineCase{"Alternative", "огурцы солёные или маринованные — 3 шт.", L, K::Ingredient, "огурцы солёные",
                 "3 шт.", Unit::Piece, "или маринованные"},
        LineCase{"AlternativeAfterAmount", "сметана — 3 ст. ложки или растительное масло — 2 ст. ложки", L,
                 K::Ingredient, "сметана", "3 ст. ложки", Unit::Tablespoon,
                 "или растительное масло — 2 ст. ложки"},
        LineCase{"EachOf", "укроп и петрушка — по 3–4 веточки", L, K::Ingredient, "укроп и петрушка",
                 "3–4 веточки", Unit::Sprig, ""},
        LineCase{"UnicodeHalfKeptAsBytes", "Сахар — {half} стакана", L, K::Ingredient, "Сахар", "1/2 стакана",
                 Unit::Glass, ""},
        LineCase{"UnknownWordUnderHeading", "Капуста — 2 кочана", L, K::Ingredient, "Капуста", "2 кочана",
                 Unit::Other, ""},
        LineCase{"UnknownWordWithoutHeading", "Капуста — 2 кочана", U, K::NotIngredient, "", "", Unit::None,
                 ""},
        LineCase{"StepIsNotAnIngredient", "1. Картофель отварить 25–30 минут.", U, K::NotIngredient, "", "",
                 Unit::None, ""},
        LineCase{"YieldIsNotAnIngredient", "Выход: 4 порции.", U, K::NotIngredient, "", "", Unit::None, ""},
        LineCase{"ProseUnderHeadingIsUnread", "Мука — сколько возьмёт тесто", L, K::Unreadable, "", "",
                 Unit::None, ""},
        LineCase{"HeadingIsNotAnIngredient", "Ингредиенты:", L, K::NotIngredient, "", "", Unit::None, ""}),
    [](const testing::TestParamInfo<LineCase>& testInfo) { return std::string(testInfo.param.name); });

// The separator is looked for many bytes at a time: it must be found wherever
// it stands in a long line, after dashes and colons that are not separators.
TEST(ReadLine, SeparatorFoundAtAnyPlaceOfALongLine) {
    for (const char* separator : {" — ", " – ", " - ", ": "}) {
        // Forty lengths move the separator by one byte each time, so it falls at every offset
        // within a block and across the edges between blocks.
        for (std::size_t length = 1; length <= 40; ++length) {
            // "кисло-сладкий:соус" has a hyphen and a colon with no blank after them.
            const std::string name = std::string(length, 'x') + cp1251("кисло-сладкий:соус");
            const IngredientLine l = readIngredientLine(name + cp1251(separator) + cp1251("2 г"), L);
            ASSERT_EQ(l.kind, K::Ingredient) << length << separator;
            // The name must come back whole: stopping at its inner hyphen or colon would cut it
            // short.
            ASSERT_EQ(l.names, std::vector<std::string>{name}) << length << separator;
            EXPECT_EQ(l.unit, Unit::Gram);
            // The offset is in bytes. With length 1 the name has 1 + 18 bytes and " — " has 3 in
            // Windows-1251, so the amount begins at 22.
            EXPECT_EQ(l.amountBegin, name.size() + cp1251(separator).size());
        }
    }
}

// Converts each literal to Windows-1251, the encoding the readers take.
std::vector<std::string> lines(std::initializer_list<const char*> utf8) {
    std::vector<std::string> v;
    for (const char* l : utf8)
        v.push_back(cp1251(l));
    return v;
}

TEST(RecipeIngredients, UnderHeadingsUpToABlankLineOrTheSteps) {
    // The second list has no blank line after it, so "Приготовление:" alone must end it. The step
    // below has a dash with a number after it and would look like an ingredient if the list were
    // still open.
    const auto text =
        lines({"Вкусный пирог.", "", "Для теста:", "Мука — 2 стакана", "Яйца — 2 шт.", "",
               "Для начинки:", "Яблоки — 1 кг", "Приготовление:", "Смешать 2 стакана муки — 2 раза."});
    const auto found = readRecipeIngredients(text);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].lineIndex, 3u);
    EXPECT_EQ(found[1].lineIndex, 4u);
    EXPECT_EQ(found[2].lineIndex, 7u);
}

TEST(RecipeIngredients, WithoutHeadingOnlyRunsOfPlainLines) {
    // "Соль — по вкусу" reads well by itself but stands alone between two lines of prose, so it is
    // left out. The two lines at the top stand together and are kept.
    const auto text = lines(
        {"Свекла 300 г.", "Морковь — 2 шт.", "", "Варить 20 мин.", "Соль — по вкусу", "Подавать горячим."});
    const auto found = readRecipeIngredients(text);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].lineIndex, 0u);
    EXPECT_EQ(found[1].lineIndex, 1u);
}

// Puts the fields into one string, so a single comparison covers them all and a failure shows both
// readings in full. The enums are printed as numbers.
std::string described(const IngredientLine& l) {
    return std::to_string(static_cast<int>(l.kind)) + " [" + joinedNames(l) + "] " + toUtf8(amountText(l)) +
           " " + std::to_string(static_cast<int>(l.unit)) + " {" + toUtf8(l.noNumber) + "} {" +
           toUtf8(l.rest) + "} " + std::to_string(l.amountBegin) + "-" + std::to_string(l.amountEnd);
}

// Texts made of a line (names with notes taken out, notes joined to the rest,
// names split) and a run given up before a kept one: each line of the compact
// form reads as the line read alone, also when the result is read into again.
TEST(RecipeIngredients, CompactFormReadsAsEachLineAlone) {
    const auto listed = lines({"Ингредиенты:", "Лук (лучше красный) — 2 шт. (крупных)",
                               "Соль, перец и  укроп — по вкусу", "  Огурцы солёные или маринованные — 3 шт.",
                               "Мука — сколько возьмёт", "- Сливки (33%)  жирные: 200 мл"});
    const auto unlisted = lines({"Лук (репчатый) 2 шт.", "Соль, перец по вкусу", "", "Свекла 300 г.",
                                 "Варить 20 мин.", "Морковь (молодая) 100 г", "Укроп (свежий) по вкусу"});
    // Kept across the three passes on purpose: text or lines left over from an earlier recipe
    // would show up in the next one.
    RecipeIngredients read;
    for (const auto* recipe : {&listed, &unlisted, &listed}) {
        // The views point into the recipe's own strings, which outlive the loop.
        const std::vector<std::string_view> views(recipe->begin(), recipe->end());
        readRecipeIngredients(views, read);
        // The context is chosen by the recipe's address, as the line read alone cannot know
        // whether a heading stands above it.
        const LineContext context = recipe == &listed ? LineContext::Listed : LineContext::Unlisted;
        std::vector<std::size_t> indices;
        for (const CompactIngredient& line : read.lines) {
            indices.push_back(line.lineIndex);
            // owning() turns the compact line, which needs the view to find its texts, into an
            // IngredientLine that described() can take.
            EXPECT_EQ(described(read.view().owning(line)),
                      described(readIngredientLine((*recipe)[line.lineIndex], context)))
                << toUtf8((*recipe)[line.lineIndex]);
        }
        EXPECT_EQ(indices, (recipe == &listed ? std::vector<std::size_t>{1, 2, 3, 4, 5}
                                              : std::vector<std::size_t>{0, 1, 5, 6}));
    }
}

struct YieldCase {
    const char* name;
    const char* line;
    int servings; // 0: none stated
};
class Yield : public testing::TestWithParam<YieldCase> {};
TEST_P(Yield, IsFoundInItsForms) {
    // The plain line in front means the yield has to be searched for beyond the first line.
    const auto y = findYield(lines({"Текст.", GetParam().line}));
    // An empty result is mapped to 0 to match the table's way of saying that none is stated.
    EXPECT_EQ(y ? y->servings : 0, GetParam().servings);
}
// A number near the word for a portion is not enough: the 300 are calories and the 1 is a weight,
// so both rows expect no yield.
INSTANTIATE_TEST_SUITE_P(
    Forms, Yield,
    testing::Values(YieldCase{"Output", "Выход: 4 порции.", 4}, YieldCase{"Portions", "Порций: 8", 8},
                    YieldCase{"Persons", "Рассчитано на 6 персон.", 6},
                    YieldCase{"CaloriesOfOnePortion", "Калорийность одной порции: 300 ккал", 0},
                    YieldCase{"Weight", "Выход: 1 кг.", 0}),
    [](const testing::TestParamInfo<YieldCase>& testInfo) { return std::string(testInfo.param.name); });

// The factor is to / from, so 2, 3 scales a recipe for three down to two.
struct ScaleCase {
    const char* name;
    const char* line;
    int to, from;
    const char* scaled;
};
class Scale : public testing::TestWithParam<ScaleCase> {};
TEST_P(Scale, RoundsAsACook) {
    const ScaleCase& c = GetParam();
    // The heading makes the case a listed ingredient, and puts the scaled line at index 1.
    const auto out = scaleRecipe(lines({"Ингредиенты:", c.line}), Rational::of(c.to, c.from));
    EXPECT_EQ(toUtf8(out[1]), c.scaled);
}
// Rounding depends on the unit: 130 г × 2/3 is 86.67 and becomes 85, 3 eggs × 5/4 is 3.75 and
// becomes 4, and 1/8 of an onion is raised to 0,5 so that it does not vanish. 1,5 кг halved drops
// below one and changes to 750 г. An amount written as a fraction stays one, 3/4 × 2 giving "1
// 1/2", while decimals keep their comma. The measure word is declined to fit the new number, and
// the 400 г in the note is left alone.
INSTANTIATE_TEST_SUITE_P(
    UpAndDown, Scale,
    testing::Values(ScaleCase{"GramsAboveFiftyToFive", "Мука — 130 г", 2, 3, "Мука — 85 г"},
                    ScaleCase{"GramsDoubled", "Мука — 300 г", 2, 1, "Мука — 600 г"},
                    ScaleCase{"KilogramsUnderOneToGrams", "Мясо — 1,5 кг", 1, 2, "Мясо — 750 г"},
                    ScaleCase{"KilogramsStay", "Мясо — 1 кг", 3, 2, "Мясо — 1,5 кг"},
                    ScaleCase{"PiecesToHalves", "Яйца — 3 шт.", 5, 4, "Яйца — 4 шт."},
                    ScaleCase{"PiecesNeverNone", "Лук — 1 шт.", 1, 8, "Лук — 0,5 шт."},
                    ScaleCase{"SpoonsToHalves", "Масло — 2 ст. ложки", 3, 4, "Масло — 1,5 ст. ложки"},
                    ScaleCase{"SpoonWordDeclined", "Мёд — 1 столовая ложка", 5, 1, "Мёд — 5 столовых ложек"},
                    ScaleCase{"FractionKept", "Сода — 1/2 ч. л.", 1, 2, "Сода — 1/4 ч. л."},
                    ScaleCase{"FractionToMixed", "Сахар — 3/4 стакана", 2, 1, "Сахар — 1 1/2 стакана"},
                    ScaleCase{"RangeBothEnds", "Чеснок — 2-3 зубчика", 2, 1, "Чеснок — 4-6 зубчиков"},
                    ScaleCase{"NoNumberStays", "Соль — по вкусу", 3, 1, "Соль — по вкусу"},
                    ScaleCase{"NoteStays", "Горошек — 1 банка (400 г)", 2, 1, "Горошек — 2 банки (400 г)"}),
    [](const testing::TestParamInfo<ScaleCase>& testInfo) { return std::string(testInfo.param.name); });

TEST(Scale, StepsAndEverythingElseUnchanged) {
    const auto text =
        lines({"Пирог на 4 персоны.", "Ингредиенты:", "Мука — 200 г", "", "Приготовление:",
               "1. Взять 200 г муки и 2 яйца, печь 30 минут при 180 градусах.", "Выход: 4 порции."});
    // 8 / 4 doubles the recipe, so the one listed amount goes from 200 г to 400 г.
    const auto out = scaleRecipe(text, Rational::of(8, 4));
    ASSERT_EQ(out.size(), text.size());
    // All lines but the ingredient must match byte for byte. That includes the step's own "200 г"
    // and the yield, which still says 4 portions after doubling.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != 2) {
            EXPECT_EQ(out[i], text[i]) << i;
        }
    EXPECT_EQ(toUtf8(out[2]), "Мука — 400 г");
    // A factor of 1 must give the text back exactly, with no amount rounded or rewritten.
    EXPECT_EQ(scaleRecipe(text, Rational::of(1)), text);
}

} // namespace
