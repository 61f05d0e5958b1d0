/*
 * Checks the whole-word title search over db/base.ndx, the dictionary list with its type-ahead,
 * and the random choice of recipes. The dictionary tests share a fixture that writes a small index
 * into a temporary program folder and converts between the UTF-8 of the literals and the cp1251
 * the program works in. The random tests need no folder: they build a catalog tree from indented
 * lines, take its recipes as entry indices and let randfind draw from candidates through a
 * replaceable generator.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <random>
#include <set>

#include "common/Cp1251.h"
#include "recipes/CatalogTree.h"
#include "search/DictionarySearch.h"
#include "search/RandomSearch.h"
#include "support/AppFolderBuilder.h"
#include "support/FakePlatform.h"
#include "support/TextConversions.h"

using namespace snedar;
using namespace snedar::test;

namespace {

using Texts = std::vector<std::string>;

class Dictionary : public ::testing::Test {
protected:
    void SetUp() override {
        // The lines starting with "##" name volumes and the others are titles. Each title puts
        // "суп" next to a different neighbour: blank, full stop, comma, quotes, hyphen, another
        // letter, "#", or nothing at all.
        app.lines("db/base.ndx",
                  {"##v1.txt", "Суп гороховый", "Гороховый суп.", "суп,с гренками", "\"Суп\" дня", "Суп-пюре",
                   "Супы разные", "#Суп решёткой", "##v2.txt", "Борщ  с  супом", "СУП"});
    }
    // Returns `start` when the query carries no title list at all, so a test can tell "the shown
    // list stays as it was" ("kept") from "the list is now empty" ({}).
    Texts word(const std::string& w, Texts start = {"kept"}) {
        const TitleQuery q = ReceptListWord(app.path(), cp1251(w), table, fake.platform());
        EXPECT_EQ(q.status, LoadStatus::Ok);
        return q.titles ? utf8(*q.titles) : start;
    }

    AppFolderBuilder app;
    FakePlatform fake;
    VolumeTable table;
};

} // namespace

TEST_F(Dictionary, AWordBetweenBlanksCommasAndFullStopsInAnyCase) {
    // Quotes, a hyphen and "#" do not end a word, so "Суп" дня, Суп-пюре and #Суп решёткой stay
    // out, as do the longer words Супы and супом.
    EXPECT_EQ(word("суп"), (Texts{"Суп гороховый", "Гороховый суп.", "суп,с гренками", "СУП"}));
    EXPECT_EQ(word("ГОРОХОВЫЙ"), (Texts{"Суп гороховый", "Гороховый суп."}));
    // A single letter gives no list, although "суп,с гренками" has it between a comma and a blank.
    // The next query gives an empty list: one containing a blank matches nothing, even though that
    // title ends in exactly those characters.
    EXPECT_EQ(word("с"), (Texts{"kept"}));
    EXPECT_EQ(word("с гренками"), Texts{});
    EXPECT_EQ(word("пюре"), Texts{});
    EXPECT_GT(fake.pumped, 0);
}

TEST_F(Dictionary, AMissingIndexIsRebuiltFirst) {
    // SetUp has already written an index, so it has to go before the search can be made to build
    // one from the volume and the volume list.
    std::filesystem::remove(app.file("db/base.ndx"));
    app.volume("v.txt", {{"Суп из топора", {"топор"}}}).volumeList({"v.txt"});
    EXPECT_EQ(word("ТОПОРА"), (Texts{"Суп из топора"}));
    EXPECT_TRUE(app.exists("db/base.ndx"));
    EXPECT_EQ(app.read("db/element.inf"), "1\r\n");
}

TEST_F(Dictionary, TypeAheadPicksTheFirstWordContainingTheText) {
    const Texts words = {cp1251("Бульон"), cp1251("Гарнир"), cp1251("Глазурь"), cp1251("Ёрш")};
    EXPECT_EQ(dictionaryTypeAhead(words, cp1251("ГЛ")), 2);
    // Гарнир, Глазурь and Ёрш all contain "р"; the lowest index wins, and the match may lie inside
    // the word.
    EXPECT_EQ(dictionaryTypeAhead(words, cp1251("р")), 1);
    // Ё and ё lie outside the contiguous cp1251 letter range, so this pair shows that case folding
    // covers them too.
    EXPECT_EQ(dictionaryTypeAhead(words, cp1251("ёр")), 3);
    EXPECT_EQ(dictionaryTypeAhead(words, cp1251("щ")), -1);
    EXPECT_EQ(dictionaryTypeAhead(words, ""), -1);
}

TEST_F(Dictionary, WordsAreTheLinesOfTheDictionaryFile) {
    app.lines("db/clovar.lst", {"Бульон", "Гарнир"});
    EXPECT_EQ(utf8(loadDictionary(app.path())), (Texts{"Бульон", "Гарнир"}));
}

namespace {

// Draws whatever it is told, counting any seeding; picks 0 every time unless told.
class ScriptedRandom : public RandomSeam {
public:
    int seeds = 0;
    int value = 0;
    void randomize(std::uint64_t) override { ++seeds; }
    // The remainder keeps the result within 0..range-1 for a non-negative value. The range must
    // not be 0.
    int random(int range) override { return value % range; }
};

class SeededRandom : public RandomSeam {
public:
    // A fixed seed makes a failing run repeatable.
    std::mt19937_64 gen{20240101};
    void randomize(std::uint64_t s) override { gen.seed(s); }
    // The distribution includes both its bounds, hence range - 1.
    int random(int range) override { return std::uniform_int_distribution<int>(0, range - 1)(gen); }
};

// The number of leading blanks in a line is its depth in the tree.
CatalogTree catalog(const Texts& lines) {
    std::vector<std::string> cp;
    for (const auto& l : lines)
        cp.push_back(cp1251(l));
    CatalogTree tree;
    EXPECT_TRUE(tree.loadLines(cp).ok);
    return tree;
}

Texts texts(const CatalogTree& tree, const std::vector<int>& entries) {
    Texts out;
    for (int i : entries)
        out.push_back(toUtf8(tree.entry(i).text));
    return out;
}

} // namespace

TEST(RandomChoice, TheRecipesAreLeavesBelowTheTopLevelEachTitleOnce) {
    const CatalogTree tree = catalog({"Пироги и пирожки", " Пирожки", "  С капустой", "  С луком",
                                      " Кулебяка", "Пустой раздел", "Супы", " Борщ", " С капустой"});
    // Пустой раздел is a leaf but stands at the top level, Пирожки has children, and the second С
    // капустой repeats a title, so four recipes remain, in catalog order.
    EXPECT_EQ(texts(tree, catalogRecipes(tree)), (Texts{"С капустой", "С луком", "Кулебяка", "Борщ"}));
    EXPECT_TRUE(catalogRecipes(catalog({"Только раздел"})).empty());
}

// The splash's count is the random choice's recipes, and a reload counts again.
TEST(RandomChoice, TheRecipeCountIsTheRecipesOfTheLastLoad) {
    CatalogTree tree = catalog({"Пироги и пирожки", " Пирожки", "  С капустой", "  С луком", " Кулебяка",
                                "Пирожки", " Пирожки", "  С луком", "Супы", " Борщ", " С капустой"});
    EXPECT_EQ(tree.recipeCount(), static_cast<int>(catalogRecipes(tree).size()));
    // The fixed number guards against the count and the list being wrong together. С луком and С
    // капустой both occur twice and count once.
    EXPECT_EQ(tree.recipeCount(), 4);
    EXPECT_TRUE(tree.loadLines({cp1251("Супы"), cp1251(" Щи")}).ok);
    // A count that carried over from the first load would give 5 here.
    EXPECT_EQ(tree.recipeCount(), 1);
}

TEST(RandomChoice, NoRepeatsWhileThereAreEnoughRecipes) {
    // A generator stuck on one value still gives five different recipes.
    ScriptedRandom stuck;
    // The candidates are not consecutive, so a draw that returned positions instead of the
    // candidates' values would be noticed below.
    const std::vector<int> candidates = {3, 5, 8, 13, 21, 34};
    std::vector<int> five = randfind(5, candidates, stuck);
    ASSERT_EQ(five.size(), 5u);
    EXPECT_EQ(std::set<int>(five.begin(), five.end()).size(), 5u);
    for (int i : five)
        EXPECT_NE(std::find(candidates.begin(), candidates.end(), i), candidates.end());
    // Asked for more than there are: every one once, then a second round.
    std::vector<int> nine = randfind(9, candidates, stuck);
    ASSERT_EQ(nine.size(), 9u);
    // Six candidates fill the first six places without a repeat; the other three come from the
    // second round.
    EXPECT_EQ(std::set<int>(nine.begin(), nine.begin() + 6).size(), 6u);
    // randfind leaves seeding to its caller.
    EXPECT_EQ(stuck.seeds, 0);
    EXPECT_TRUE(randfind(0, candidates, stuck).empty());
    // With no candidates nothing may be drawn: a range of 0 would make the scripted generator
    // divide by zero.
    EXPECT_TRUE(randfind(4, {}, stuck).empty());
}

TEST(RandomChoice, ChoicesInARowDifferFromOneSeeding) {
    // Seeding before each choice from a clock that had not moved gave the same picks twice.
    std::vector<int> candidates(1000);
    std::iota(candidates.begin(), candidates.end(), 0);
    SeededRandom rnd;
    // Five draws out of 1000 make an accidental repeat of the whole choice practically impossible,
    // and both calls continue the same generator.
    EXPECT_NE(randfind(5, candidates, rnd), randfind(5, candidates, rnd));
}
