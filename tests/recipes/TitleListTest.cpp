// The quick search's titles in memory list what ReceptList lists, for every
// query, and follow a rebuilt index.
#include <gtest/gtest.h>

#include "common/Cp1251.h"
#include "recipes/TitleIndex.h"
#include "support/AppFolderBuilder.h"
#include "support/FakePlatform.h"

using namespace snedar;
using snedar::test::AppFolderBuilder;
using snedar::test::FakePlatform;

namespace {

// Matches come back as row numbers of the list, so they are turned into titles before they can be
// compared with ReceptList's strings.
std::vector<std::string> listed(const TitleList& list, const std::vector<int>& rows) {
    std::vector<std::string> out;
    for (int r : rows)
        out.emplace_back(list.title(r));
    return out;
}

// The list is the caller's and lives across calls, so refresh has to come first to pick up an
// index changed since the last query. Both sides must also agree on when a query gets no answer at
// all, which differs from an empty list of titles.
void expectAsReceptList(const std::string& app, TitleList& list, const std::string& utf8Query) {
    VolumeTable table;
    FakePlatform fake;
    ASSERT_EQ(list.refresh(app, table, fake.platform()), LoadStatus::Ok);
    const std::string q = cp1251(utf8Query);
    const TitleQuery want = ReceptList(app, q, table, fake.platform());
    const auto got = list.matching(q);
    ASSERT_EQ(got.has_value(), want.titles.has_value()) << utf8Query;
    if (got) {
        EXPECT_EQ(listed(list, *got), *want.titles) << utf8Query;
    }
}

} // namespace

TEST(TitleList, ListsWhatReceptListLists) {
    AppFolderBuilder app;
    // "Торт ## 2" holds the section mark inside a title and "#нет" has only half of it; both
    // searches must treat such lines alike.
    app.lines("db/base.ndx", {"##v1.txt", "Борщ украинский", "ЩИ из свежей капусты  ", "", "Ёжики в томате",
                              "ежевика", "Pie", "##v2.txt", "Торт ## 2", "#нет", "борщ", "Щи", "Ёлка"});
    TitleList list;
    // The queries cover one and two characters, mixed case, blanks at the end and the section
    // mark. Ё and ё matter because in Windows-1251 they lie outside the run of the other Russian
    // letters, so case folding by a fixed offset misses them.
    for (const char* q : {"",
                          "б",
                          "бо",
                          "БОРЩ",
                          "щи",
                          "ё",
                          "Ё",
                          "ёж",
                          "ЕЖ",
                          "ie",
                          "PI",
                          "  ",
                          "#",
                          "##",
                          "2",
                          "т",
                          "свежей капусты  ",
                          "Нет такого",
                          "а ",
                          "рщ"})
        expectAsReceptList(app.path(), list, q);
}

TEST(TitleList, FollowsARebuiltIndexAndBuildsAMissingOne) {
    AppFolderBuilder app;
    app.volume("v1.txt", {{"Блины", {"мука"}}, {"Оладьи", {"мука"}}}).volumeList({"v1.txt"});
    TitleList list;
    expectAsReceptList(app.path(), list, "ла"); // no index yet: it is built
    EXPECT_TRUE(app.exists("db/base.ndx"));
    // The volume now holds a third recipe, but the index still lists two until createindex runs.
    app.volume("v1.txt", {{"Блины", {"мука"}}, {"Оладьи", {"мука"}}, {"Лаваш", {"мука"}}});
    VolumeTable table;
    FakePlatform fake;
    ASSERT_FALSE(createindex(app.path(), table, fake.platform()).writeFailed);
    expectAsReceptList(app.path(), list, "ла");
    ASSERT_EQ(list.refresh(app.path(), table, fake.platform()), LoadStatus::Ok);
    // "Оладьи" and "Лаваш" contain "ла" without regard to case; before the rebuild only the first
    // was there. The fixed number catches the case where both searches are equally out of date.
    EXPECT_EQ(list.matching(cp1251("ла"))->size(), 2u);
}
