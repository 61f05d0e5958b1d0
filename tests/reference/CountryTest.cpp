/*
 * Runs LookupCountry against small db/kod.inf files written into an AppFolderBuilder folder and
 * checks the outcome, the label and the messages that FakePlatform records. The typed code goes in
 * as CP1251 and the label is mostly compared as UTF-8. Codes match by number, so leading zeros do
 * not matter on either side. A missing file stays silent, while a malformed code met on the way to
 * the wanted one is reported.
 */
#include <gtest/gtest.h>

#include "common/Cp1251.h"
#include "reference/CountryCodes.h"
#include "support/AppFolderBuilder.h"
#include "support/FakePlatform.h"

using namespace snedar;
using snedar::test::AppFolderBuilder;
using snedar::test::FakePlatform;

namespace {

using Outcome = CountryLookup::Outcome;

struct Case {
    const char* name;
    const char* typed;
    Outcome outcome;
    const char* label; // UTF-8
};

class LookupCountryCases : public ::testing::TestWithParam<Case> {};

TEST_P(LookupCountryCases, ShowsTheRestOfTheMatchingLine) {
    AppFolderBuilder app;
    // The first line has no blank, yet every lookup that reads the file passes it without a
    // message. 482 stands twice to show that the earlier line wins.
    app.lines("db/kod.inf", {"безпробела", "00 США И КАНАДА", "0460 РОССИЯ", "482 УКРАИНА  ",
                             "50 ВЕЛИКОБРИТАНИЯ", "482 второй раз"});
    FakePlatform fake;
    const Case& c = GetParam();
    auto r = LookupCountry(app.path(), cp1251(c.typed), fake.platform());
    EXPECT_EQ(r.outcome, c.outcome);
    // The label is the rest of the line after the code, with its leading and trailing blanks kept.
    EXPECT_EQ(toUtf8(r.label), c.label);
    EXPECT_TRUE(fake.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Country, LookupCountryCases,
    ::testing::Values(Case{"OneCharacterLeavesTheLabel", "4", Outcome::Unchanged, ""},
                      Case{"EmptyLeavesTheLabel", "", Outcome::Unchanged, ""},
                      Case{"CodeWrittenWithLeadingZero", "460", Outcome::Show, " РОССИЯ"},
                      Case{"TypedWithLeadingZero", "050", Outcome::Show, " ВЕЛИКОБРИТАНИЯ"},
                      Case{"TwoCharactersAreLookedUp", "00", Outcome::Show, " США И КАНАДА"},
                      Case{"TrailingBlanksAndFirstLineWin", "482", Outcome::Show, " УКРАИНА  "},
                      Case{"NoLineEmptiesTheLabel", "999", Outcome::Show, ""}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(Country, MissingFileLeavesTheLabelWithoutAMessage) {
    AppFolderBuilder app;
    FakePlatform fake;
    EXPECT_EQ(LookupCountry(app.path(), "460", fake.platform()).outcome, Outcome::Unchanged);
    EXPECT_TRUE(fake.messages.empty());
}

TEST(Country, CodeThatIsNoNumberIsReportedOnlyWhenReached) {
    AppFolderBuilder app;
    app.lines("db/kod.inf", {"460 РОССИЯ", "4x1 ПЛОХО", "482 УКРАИНА"});
    FakePlatform fake;
    auto found = LookupCountry(app.path(), "460", fake.platform());
    EXPECT_EQ(toUtf8(found.label), " РОССИЯ");
    EXPECT_TRUE(fake.messages.empty());

    auto r = LookupCountry(app.path(), "482", fake.platform());
    EXPECT_EQ(r.outcome, Outcome::Unchanged);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messageTexts()[0], "'4x1' не является целым числом (kod.inf, строка 2)");
}

TEST(Country, CrOnlyAndLfOnlyLinesAreReadAlike) {
    AppFolderBuilder app;
    // A lone CR, a lone LF and a CR LF each end one line here. Typing "02" finds code 2, the line
    // between the first two kinds.
    app.bytes("db/kod.inf", "1 A\r2 B\n30 " + cp1251("ГОСТ") + "\r\n");
    FakePlatform fake;
    EXPECT_EQ(toUtf8(LookupCountry(app.path(), "30", fake.platform()).label), " ГОСТ");
    EXPECT_EQ(LookupCountry(app.path(), "02", fake.platform()).label, " B");
}

} // namespace
