/*
 * Checks the conversion between UTF-8 and Windows-1251 and the upper-casing built on that code
 * page. Literals here are UTF-8, so inputs pass through cp1251() or fromUtf8() first, and results
 * return through toUtf8() to be compared. Text that does not fit the code page is reported,
 * character by character, and turned into a message for the user.
 */
#include <gtest/gtest.h>

#include "common/Cp1251.h"
#include "common/UpperCase.h"

using namespace snedar;

// Starts at 1, so the zero byte is left out. The range includes 0x98, which Windows-1251 leaves
// unassigned; it too must map to something that maps back.
TEST(Cp1251, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    auto back = fromUtf8(toUtf8(all));
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.text, all);
}

TEST(Cp1251, CyrillicAndPunctuationMapToTheirCodes) {
    EXPECT_EQ(cp1251("Ёё№Жж"), "\xA8\xB8\xB9\xC6\xE6");
    EXPECT_EQ(toUtf8("\xC1\xEE\xF0\xF9"), "Борщ");
}

TEST(Cp1251, UnencodableCharactersAreListedNotReplaced) {
    auto r = fromUtf8("Суп 🍲 с 汤 и 🍲");
    EXPECT_FALSE(r.ok());
    // Each character is listed once, in order of first appearance, so the second bowl adds
    // nothing.
    EXPECT_EQ(r.unencodable, "🍲汤");
    EXPECT_FALSE(fromUtf8("\xC3\x28").ok()); // malformed UTF-8
}

// Half a megabyte of refused text is refused at once, and the message names
// each character once, a few dozen at most.
TEST(Cp1251, ManyRefusedCharactersGiveAShortMessageInLinearTime) {
    std::string text = "Суп\n";
    for (char32_t c = 0x4E00; c < 0x4E00 + 40000; ++c) { // 40,000 different CJK characters
        // Builds the three-byte UTF-8 form by hand: U+4E00 becomes E4 B8 80.
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
    for (int k = 0; k < 50000; ++k)
        text += "🍲"; // one character, many times
    const auto r = fromUtf8(text);
    // 40,000 different characters plus one entry for the 50,000 bowls.
    ASSERT_EQ(r.bad.size(), 40001u);
    EXPECT_EQ(r.bad.front().code, 0x4E00u);
    EXPECT_EQ(r.bad.front().line, 2);
    const std::string message = toUtf8(unencodableMessage(r));
    EXPECT_LT(message.size(), 1200u);
    EXPECT_NE(message.find("U+4E00 в строке 2, U+4E01 в строке 2"), std::string::npos) << message;
    // Thirty names run from U+4E00 to U+4E1D; the rest is shown by the closing ellipsis.
    EXPECT_EQ(message.find("U+4E1E"), std::string::npos) << "the 31st is not named";
    EXPECT_NE(message.find(", …)"), std::string::npos) << message;

    const auto few = fromUtf8("a\n🍲 и 汤\n🍲");
    EXPECT_EQ(
        toUtf8(unencodableMessage(few)),
        "Этот текст нельзя сохранить: в нём есть знаки, которых нет в кодировке Windows-1251, в которой "
        "программа хранит свои файлы (U+1F372 в строке 2, U+6C64 в строке 2).\r\n"
        "Уберите или замените их и сохраните снова.");
}

struct UpperCase {
    const char* in;
    const char* out;
};
class UpperCaseTable : public ::testing::TestWithParam<UpperCase> {};

TEST_P(UpperCaseTable, FoldsByTheCodePage) {
    EXPECT_EQ(toUtf8(ansiUpper(cp1251(GetParam().in))), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(Letters, UpperCaseTable,
                         ::testing::Values(UpperCase{"borsch", "BORSCH"}, UpperCase{"борщ", "БОРЩ"},
                                           UpperCase{"ёлка", "ЁЛКА"}, UpperCase{"ґєії ўџ", "ҐЄІЇ ЎЏ"},
                                           UpperCase{"1-й, №5 «µ»", "1-Й, №5 «µ»"}));

TEST(UpperCase, ContainsIgnoringCase) {
    // The second argument is passed already upper-cased; the function folds only the first.
    EXPECT_TRUE(containsIgnoreCase(cp1251("Салат «Оливье»"), ansiUpper(cp1251("оливье"))));
    EXPECT_FALSE(containsIgnoreCase(cp1251("Салат"), ansiUpper(cp1251("салаты"))));
    EXPECT_TRUE(containsIgnoreCase("abc", ""));
}
