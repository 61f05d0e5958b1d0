/*
 * Checks the ingredient list in db/ingr.lst, the search for recipes holding every chosen
 * ingredient, and the two edits of that list. A line of the file is a name followed by optional
 * further texts, separated by colons; the list shows only the names, while the search accepts any
 * of the texts. The fixture writes the file and three volumes and reads the volume table, and its
 * search helper keeps the titles and the last result. The edits work on a loaded list and the file
 * together, with typed names supplied by the fake platform, so the tests compare both afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "common/Cp1251.h"
#include "search/IngredientSearch.h"
#include "support/AppFolderBuilder.h"
#include "support/FakePlatform.h"
#include "support/TextConversions.h"

using namespace snedar;
using namespace snedar::test;

namespace {

using Texts = std::vector<std::string>;

class Ingredients : public ::testing::Test {
protected:
    void SetUp() override {
        // The awkward lines are deliberate: Фасоль contains "соль", Мука has an empty second
        // field, and one line is blank.
        app.lines("db/ingr.lst", {"Фасоль:бобы", "Соль:солён", "Яйца:яйцо:яиц", "", "Мука:", "Лук"})
            .volume("v1.txt", {{"Яичница", {"2 яйца", "соль"}},
                               {"Блины", {"мука, молоко", "ЯЙЦО"}},
                               {"Бобы тушёные", {"бобы"}},
                               {"Солёные огурцы", {"огурцы"}},
                               {"Оладьи", {"кефир"}, "", "", {"Мука в заголовке"}},
                               {"Пирожки с луком", {"МУКА, яиц 2"}, "лук.gif"}})
            .volume("перец.txt", {{"Перец с мукой и яйцом", {"мука", "яйцо"}}})
            .volume("v2.txt", {{"Омлет", {"яйца"}}})
            .volumeList({"v1.txt", "перец.txt", "v2.txt"});
        readVolumeList(app.path(), table);
    }
    // The chosen names go in as cp1251 and the titles come back as UTF-8; the result is kept in
    // `last` until the next search.
    Texts search(const Texts& chosen, const IngredientSearchHooks& hooks = {}) {
        Texts out;
        last = findIng(
            app.path(), table, cp(chosen), fake.platform(),
            [&](const std::string& t) { out.push_back(toUtf8(t)); }, hooks);
        return out;
    }

    AppFolderBuilder app;
    FakePlatform fake;
    VolumeTable table;
    SearchResult last;
};

} // namespace

TEST_F(Ingredients, ListShowsTheNamesSortedAndSkipsEmptyLines) {
    app.lines("db/ingr.lst", {"яйца:яйцо", "Ёрш", "Ель", "Жир", "абрикос", "Мука:", "", "Banana"});
    // The order ignores case and puts Ёрш between Ель and Жир. Sorting by cp1251 byte would put Ё
    // before all the other Russian letters and the small letters after the capitals.
    EXPECT_EQ(utf8(loadIngredientList(app.path())),
              (Texts{"Banana", "абрикос", "Ель", "Ёрш", "Жир", "Мука", "яйца"}));
    std::filesystem::remove(app.file("db/ingr.lst"));
    EXPECT_TRUE(loadIngredientList(app.path()).empty());
}

TEST_F(Ingredients, EveryChosenIngredientByAnyOfItsTextsAnywhereInTheRecord) {
    // Яйца by "яйца", "яйцо" or "яиц"; Мука by its name only (its second field is empty).
    EXPECT_EQ(search({"Мука", "Яйца"}), (Texts{"Блины", "Пирожки с луком"}));
    EXPECT_EQ(search({"Яйца"}), (Texts{"Яичница", "Блины", "Пирожки с луком", "Омлет"}));
    // The title, the picture lines and the header lines count.
    EXPECT_EQ(search({"Лук"}), (Texts{"Пирожки с луком"}));
    // Оладьи comes in through its header line alone.
    EXPECT_EQ(search({"Мука"}), (Texts{"Блины", "Оладьи", "Пирожки с луком"}));
    EXPECT_EQ(last.found, 3);
}

// Солёные огурцы is found through the second text "солён"; Бобы тушёные would appear as well if
// the Фасоль line were taken.
TEST_F(Ingredients, ANameTakesItsOwnLineNotTheFirstLineContainingIt) {
    // "Соль" stands inside "Фасоль", whose line comes first: its "бобы" must not count as salt.
    EXPECT_EQ(search({"Соль"}), (Texts{"Яичница", "Солёные огурцы"}));
}

TEST_F(Ingredients, VolumesNamedWithErAreNeverSearched) {
    EXPECT_EQ(search({"Мука", "Яйца"}), (Texts{"Блины", "Пирожки с луком"}));
    // Slot 2 held перец.txt. The same record under the name v3.txt is found, so it was the file
    // name that kept it out, not its contents.
    table.entries[2] = "v3.txt";
    app.volume("v3.txt", {{"Перец с мукой и яйцом", {"мука", "яйцо"}}});
    EXPECT_EQ(search({"Мука", "Яйца"}), (Texts{"Блины", "Пирожки с луком", "Перец с мукой и яйцом"}));
}

TEST_F(Ingredients, NothingChosenDoesNothing) {
    EXPECT_EQ(search({}), Texts{});
    // An empty choice returns before a single event pass.
    EXPECT_EQ(fake.pumped, 0);
}

TEST_F(Ingredients, UnreadableIngredientFileCountsEveryIngredientPresent) {
    std::filesystem::remove(app.file("db/ingr.lst"));
    // Six records of v1.txt and one of v2.txt; the one in перец.txt is not searched even now.
    EXPECT_EQ(search({"Соль", "Лук"}).size(), 7u);
}

// A chosen name that no line of the file carries is searched for as its own text.
TEST_F(Ingredients, ANameNoLineHasStandsForItself) {
    EXPECT_EQ(search({"огурцы"}), (Texts{"Солёные огурцы"}));
}

TEST_F(Ingredients, CancelStopsAfterTheRecordBeingTestedAndKeepsWhatWasFound) {
    // The cancel click arrives while the first record's progress is shown: the
    // search tests the record after it, then stops. Set from the progress, not
    // from a count of event passes, which the volumes read meanwhile may add.
    bool abort = false;
    bool cancel = true;
    std::vector<long> progress;
    // The hooks refer to the locals above, so changing `abort` or `cancel` later also affects the
    // second search, which reuses them.
    IngredientSearchHooks hooks{&abort, [&](long n) {
                                    progress.push_back(n);
                                    if (cancel && n == 1)
                                        abort = true;
                                }};
    Texts out;
    SearchResult r = findIng(
        app.path(), table, cp({"Яйца"}), fake.platform(),
        [&](const std::string& t) { out.push_back(toUtf8(t)); }, hooks);
    EXPECT_TRUE(r.aborted);
    // Блины is the record tested after the cancel; its title is still delivered, but its progress
    // is not.
    EXPECT_EQ(out, (Texts{"Яичница", "Блины"}));
    EXPECT_EQ(progress, (std::vector<long>{1}));

    // The search does not have to clear the caller's flag, so it is reset by hand before the same
    // hooks run to the end.
    abort = false;
    cancel = false;
    progress.clear();
    search({"Яйца"}, hooks);
    EXPECT_FALSE(last.aborted);
    EXPECT_EQ(progress, (std::vector<long>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(Ingredients, AddAsksRefusesAnyCaseDuplicateAndKeepsTheListSorted) {
    std::vector<std::string> list = loadIngredientList(app.path());
    // One answer is used up per call, in this order: box cancelled, empty name, existing name in
    // capitals, new name.
    fake.inputAnswers = {std::nullopt, std::string(), cp1251("СОЛЬ"), cp1251("Гречка")};
    EXPECT_EQ(addIngredient(app.path(), list, fake.platform()), IngredientEdit::Cancelled);
    EXPECT_EQ(addIngredient(app.path(), list, fake.platform()), IngredientEdit::Cancelled);
    EXPECT_EQ(addIngredient(app.path(), list, fake.platform()), IngredientEdit::AlreadyThere);
    // Only the duplicate is told; a cancelled box and an empty name pass without a message.
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(toUtf8(fake.messages[0].text), "Такой ингредиент уже есть");
    EXPECT_EQ(toUtf8(fake.messages[0].caption), "Снедарь");
    EXPECT_EQ(addIngredient(app.path(), list, fake.platform()), IngredientEdit::Done);
    EXPECT_EQ(utf8(list), (Texts{"Гречка", "Лук", "Мука", "Соль", "Фасоль", "Яйца"}));
    // The shown list is sorted, but the file just gets the new name at its end. The other texts
    // and the blank line stay as they were.
    EXPECT_EQ(app.readLines("db/ingr.lst"),
              (Texts{"Фасоль:бобы", "Соль:солён", "Яйца:яйцо:яиц", "", "Мука:", "Лук", "Гречка"}));
}

TEST_F(Ingredients, AddToAFileWithoutFinalLineEndStartsANewLine) {
    app.bytes("db/ingr.lst", cp1251("Соль\r\nЛук"));
    std::vector<std::string> list = loadIngredientList(app.path());
    fake.inputAnswers = {cp1251("Мёд")};
    EXPECT_EQ(addIngredient(app.path(), list, fake.platform()), IngredientEdit::Done);
    // Without the added line end the file would run the two names together as "ЛукМёд".
    EXPECT_EQ(app.read("db/ingr.lst"), cp1251("Соль\r\nЛук\r\nМёд\r\n"));
}

TEST_F(Ingredients, DeleteRemovesEverySelectedEntryAndItsLineOnly) {
    app.lines("db/ingr.lst", {"Соль морская:морской соли", "Соль:солён", "Лук:лука", "Мука"});
    std::vector<std::string> list = loadIngredientList(app.path()); // Лук, Мука, Соль, Соль морская
    ASSERT_EQ(utf8(list), (Texts{"Лук", "Мука", "Соль", "Соль морская"}));
    // "Соль" stands inside "Соль морская", which stays: its line must go all the same.
    EXPECT_EQ(deleteIngredient(app.path(), list, {0, 2}, fake.platform()), IngredientEdit::Done);
    EXPECT_EQ(utf8(list), (Texts{"Мука", "Соль морская"}));
    EXPECT_EQ(app.readLines("db/ingr.lst"), (Texts{"Соль морская:морской соли", "Мука"}));
    // No temporary file may be left beside the list once the edit is done.
    EXPECT_FALSE(app.exists("db/ingr.tmp"));
    EXPECT_EQ(utf8(loadIngredientList(app.path())), (Texts{"Мука", "Соль морская"}));
}

// A change that cannot reach the file is told and leaves the list as it was:
// the page never shows an ingredient list the file does not hold.
TEST_F(Ingredients, AnEditThatCannotBeSavedIsToldAndLeavesTheList) {
    // With the file gone both edits have nothing to work on, while the list in memory still has
    // entries to lose.
    std::filesystem::remove(app.file("db/ingr.lst"));
    std::vector<std::string> list = cp({"Лук", "Мука"});
    EXPECT_EQ(deleteIngredient(app.path(), list, {1}, fake.platform()), IngredientEdit::NotSaved);
    fake.inputAnswers = {cp1251("Мёд")};
    EXPECT_EQ(addIngredient(app.path(), list, fake.platform()), IngredientEdit::NotSaved);
    EXPECT_EQ(utf8(list), (Texts{"Лук", "Мука"}));
    // A failed add must not create a new file holding only the added name.
    EXPECT_FALSE(app.exists("db/ingr.lst"));
    // One message per failed edit, both naming the full path of the file.
    ASSERT_EQ(fake.messages.size(), 2u);
    for (const auto& m : fake.messages)
        EXPECT_EQ(toUtf8(m.text),
                  "Не могу сохранить список ингредиентов: ошибка записи в файл " + app.file("db/ingr.lst"));
}
