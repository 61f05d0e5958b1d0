/*
 * Checks how composed recipe lines become the text that is printed. withoutMarkup removes the link
 * and note signs from a recipe's lines, while printedLines takes a whole composition, tells
 * titles, comment headings and plain text apart, and turns leading blanks into an indent number.
 * Input is converted to CP1251 and results back to UTF-8 for comparing.
 */
#include <gtest/gtest.h>

#include "common/Cp1251.h"
#include "printing/PrintedText.h"
#include "support/TextConversions.h"

using namespace snedar;
using snedar::test::cp;

namespace {

using Lines = std::vector<std::string>;

struct MarkupCase {
    const char* name;
    Lines recipe;   // UTF-8
    Lines expected; // UTF-8
};

class MarkupIsPrintedAsTheViewShowsIt : public testing::TestWithParam<MarkupCase> {};

TEST_P(MarkupIsPrintedAsTheViewShowsIt, Lines) {
    Lines got;
    for (const auto& l : withoutMarkup(cp(GetParam().recipe)))
        got.push_back(toUtf8(l));
    EXPECT_EQ(got, GetParam().expected);
}

// A sign goes only when its pair is found, and the pair may be on a later line, so lines cannot be
// treated one at a time. In "<Совет> и t < 5" the first bracket has its partner and goes, while
// the second has none and stays. Quotes shield the braces inside them.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarkupIsPrintedAsTheViewShowsIt,
    testing::Values(
        MarkupCase{
            "LinkBracesGo", {"Подать с {Соус томатный} и зеленью"}, {"Подать с Соус томатный и зеленью"}},
        MarkupCase{
            "NoteBracketsGo", {"Мука <лучше высшего сорта> 200 г"}, {"Мука лучше высшего сорта 200 г"}},
        MarkupCase{"NoteOverTwoLines",
                   {"Соль <по вкусу,", "но не пересолить> 5 г"},
                   {"Соль по вкусу,", "но не пересолить 5 г"}},
        MarkupCase{
            "QuotesAndParenthesesStay", {"Сыр \"Российский\" (тёртый)"}, {"Сыр \"Российский\" (тёртый)"}},
        MarkupCase{"BracesInsideQuotesStay", {"Надпись \"{не ссылка}\""}, {"Надпись \"{не ссылка}\""}},
        MarkupCase{
            "AnUnclosedNoteKeepsItsBracket", {"Температура < 100 градусов"}, {"Температура < 100 градусов"}},
        MarkupCase{"AClosedNoteBeforeAnUnclosedOne", {"<Совет> и t < 5"}, {"Совет и t < 5"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(PrintedLines, TitlesCommentsAndIndentsFollowTheComposition) {
    // The third line's two spaces and tab come to an indent of 8, not 10: the tab moves on to
    // column 8 instead of adding eight. A line of blanks alone becomes empty text with indent 0.
    // "Уха" is a title again because it follows the blank line that ends the comment.
    const Lines composed = cp({"Борщ", "  Свёкла {Свёкла отварная} 300 г", "  \tВарить <не меньше> 2 часа",
                               "  ", "", "Комментарий:", "  <Очень> вкусно", "", "Уха", "  Рыба", "", ""});
    const auto printed = printedLines(composed);
    struct Want {
        PrintedLineKind kind;
        std::size_t indent;
        const char* text;
    };
    const std::vector<Want> want = {
        {PrintedLineKind::Title, 0, "Борщ"},
        {PrintedLineKind::Text, 2, "Свёкла Свёкла отварная 300 г"},
        {PrintedLineKind::Text, 8, "Варить не меньше 2 часа"},
        {PrintedLineKind::Text, 0, ""},
        {PrintedLineKind::Text, 0, ""},
        {PrintedLineKind::CommentHeading, 0, "Комментарий:"},
        {PrintedLineKind::Text, 2, "<Очень> вкусно"}, // the user's comment is printed as written
        {PrintedLineKind::Text, 0, ""},
        {PrintedLineKind::Title, 0, "Уха"},
        {PrintedLineKind::Text, 2, "Рыба"},
        {PrintedLineKind::Text, 0, ""},
        {PrintedLineKind::Text, 0, ""},
    };
    // Must stop the test on a mismatch, because the loop indexes both lists by the size of want.
    ASSERT_EQ(printed.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(printed[i].kind, want[i].kind) << i;
        EXPECT_EQ(printed[i].indent, want[i].indent) << i;
        EXPECT_EQ(toUtf8(printed[i].text), want[i].text) << i;
    }
}

TEST(PrintedLines, LinesOutsideTheCompositionArePlainTextAfterTheFirst) {
    // The first line counts as a title whatever it holds. The others have no indent either, but no
    // blank line comes before them, so they stay text.
    const auto printed = printedLines(cp({"одна", "две", "три"}));
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_EQ(printed[0].kind, PrintedLineKind::Title);
    EXPECT_EQ(printed[1].kind, PrintedLineKind::Text);
    EXPECT_EQ(printed[2].kind, PrintedLineKind::Text);
}

} // namespace
