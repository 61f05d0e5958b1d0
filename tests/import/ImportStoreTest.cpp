/*
 * Checks the import steps behind the dialog: carrying text over to Windows-1251, deciding which
 * recipes are duplicates, writing them to userbase.db, and exporting recipes to JSON that can be
 * read back. The tests call the functions directly on a folder made by AppFolderBuilder. The usual
 * path is a list of ready recipes, handed to commitImport together with the titles from
 * collectionTitles, after which the returned indices and the stored file are compared with what is
 * expected.
 */
#include <gtest/gtest.h>

#include "ImportTestSink.h"
#include "common/Cp1251.h"
#include "import/ImportStore.h"
#include "import/NearestForm.h"
#include "import/RecipeJson.h"
#include "support/AppFolderBuilder.h"
#include "userdata/PersonalRecipes.h"

using namespace snedar;
using namespace snedar::import;
using snedar::test::AppFolderBuilder;
using snedar::test::RecordingSink;

namespace {

// One text to carry over. The replacements are listed in the order in which they are met in the
// text, and the name becomes part of the test's name, so it may hold only letters, digits and
// underscores.
struct CarryCase {
    const char* name;
    std::string in;
    std::string out; // UTF-8 of the Windows-1251 result
    std::vector<std::string> replaced;
};

class NearestFormTest : public ::testing::TestWithParam<CarryCase> {};

// The result is turned back into UTF-8, so a failure prints readable text.
TEST_P(NearestFormTest, CarriesOverAndTells) {
    Cp1251Carrier c;
    EXPECT_EQ(toUtf8(c.carry(GetParam().in)), GetParam().out);
    EXPECT_EQ(c.replacements(), GetParam().replaced);
}

// The cases mark three different outcomes: a character with a near form is replaced by it, even by
// several letters (½ becomes 1/2); a lone combining accent, here the UTF-8 bytes CC 81, is
// dropped; a character with no near form becomes a question mark. Characters that Windows-1251
// holds, such as № and °, are left alone and not reported.
INSTANTIATE_TEST_SUITE_P(
    Texts, NearestFormTest,
    ::testing::Values(CarryCase{"HeldAsItIs", "Щи «по-русски» — 180° ’…№", "Щи «по-русски» — 180° ’…№", {}},
                      CarryCase{"Accents",
                                "Crème Brûlée, Łódź",
                                "Creme Brulee, Lodz",
                                {"è → e", "û → u", "é → e", "Ł → L", "ó → o", "ź → z"}},
                      CarryCase{"FractionsAndLigatures",
                                "½ ﬁg, ¾ œuf, ⅓",
                                "1/2 fig, 3/4 oeuf, 1/3",
                                {"½ → 1/2", "ﬁ → fi", "¾ → 3/4", "œ → oe", "⅓ → 1/3"}},
                      CarryCase{"CombiningAccentDropped", "молоко\xCC\x81", "молоко", {"◌́ → (нет)"}},
                      CarryCase{"NoFormAtAll", "чай 🍵 и 茶", "чай ? и ?", {"🍵 → ?", "茶 → ?"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Title and text are in Windows-1251 with CRLF line ends, since commitImport is given recipes that
// have already been carried over.
ReadyRecipe ready(const std::string& title) {
    return {cp1251(title), cp1251("Ингредиенты:\r\nвода\r\n"), {}, "test"};
}

// Reads the titles back from disk, in list order, so the tests see what was really stored.
std::vector<std::string> personalTitles(const AppFolderBuilder& app) {
    std::vector<std::string> t;
    for (const auto& s : LoadPersonalList(app.path()))
        t.push_back(toUtf8(s));
    return t;
}

class DuplicateRule : public ::testing::Test {
protected:
    // One title is taken in the collection and another among the personal recipes. The line before
    // "####" belongs to the user and must survive an import.
    void SetUp() override {
        app.volume("vol.dat", {{"Борщ", {"свёкла"}}}).volumeList({"vol.dat"});
        app.lines("userbase.db", {"моя строка", "####", "Салат", "огурцы"});
    }
    // By index: 0 is taken in the collection, 1 in the personal file, 2 is new, 3 repeats 2 within
    // the same batch, and 4 is the very name that a renamed «Салат» would get.
    std::vector<ReadyRecipe> incoming() {
        return {ready("Борщ"), ready("Салат"), ready("Новый"), ready("Новый"), ready("Салат (2)")};
    }
    AppFolderBuilder app;
};

TEST_F(DuplicateRule, ExistingTitlesAreSkippedAndCounted) {
    auto recipes = incoming();
    auto out = commitImport(app.path(), recipes, collectionTitles(app.path()), {});
    EXPECT_EQ(out.status, CommitStatus::Ok);
    // Both lists hold indices into recipes. Index 4 is stored here because without renaming nobody
    // has taken «Салат (2)»; index 3 is a duplicate because index 2 was accepted before it.
    EXPECT_EQ(out.stored, (std::vector<std::size_t>{2, 4}));
    EXPECT_EQ(out.duplicates, (std::vector<std::size_t>{0, 1, 3}));
    EXPECT_EQ(personalTitles(app), (std::vector<std::string>{"Салат", "Новый", "Салат (2)"}));
    EXPECT_EQ(app.readLines("userbase.db").front(), "моя строка");
}

// Names are given out in input order. «Салат» takes «Салат (2)» first, so the incoming «Салат (2)»
// finds its name in use and gets a number after its full title: «Салат (2) (2)», not «Салат (3)».
TEST_F(DuplicateRule, RenameNumbersThem) {
    auto recipes = incoming();
    auto out = commitImport(app.path(), recipes, collectionTitles(app.path()), {.rename = true});
    EXPECT_TRUE(out.duplicates.empty());
    EXPECT_EQ(personalTitles(app), (std::vector<std::string>{"Салат", "Борщ (2)", "Салат (2)", "Новый",
                                                             "Новый (2)", "Салат (2) (2)"}));
}

// A batch of duplicates only gives the status Nothing. A dry run still reports the two recipes it
// would store, but the file keeps its bytes and no temporary file is left behind.
TEST_F(DuplicateRule, NothingIsWrittenWhenNothingIsImportedOrOnADryRun) {
    const std::string before = app.read("userbase.db");
    std::vector<ReadyRecipe> dup = {ready("Борщ")};
    EXPECT_EQ(commitImport(app.path(), dup, collectionTitles(app.path()), {}).status, CommitStatus::Nothing);
    auto recipes = incoming();
    auto dry = commitImport(app.path(), recipes, collectionTitles(app.path()), {.dryRun = true});
    EXPECT_EQ(dry.stored.size(), 2u);
    EXPECT_EQ(app.read("userbase.db"), before);
    EXPECT_TRUE(app.temporaryFiles().empty());
}

// In db/base.ndx a line with "##" and the volume's name stands before that volume's titles. The
// set is searched with a title in Windows-1251.
TEST(DuplicateRuleIndex, TheTitleIndexNamesTheCollection) {
    AppFolderBuilder app;
    app.volume("vol.dat", {{"Уха", {"рыба"}}, {"Плов", {"рис"}}}).volumeList({"vol.dat"});
    app.lines("db/base.ndx", {"##vol.dat", "Уха", "Плов"}).lines("db/element.inf", {"2"});
    const auto titles = collectionTitles(app.path());
    EXPECT_EQ(titles.size(), 2u);
    EXPECT_TRUE(titles.count(cp1251("Плов")));
}

// Export then import gives the same text: a recipe an import laid out, and a
// collection recipe of a shape of its own.
TEST(JsonRoundTrip, ExportThenImportGivesTheSameText) {
    AppFolderBuilder from;
    // A layout that the importer would not produce: free lines after the steps, braces and angle
    // brackets. It must come back line for line, although it does not fit the usual sections.
    const std::vector<std::string> ownShape = {
        "Ингредиенты:", "картофель — 4 шт.",      "", "Приготовление:",
        "1. Отварить.", "Секреты: {Как варить}.", "", "<Подавать холодным.>"};
    from.volume("vol.dat", {{"Салат «Оливье»", ownShape}}).volumeList({"vol.dat"});
    RecordingSink sink;
    readBytes(
        "p.html",
        "<html><script type=\"application/ld+json\">{\"@type\":\"Recipe\",\"name\":\"Торт\","
        "\"recipeIngredient\":[\"мука\",\"½ сахара\"],\"recipeInstructions\":[{\"@type\":\"HowToSection\","
        "\"name\":\"Коржи\",\"itemListElement\":[\"Испечь.\"]},\"Собрать.\"],\"recipeYield\":\"8\","
        "\"totalTime\":\"PT2H\",\"recipeCategory\":[\"Выпечка\",\"Сладкое\"],\"url\":\"https://x.test/t\"}"
        "</script></html>",
        {}, sink);
    ASSERT_EQ(sink.recipes.size(), 1u);
    // Copied before the commit, to be compared with the text that comes back at the end.
    const std::string imported = sink.recipes[0].text;
    ASSERT_EQ(commitImport(from.path(), sink.recipes, {}, {}).status, CommitStatus::Ok);

    VolumeTable table;
    ASSERT_TRUE(readVolumeList(from.path(), table));
    const std::string file = from.file("out.json");
    // Asks for a personal recipe, a collection recipe and a title that nobody has. The last one is
    // reported as missing and does not stop the other two.
    auto out = exportRecipes(from.path(), table,
                             {cp1251("Торт"), cp1251("Салат «Оливье»"), cp1251("Нет такого")}, file);
    EXPECT_EQ(out.written, 2);
    EXPECT_EQ(out.missing, std::vector<std::string>{cp1251("Нет такого")});
    const std::string json = from.read("out.json");
    // The export must use the schema.org fields, with the time as an ISO 8601 duration, and not
    // just put the whole text into one string.
    EXPECT_NE(json.find("\"recipeIngredient\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"totalTime\": \"PT2H\""), std::string::npos) << json;

    RecordingSink back;
    readSource(file, back, {});
    // The recipes come back in the order in which their titles were asked for.
    ASSERT_EQ(back.recipes.size(), 2u);
    EXPECT_EQ(back.recipes[0].title, cp1251("Торт"));
    EXPECT_EQ(back.recipes[0].text, imported);
    EXPECT_EQ(back.recipes[1].title, cp1251("Салат «Оливье»"));
    std::vector<std::string> cpShape;
    for (const auto& l : ownShape)
        cpShape.push_back(cp1251(l));
    EXPECT_EQ(back.recipes[1].lines(), cpShape);
}

// Skipped is 1 duplicate + 2 bad records = 3. Bad sources are zero and so are not mentioned in the
// brackets.
TEST(Summary, CountsWhatWasSkipped) {
    ImportTally t{.imported = 3, .duplicates = 1, .badRecords = 2, .badSources = 0};
    EXPECT_EQ(summaryText(t), "Импортировано: 3. Пропущено: 3 (уже есть: 1, записей с ошибками: 2).");
    EXPECT_FALSE(t.allImported());
}

} // namespace
