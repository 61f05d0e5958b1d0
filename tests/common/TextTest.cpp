#include <gtest/gtest.h>

#include "common/Cp1251.h"
#include "common/UpperCase.h"

using namespace snedar;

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
    EXPECT_EQ(r.unencodable, "🍲汤");
    EXPECT_FALSE(fromUtf8("\xC3\x28").ok()); // malformed UTF-8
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
    EXPECT_TRUE(containsIgnoreCase(cp1251("Салат «Оливье»"), ansiUpper(cp1251("оливье"))));
    EXPECT_FALSE(containsIgnoreCase(cp1251("Салат"), ansiUpper(cp1251("салаты"))));
    EXPECT_TRUE(containsIgnoreCase("abc", ""));
}
