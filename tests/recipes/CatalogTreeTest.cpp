/*
 * Checks how CatalogTree turns indented lines into a tree and keeps the state shown for its
 * entries. Loading numbers the entries in file order and sets depth, parent, children and row;
 * repeated sections are merged but keep their numbers. Pictures come afterwards from
 * assignPictures, and markOpened, leaveTrace and toggleMark then change them, so the tests of
 * those load first and assign pictures second.
 */
#include <gtest/gtest.h>

#include "common/Cp1251.h"
#include "recipes/CatalogTree.h"
#include "support/AppFolderBuilder.h"
#include "support/TextConversions.h"

using namespace snedar;
using snedar::test::AppFolderBuilder;
using snedar::test::cp;

namespace {

// NUMBER:DEPTH:PARENT:TEXT for every entry.
std::vector<std::string> shape(const CatalogTree& tree) {
    std::vector<std::string> out;
    for (int i = 0; i < tree.count(); ++i) {
        const auto& e = tree.entry(i);
        out.push_back(std::to_string(i) + ":" + std::to_string(e.depth) + ":" + std::to_string(e.parent) +
                      ":" + toUtf8(e.text));
    }
    return out;
}

} // namespace

TEST(CatalogTree, DepthFollowsIndentationAndNumbersFollowTheFile) {
    CatalogTree tree;
    // Each leading space or tab counts as one level, in any mix: " \tЩи" is at depth 2 just like
    // "\t\tБорщ ". Trailing blanks are not indentation and stay in the text.
    auto load = tree.loadLines(cp({"Супы", "\tГорячие", "\t\tБорщ ", " \tЩи", "\tХолодные", "\t\tОкрошка",
                                   "Выпечка", " Пироги", "\t Пирог с луком", "Пусто"}));
    ASSERT_TRUE(load.ok);
    EXPECT_EQ(shape(tree),
              (std::vector<std::string>{"0:0:-1:Супы", "1:1:0:Горячие", "2:2:1:Борщ ", "3:2:1:Щи",
                                        "4:1:0:Холодные", "5:2:4:Окрошка", "6:0:-1:Выпечка", "7:1:6:Пироги",
                                        "8:2:7:Пирог с луком", "9:0:-1:Пусто"}));
    EXPECT_EQ(tree.topLevel(), (std::vector<int>{0, 6, 9}));
    // The row is the place among the children of one parent, counted from 0: "Холодные" is entry 4
    // but the second child of "Супы".
    EXPECT_EQ(tree.entry(4).row, 1);
    EXPECT_EQ(tree.entry(0).children, (std::vector<int>{1, 4}));
}

TEST(CatalogTree, FirstLineIsTopLevelWhateverItsIndentation) {
    CatalogTree tree;
    ASSERT_TRUE(tree.loadLines({"\t\tA", "\tB", "C"}).ok);
    EXPECT_EQ(shape(tree), (std::vector<std::string>{"0:0:-1:A", "1:1:0:B", "2:0:-1:C"}));
    // Its depth is 0 for the line after it, too.
    auto load = tree.loadLines({"\t\tA", "\t\tB"});
    // B is indented exactly like A, yet it fails: A counts as depth 0, so the next line may be at
    // depth 1 at most.
    EXPECT_FALSE(load.ok);
    EXPECT_EQ(load.error, "Invalid level (2) for item \"B\"");
}

TEST(CatalogTree, TooDeepLineFailsAndKeepsWhatCameBefore) {
    CatalogTree tree;
    // After "Борщ" at depth 1 the deepest allowed level is 2, so "Уха" at 3 stops the loading.
    // "Выпечка" is valid but comes later and is not read, which leaves two entries.
    auto load = tree.loadLines(cp({"Супы", "\tБорщ", "\t\t\tУха", "Выпечка"}));
    EXPECT_FALSE(load.ok);
    EXPECT_EQ(toUtf8(load.error), "Invalid level (3) for item \"Уха\"");
    EXPECT_EQ(tree.count(), 2);
}

TEST(CatalogTree, FileWithLoneLineEndsAndAMissingFile) {
    AppFolderBuilder app;
    // A lone CR, a lone LF and the pair CR LF each end one line, and the final pair adds no empty
    // entry, so the count is 4.
    app.bytes("db/base.lst", cp1251("Супы\r\tБорщ\n\tЩи\r\nВыпечка\r\n"));
    CatalogTree tree;
    ASSERT_TRUE(tree.loadFile(app.file("db/base.lst")).ok);
    EXPECT_EQ(tree.count(), 4);
    EXPECT_EQ(toUtf8(tree.entry(2).text), "Щи");

    // The tree still holds four entries from the load before; a failed open must leave it empty,
    // not showing the old catalog.
    auto missing = tree.loadFile(app.file("db/none.lst"));
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("none.lst"), std::string::npos);
    EXPECT_EQ(tree.count(), 0);
}

TEST(CatalogTree, PicturePassByDepthAndChildren) {
    CatalogTree tree;
    ASSERT_TRUE(tree.loadLines({"Top", "\tSub", "\t\tRecipe", "\tLeaf", "Empty top"}).ok);
    tree.assignPictures();
    std::vector<int> images;
    for (int i = 0; i < tree.count(); ++i)
        images.push_back(tree.entry(i).image);
    // Depth is looked at before children: a top-level entry gets 13 even with nothing under it, a
    // deeper one gets 12 if it has children and 0 if not.
    EXPECT_EQ(images, (std::vector<int>{13, 12, 0, 0, 13}));
    for (int i = 0; i < tree.count(); ++i)
        EXPECT_EQ(tree.entry(i).selectedImage, 0);
}

TEST(CatalogTree, ProgressShowsEachPercentageOnce) {
    CatalogTree tree;
    ASSERT_TRUE(tree.loadLines({"a", "b", "c"}).ok);
    std::vector<int> shown;
    tree.assignPictures([&](int p) { shown.push_back(p); });
    // The values fit i * 100 / count + 1 in whole numbers: for three entries 0, 33 and 66 become
    // 1, 34 and 67.
    EXPECT_EQ(shown, (std::vector<int>{1, 34, 67}));

    std::vector<std::string> many(1000, "x");
    ASSERT_TRUE(tree.loadLines(many).ok);
    shown.clear();
    tree.assignPictures([&](int p) { shown.push_back(p); });
    // Ten entries in a row share a percentage here, so 1000 entries must give 100 calls, not 1000.
    ASSERT_EQ(shown.size(), 100u);
    EXPECT_EQ(shown.front(), 1);
    EXPECT_EQ(shown.back(), 100);
}

TEST(CatalogTree, OpeningTracingAndMarking) {
    CatalogTree tree;
    ASSERT_TRUE(tree.loadLines({"Top", "\tSub", "\t\tRecipe", "\tLeaf"}).ok);
    tree.assignPictures();
    tree.markOpened(0, OpenGesture::Click);
    tree.markOpened(1, OpenGesture::Enter);
    tree.markOpened(2, OpenGesture::Click);
    tree.markOpened(3, OpenGesture::DoubleClick);
    EXPECT_EQ(tree.entry(0).selectedImage, kPictureTopSelected);
    EXPECT_EQ(tree.entry(1).selectedImage, kPictureSubSelected);
    EXPECT_EQ(tree.entry(2).selectedImage, kPictureRecipeSelected);
    EXPECT_EQ(tree.entry(3).selectedImage, kPictureRecipeSelected);
    // A double click gives the recipe's selected picture even to a top-level section, where a
    // click gave the section's own.
    tree.markOpened(0, OpenGesture::DoubleClick);
    EXPECT_EQ(tree.entry(0).selectedImage, kPictureRecipeSelected);

    tree.leaveTrace(2, false);
    EXPECT_EQ(tree.entry(2).image, kPictureRecipe);
    tree.leaveTrace(2, true);
    // Entry 1 has children, so the trace asked for here must not change its picture.
    tree.leaveTrace(1, true);
    EXPECT_EQ(tree.entry(2).image, kPictureVisited);
    EXPECT_EQ(tree.entry(1).image, kPictureSubSection);

    // A traced recipe marked and unmarked loses its trace; a marked one keeps its mark.
    EXPECT_TRUE(tree.toggleMark(2));
    tree.leaveTrace(2, true);
    EXPECT_EQ(tree.entry(2).image, kPictureMarked);
    // The result tells whether the entry can be marked, not whether it is marked now: it is true
    // for both setting and clearing.
    EXPECT_TRUE(tree.toggleMark(2));
    EXPECT_EQ(tree.entry(2).image, kPictureRecipe);
    EXPECT_FALSE(tree.toggleMark(1));
    EXPECT_EQ(tree.entry(1).image, kPictureSubSection);
}

TEST(CatalogTree, FindTextTakesTheFirstEqualEntry) {
    CatalogTree tree;
    ASSERT_TRUE(tree.loadLines({"A", "\tБорщ", "B", "\tБорщ", "\tБорщ украинский"}).ok);
    // Entries are stored without their indentation and compared whole, so neither an indented text
    // nor the beginning of one matches.
    EXPECT_EQ(tree.findText("\tБорщ"), -1);
    EXPECT_EQ(tree.findText("Борщ"), 1);
    EXPECT_EQ(tree.findText("Борщ украинский"), 4);
    EXPECT_EQ(tree.findText("Бор"), -1);
}

// A section named again at its level (an update adding to it) is one section:
// the later lines join the first one's children, at any depth; a recipe of a
// section's name, or a section under another parent, stays its own.
TEST(CatalogTree, SectionsOfOneNameAtOneLevelAreOne) {
    CatalogTree tree;
    // Numbers for the checks below: the repeats of "Выпечка" are 6 and 10, the repeat of "Торты"
    // under it is 7, and the last "Супы" is 12.
    ASSERT_TRUE(
        tree.loadLines(cp({"Выпечка", "\tТорты", "\t\tМедовый", "Супы", "\tТорты", "\t\tСуп-торт", "Выпечка",
                           "\tТорты", "\t\tВафельный", "\tПироги", "Выпечка", "\tКекс", "Супы"}))
            .ok);
    EXPECT_EQ(tree.topLevel(), (std::vector<int>{0, 3, 12}));
    EXPECT_EQ(tree.entry(0).children, (std::vector<int>{1, 9, 11}));
    EXPECT_EQ(tree.entry(1).children, (std::vector<int>{2, 8}));
    EXPECT_EQ(tree.entry(3).children, (std::vector<int>{4})); // «Торты» under «Супы» is another
    EXPECT_EQ(tree.entry(8).parent, 1);
    // Rows continue across the merge: "Вафельный" was the first line under its own "Торты" but
    // comes second, after "Медовый", in the joined section.
    EXPECT_EQ(tree.entry(8).row, 1);
    EXPECT_EQ(tree.entry(11).row, 2);
    EXPECT_EQ(tree.entry(6).mergedInto, 0);
    EXPECT_EQ(tree.entry(7).mergedInto, 1);
    EXPECT_EQ(tree.entry(10).mergedInto, 0);
    EXPECT_EQ(tree.shownEntry(10), 0);
    // A merged line is a section: never a recipe to mark or count.
    EXPECT_TRUE(tree.hasChildren(6));
    EXPECT_FALSE(tree.toggleMark(6));
    // The last «Супы» has no lines under it: a recipe of that name, kept.
    EXPECT_EQ(tree.entry(12).mergedInto, -1);
    EXPECT_EQ(tree.treeOrder(), (std::vector<int>{0, 1, 2, 8, 9, 11, 3, 4, 5, 12}));
}

TEST(CatalogTree, TreeOrderIsTheFileOrderWithoutRepeatedSections) {
    CatalogTree tree;
    // With no repeated section there is nothing to leave out or move, so the order is simply the
    // entry numbers.
    ASSERT_TRUE(tree.loadLines(cp({"А", "\tБ", "\t\tВ", "\tГ", "Д", "\tЕ", "Ж"})).ok);
    EXPECT_EQ(tree.treeOrder(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}
