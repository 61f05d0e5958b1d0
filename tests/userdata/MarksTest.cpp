/*
 * Checks how marked recipes are kept in db/user.inf, as entry numbers between two bracketed lines.
 * WriteListBase saves the marks of a tree and LoadListBase sets them on one that is already
 * loaded. The numbers are positions, so they fit only a tree built from the same lines in the same
 * order.
 */
#include <gtest/gtest.h>

#include "common/Cp1251.h"
#include "support/AppFolderBuilder.h"
#include "userdata/Marks.h"

using namespace snedar;
using snedar::test::AppFolderBuilder;

namespace {

class Marks : public ::testing::Test {
protected:
    // Entries 0 and 3 are groups, and the lines with a tab are the recipes below them. Entries 4
    // and 5 share a title on purpose, so a mark stored by title would be noticed.
    void SetUp() override {
        ASSERT_TRUE(tree.loadLines({cp1251("Супы"), cp1251("\tБорщ"), cp1251("\tЩи"), cp1251("Выпечка"),
                                    cp1251("\tПирог"), cp1251("\tПирог")})
                        .ok);
        tree.assignPictures();
    }
    std::vector<int> images() const {
        std::vector<int> out;
        for (int i = 0; i < tree.count(); ++i)
            out.push_back(tree.entry(i).image);
        return out;
    }
    AppFolderBuilder app;
    CatalogTree tree;
};

} // namespace

TEST_F(Marks, RoundTripStoresOnlyMarksByEntryNumber) {
    tree.toggleMark(2);
    tree.toggleMark(5);
    tree.leaveTrace(1, true); // a trace is not stored
    ASSERT_TRUE(WriteListBase(app.path(), tree));
    EXPECT_EQ(app.read("db/user.inf"), "[checkpoint]\r\n2\r\n5\r\n[END checkpoint]\r\n");
    EXPECT_FALSE(app.exists("db/user.tmp"));

    CatalogTree again;
    ASSERT_TRUE(again
                    .loadLines({cp1251("Супы"), cp1251("\tБорщ"), cp1251("\tЩи"), cp1251("Выпечка"),
                                cp1251("\tПирог"), cp1251("\tПирог")})
                    .ok);
    again.assignPictures();
    LoadListBase(app.path(), again);
    // The titles alone can't tell which of the two equal entries is marked; the checks by number
    // below do.
    EXPECT_EQ(markedTitles(again), (std::vector<std::string>{cp1251("Щи"), cp1251("Пирог")}));
    EXPECT_TRUE(again.isMarked(5));
    EXPECT_FALSE(again.isMarked(4));
}

// Only 1 and 4 take effect. Entry 3 is a group, 99 and -1 lie outside the tree, the empty line and
// "x7" are no numbers, and the 2 comes after the end line. The first line need not be the usual
// header.
TEST_F(Marks, LoadPassesOverWhatNamesNoRecipe) {
    app.lines("db/user.inf", {"anything", "1", "", "3", "x7", "99", "-1", "4", "[END checkpoint]", "2"});
    LoadListBase(app.path(), tree);
    EXPECT_EQ(images(), (std::vector<int>{13, 18, 0, 13, 18, 0}));
}

TEST_F(Marks, EmptyOrMissingFileMarksNothing) {
    LoadListBase(app.path(), tree);
    app.lines("db/user.inf", {"[checkpoint]", "[END checkpoint]"});
    LoadListBase(app.path(), tree);
    EXPECT_EQ(images(), (std::vector<int>{13, 0, 0, 13, 0, 0}));
    // A tree without marks still writes both bracketed lines, so old marks don't survive in the
    // file.
    ASSERT_TRUE(WriteListBase(app.path(), tree));
    EXPECT_EQ(app.read("db/user.inf"), "[checkpoint]\r\n[END checkpoint]\r\n");
}
