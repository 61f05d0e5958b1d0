/*
 * Checks the word lookup in the title index, the dictionary with its type-ahead, and the random
 * choice. The fixture writes a small index before each test; word() turns a query into code page
 * 1251, runs ReceptListWord over that index and gives the titles back as UTF-8. Queries and files
 * are in 1251 while the expected texts are UTF-8, so each result has to be converted before it is
 * compared.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "common/Cp1251.h"
#include "search/DictionarySearch.h"
#include "search/RandomSearch.h"
#include "support/AppFolderBuilder.h"
#include "support/FakePlatform.h"

using namespace snedar;
using snedar::test::AppFolderBuilder;
using snedar::test::FakePlatform;

namespace {

using Texts = std::vector<std::string>;

Texts utf(const Texts& cp) {
    Texts out;
    for (const auto& s : cp)
        out.push_back(toUtf8(s));
    return out;
}

class Dictionary : public ::testing::Test {
protected:
    void SetUp() override {
        // The "##" lines name volumes. Quotes, a hyphen, a further letter and a leading "#" make
        // near misses for "суп", which the tests expect to be left out.
        app.lines("db/base.ndx",
                  {"##v1.txt", "Суп гороховый", "Гороховый суп.", "суп,с гренками", "\"Суп\" дня", "Суп-пюре",
                   "Супы разные", "#Суп решёткой", "##v2.txt", "Борщ  с  супом", "СУП"});
    }
    Texts word(const std::string& w, Texts start = {"kept"}) {
        const TitleQuery q = ReceptListWord(app.path(), cp1251(w), table, fake.platform());
        EXPECT_EQ(q.status, LoadStatus::Ok);
        // A search can return no list at all, which differs from an empty one: start comes back
        // unchanged in the first case, an empty list in the second.
        return q.titles ? utf(*q.titles) : start;
    }

    AppFolderBuilder app;
    FakePlatform fake;
    VolumeTable table;
};

} // namespace

TEST_F(Dictionary, AWordBetweenBlanksCommasAndFullStopsInAnyCase) {
    EXPECT_EQ(word("суп"), (Texts{"Суп гороховый", "Гороховый суп.", "суп,с гренками", "СУП"}));
    EXPECT_EQ(word("ГОРОХОВЫЙ"), (Texts{"Суп гороховый", "Гороховый суп."}));
    // One letter yields no list, although "суп,с гренками" has it between a comma and a blank. The
    // two queries after it do yield a list, with nothing in it.
    EXPECT_EQ(word("с"), (Texts{"kept"}));
    EXPECT_EQ(word("с гренками"), Texts{});
    EXPECT_EQ(word("пюре"), Texts{});
    EXPECT_GT(fake.pumped, 0);
}

TEST_F(Dictionary, AMissingIndexIsRebuiltFirst) {
    std::filesystem::remove(app.file("db/base.ndx"));
    // With the index gone the titles can come only from the volumes, so the volume and the list
    // naming it have to be there before the search.
    app.volume("v.txt", {{"Суп из топора", {"топор"}}}).volumeList({"v.txt"});
    EXPECT_EQ(word("ТОПОРА"), (Texts{"Суп из топора"}));
    EXPECT_TRUE(app.exists("db/base.ndx"));
    EXPECT_EQ(app.read("db/element.inf"), "1\r\n");
}

TEST_F(Dictionary, TypeAheadPicksTheFirstWordContainingTheText) {
    const Texts words = {cp1251("Бульон"), cp1251("Гарнир"), cp1251("Глазурь"), cp1251("Ёрш")};
    EXPECT_EQ(dictionaryTypeAhead(words, cp1251("ГЛ")), 2);
    // The text may stand anywhere in a word: "Бульон" has no "р", so "Гарнир" at 1 wins over the
    // later "Глазурь" and "Ёрш".
    EXPECT_EQ(dictionaryTypeAhead(words, cp1251("р")), 1);
    EXPECT_EQ(dictionaryTypeAhead(words, cp1251("ёр")), 3);
    EXPECT_EQ(dictionaryTypeAhead(words, cp1251("щ")), -1);
    EXPECT_EQ(dictionaryTypeAhead(words, ""), -1);
}

TEST_F(Dictionary, WordsAreTheLinesOfTheDictionaryFile) {
    app.lines("db/clovar.lst", {"Бульон", "Гарнир"});
    EXPECT_EQ(utf(loadDictionary(app.path())), (Texts{"Бульон", "Гарнир"}));
}

namespace {

class CountingRandom : public RandomSeam {
public:
    int seeds = 0;
    int next = 0;
    void randomize(std::uint64_t) override { ++seeds; }
    // Counts up and wraps at range, which makes the draws predictable: five draws of range 3 give
    // 0, 1, 2, 0, 1.
    int random(int range) override { return next++ % range; }
};

} // namespace

TEST(RandomChoice, CountIndependentDrawsInRangeWithOneSeeding) {
    FakePlatform fake;
    CountingRandom rnd;
    Platform p = fake.platform();
    p.random = &rnd;
    EXPECT_EQ(randfind(5, 3, p), (std::vector<int>{0, 1, 2, 0, 1}));
    EXPECT_EQ(rnd.seeds, 1);
    EXPECT_TRUE(randfind(0, 3, p).empty());
    // A range of 0 has to be caught before any draw, since CountingRandom divides by it.
    EXPECT_TRUE(randfind(4, 0, p).empty());
}
