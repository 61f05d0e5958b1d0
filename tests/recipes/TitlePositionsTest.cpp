// A title fetched through the positions file is the record the scans find,
// field for field, and the volume left current is the same; anything the
// positions cannot vouch for goes back to the scans.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/Cp1251.h"
#include "recipes/RecipeFetch.h"
#include "recipes/TitleIndex.h"
#include "recipes/TitlePositions.h"
#include "support/AppFolderBuilder.h"
#include "support/FakePlatform.h"

using namespace snedar;
using snedar::test::AppFolderBuilder;
using snedar::test::FakePlatform;

namespace {

std::vector<AppFolderBuilder::Record> recordsOf(std::initializer_list<const char*> titles) {
    std::vector<AppFolderBuilder::Record> out;
    int n = 0;
    for (const char* t : titles)
        out.push_back({t, {std::string("строка ") + t, "ещё " + std::to_string(n++)}, "a.gif", "b.gif"});
    return out;
}

// The same collection twice: one with its positions, one answered by the scans alone.
struct Twins {
    AppFolderBuilder withPositions, scansOnly;
    VolumeTable a, b;
    FakePlatform fake;

    template <typename Build> explicit Twins(Build build) {
        build(withPositions);
        build(scansOnly);
        EXPECT_FALSE(createindex(withPositions.path(), a, fake.platform()).writeFailed);
        EXPECT_FALSE(createindex(scansOnly.path(), b, fake.platform()).writeFailed);
        EXPECT_TRUE(withPositions.exists("db/base.ndp"));
        std::filesystem::remove(scansOnly.file("db/base.ndp"));
    }

    // Fetches title in both, each starting from the given current volume.
    void expectSame(const std::string& utf8Title, const std::string& current = {}) {
        const std::string title = cp1251(utf8Title);
        a.current() = b.current() = cp1251(current);
        const FetchedRecipe x = FetchRecipe(withPositions.path(), title, a);
        const FetchedRecipe y = FetchRecipe(scansOnly.path(), title, b);
        EXPECT_EQ(x.found, y.found) << utf8Title;
        EXPECT_EQ(x.trimmedTitle, y.trimmedTitle) << utf8Title;
        EXPECT_EQ(x.volume, y.volume) << utf8Title;
        EXPECT_EQ(x.picture1, y.picture1) << utf8Title;
        EXPECT_EQ(x.picture2, y.picture2) << utf8Title;
        EXPECT_EQ(x.body, y.body) << utf8Title;
        EXPECT_EQ(a.current(), b.current()) << utf8Title;
    }

    bool placed(const std::string& utf8Title) {
        return lookUpTitlePlace(withPositions.path(), cp1251(utf8Title)).has_value();
    }
};

void collection(AppFolderBuilder& app) {
    app.volume("v1.txt", recordsOf({"Борщ", "Щи  ", "Плов", "Торт ## 2", "Каша"}))
        .volume("v2.txt", recordsOf({"Борщ", "Борщ зелёный", "Уха", "Щи"}))
        .volume("v3.txt", recordsOf({"Плов", "Компот"}))
        .volumeList({"v1.txt", "v2.txt", "v3.txt"});
}

} // namespace

// Titles in several volumes, with trailing blanks, after a title holding "##"
// (which a reader of the index takes for a volume's line), partial titles,
// and from every current volume.
TEST(TitlePositions, AnswerAsTheScansDo) {
    Twins t(collection);
    for (const char* current : {"", "v1.txt", "v2.txt", "v3.txt"}) {
        for (const char* title : {"Борщ", "Щи", "Щи  ", "Плов", "Торт ## 2", "Каша", "Борщ зелёный", "Уха",
                                  "Компот", "Бор", "щи", "Нет такого", "  "})
            t.expectSame(title, current);
    }
    EXPECT_TRUE(t.placed("Борщ"));
    EXPECT_TRUE(t.placed("Щи"));
    EXPECT_TRUE(t.placed("Компот"));
    // After the "##" title, a reader of the index names another volume: the scans answer.
    EXPECT_FALSE(t.placed("Каша"));
    EXPECT_FALSE(t.placed("Бор"));
}

// A volume changed after the index was built is not trusted; the others are.
TEST(TitlePositions, AChangedVolumeSendsItsTitlesToTheScans) {
    Twins t(collection);
    for (AppFolderBuilder* app : {&t.withPositions, &t.scansOnly})
        app->volume("v3.txt", recordsOf({"Лимонад", "Плов", "Компот"}));
    EXPECT_FALSE(t.placed("Компот"));
    EXPECT_TRUE(t.placed("Уха"));
    for (const char* title : {"Компот", "Плов", "Уха", "Борщ"})
        t.expectSame(title);
}

// A rebuilt index (here one written by hand, as an older program would) does
// not match the positions made with the one before.
TEST(TitlePositions, AnotherIndexIsNotAnsweredByOldPositions) {
    Twins t(collection);
    t.withPositions.lines("db/base.ndx", {"##v3.txt", "Плов", "Компот"});
    t.scansOnly.lines("db/base.ndx", {"##v3.txt", "Плов", "Компот"});
    EXPECT_FALSE(t.placed("Плов"));
    for (const char* title : {"Плов", "Борщ"})
        t.expectSame(title);
}

// Records with other line ends and without a list marker or stop line.
TEST(TitlePositions, RecordsOfEveryShape) {
    Twins t([](AppFolderBuilder& app) {
        app.bytes("db/v1.txt",
                  cp1251("intro\r\n@@@@@-START-@@@@@\rЛоне\rp1\rp2\r#####-LIST-######\rтекст\r"
                         "@@@@@-STOP-@@@@@@\r"
                         "@@@@@-START-@@@@@\nЛф\n\n\nбез списка\n@@@@@-STOP-@@@@@@\n"
                         "@@@@@-START-@@@@@\r\nКонец\r\np\r\n\r\n#####-LIST-######\r\nбез стопа"));
        app.volumeList({"v1.txt"});
    });
    for (const char* title : {"Лоне", "Лф", "Конец"}) {
        EXPECT_TRUE(t.placed(title)) << title;
        t.expectSame(title);
    }
}
