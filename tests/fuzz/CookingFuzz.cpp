// Recipe text of any bytes through the ingredient reader, the servings scaler
// and the shopping list: positions stay inside their line, a scaled text keeps
// its lines and changes only ingredient lines, and nothing is dropped.
#include "FuzzSupport.h"
#include "cooking/Servings.h"
#include "cooking/ShoppingList.h"
#include "cooking/TextLines.h"

using namespace snedar;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Starting with one line makes empty input a single empty line, and n newlines give n + 1
    // lines. A carriage return stays part of its line.
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n')
            lines.emplace_back();
        else
            lines.back().push_back(static_cast<char>(data[i]));
    }
    const auto found = readRecipeIngredients(lines);
    std::size_t unread = 0;
    for (const RecipeIngredient& r : found) {
        FUZZ_CHECK(r.lineIndex < lines.size());
        const IngredientLine& l = r.line;
        FUZZ_CHECK(l.kind != IngredientLine::Kind::NotIngredient);
        // Unreadable lines are only counted, as names and amounts are checked just for lines that
        // were understood; the count is compared with the shopping list at the end.
        if (l.kind == IngredientLine::Kind::Unreadable) {
            ++unread;
            continue;
        }
        FUZZ_CHECK(!l.names.empty());
        // The amount is a half-open byte range within its own line, so an end equal to the line's
        // size is allowed.
        FUZZ_CHECK(l.amountBegin <= l.amountEnd && l.amountEnd <= lines[r.lineIndex].size());
        FUZZ_CHECK(l.low.den > 0 && l.high.den > 0);
    }
    // The reader of the whole text finds what the reader of its lines finds.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // These views point into the fuzzer's buffer and copy nothing, so they are valid only during
    // this call.
    std::vector<std::string_view> split;
    splitLines(text, split);
    RecipeIngredients byLines;
    RecipeIngredients byText;
    readRecipeIngredients(split, byLines);
    readRecipeIngredients(text, byText);
    FUZZ_CHECK(byText.lines.size() == byLines.lines.size());
    for (std::size_t k = 0; k < byText.lines.size() && k < byLines.lines.size(); ++k) {
        const IngredientLine a = byText.view().owning(byText.lines[k]);
        const IngredientLine b = byLines.view().owning(byLines.lines[k]);
        FUZZ_CHECK(byText.lines[k].lineIndex == byLines.lines[k].lineIndex && a.kind == b.kind &&
                   a.names == b.names && a.rest == b.rest && a.amountBegin == b.amountBegin);
    }
    for (const Rational factor : {Rational::of(3, 2), Rational::of(1, 7), Rational::of(1000, 1)}) {
        const auto scaled = scaleRecipe(lines, factor);
        FUZZ_CHECK(scaled.size() == lines.size());
        std::size_t k = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            while (k < found.size() && found[k].lineIndex < i)
                ++k;
            const bool ingredient = k < found.size() && found[k].lineIndex == i;
            if (!ingredient)
                FUZZ_CHECK(scaled[i] == lines[i]);
        }
    }
    (void)findYield(lines);
    ShoppingCombiner combiner;
    combiner.add("t", lines, Rational::of(5, 4));
    const ShoppingList list = combiner.result();
    // Every line the reader could not understand has to reach the list's unread part, whatever the
    // factor; a smaller sum would mean the combiner lost one silently.
    std::size_t listedUnread = 0;
    for (const UnreadLines& u : list.unread)
        listedUnread += u.lines.size();
    FUZZ_CHECK(listedUnread == unread);
    (void)list.lines();
    return 0;
}
