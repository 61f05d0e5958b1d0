/*
 * Checks the UPC-A encoder from the digits to the bar pattern. encodeUpca completes eleven digits
 * with the check digit from upcaCheckDigit, takes twelve as they are, and returns nothing for
 * input it cannot draw. barcodeCode joins two numbers into such a digit string.
 */
#include <gtest/gtest.h>

#include "reference/Upca.h"

using namespace snedar;

namespace {

// Writes the symbol as text, 1 for a bar module and 0 for a space, so that parts of it can be
// compared by position.
std::string modules(const UpcaSymbol& s) {
    std::string out;
    for (bool b : s.bars)
        out += b ? '1' : '0';
    return out;
}

TEST(Upca, CheckDigitOfElevenDigitsFollowsThePublishedRule) {
    // Codes printed on real packages, with the check digit they carry.
    const std::pair<const char*, int> cases[] = {
        {"03600029145", 2}, {"46012345678", 6}, {"01234567890", 5}, {"00000000000", 0}, {"99999999999", 3}};
    for (const auto& [digits, check] : cases) {
        // For 03600029145 the odd positions add up to 14, times 3 is 42, and the even ones to 16.
        // The sum 58 needs 2 to reach the next ten.
        EXPECT_EQ(upcaCheckDigit(digits), check) << digits;
        auto s = encodeUpca(digits);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->digits, std::string(digits) + char('0' + check));
    }
}

TEST(Upca, TwelveDigitsAreDrawnAsTheyAreEvenWithAWrongCheckDigit) {
    auto s = encodeUpca("460123456789");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->digits, "460123456789");
    auto right = encodeUpca("46012345678");
    ASSERT_TRUE(right);
    EXPECT_EQ(right->digits, "460123456786");
    // Only the last digit's seven modules differ, before the end guard.
    std::string a = modules(*s), b = modules(*right);
    // The last digit starts at module 85: 3 for the start guard, 6 * 7 for the left digits, 5 for
    // the middle guard and 5 * 7 for the right digits before it.
    EXPECT_EQ(a.substr(0, 85), b.substr(0, 85));
    EXPECT_NE(a.substr(85, 7), b.substr(85, 7));
    EXPECT_EQ(a.substr(85, 7), "1110100") << "R-code of 9";
}

TEST(Upca, ModulesFollowTheSymbology) {
    auto s = encodeUpca("036000291452");
    ASSERT_TRUE(s);
    // One string per guard or digit, 95 modules in all. The right half uses the inverted patterns,
    // so its digits begin with a bar and the left ones with a space.
    EXPECT_EQ(modules(*s), "101"
                           "0001101"
                           "0111101"
                           "0101111"
                           "0001101"
                           "0001101"
                           "0001101"
                           "01010"
                           "1101100"
                           "1110100"
                           "1100110"
                           "1011100"
                           "1001110"
                           "1101100"
                           "101");
    int tall = 0;
    for (int m = 0; m < kUpcaModules; ++m)
        tall += UpcaSymbol::isTallModule(m);
    EXPECT_EQ(tall, 3 + 7 + 5 + 7 + 3) << "guards and the outer two digits";
}

TEST(Upca, OtherLengthsAndNonDigits) {
    // Short input is filled with zeros on the left to eleven digits before the check digit is
    // added: 2 * 3 + 4 is 10, so the check digit is 0.
    EXPECT_EQ(encodeUpca("42")->digits, "000000000420");
    EXPECT_FALSE(encodeUpca(""));
    EXPECT_FALSE(encodeUpca("1234567890123"));
    EXPECT_FALSE(encodeUpca("46012a45678"));
    EXPECT_EQ(barcodeCode(460, 123456789), "460123456789");
    // The two numbers are joined as plain decimals without padding, and a zero prefix still gives
    // its one digit.
    EXPECT_EQ(barcodeCode(0, 7), "07");
    EXPECT_EQ(barcodeCode(46, 12345678), "4612345678");
}

} // namespace
