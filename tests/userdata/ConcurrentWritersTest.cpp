#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

#include "common/Cp1251.h"
#include "support/AppFolderBuilder.h"
#include "support/FakePlatform.h"
#include "userdata/Comments.h"
#include "userdata/PersonalRecipes.h"
#include "userdata/RatingsStore.h"
#include "userdata/UserGroupFile.h"

using namespace snedar;
using snedar::test::AppFolderBuilder;
using snedar::test::FakePlatform;

namespace {

constexpr int kRounds = 60;

// Runs each job in a process of its own, all at once; true when every one
// reports success for every round.
bool raceProcesses(const std::vector<std::function<bool(int round)>>& jobs) {
    std::vector<pid_t> pids;
    for (const auto& job : jobs) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            bool ok = true;
            for (int i = 0; i < kRounds; ++i)
                ok = job(i) && ok;
            ::_exit(ok ? 0 : 1);
        }
        pids.push_back(pid);
    }
    bool ok = true;
    for (pid_t pid : pids) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return ok;
}

std::map<std::string, int> titleCounts(const std::string& path) {
    auto loaded = loadUserGroupFile(path);
    EXPECT_EQ(loaded.status, ReadStatus::Ok) << path;
    std::map<std::string, int> counts;
    for (const auto& r : loaded.file.records)
        ++counts[r.title];
    return counts;
}

} // namespace

// The program and snedar-cli (or two windows) change the user's files at the
// same moment: personal recipes and ratings are added from two processes at
// once, and two comments are set at once. Every change survives, each file
// holds only its own records, and no temporary file is left.
TEST(ConcurrentWriters, EveryChangeOfTwoProcessesSurvives) {
    AppFolderBuilder app;
    app.lines("userbase.db", {"####", "Старый рецепт", "текст"});
    app.lines("useroz.inf", {"####", "Старое блюдо", "5"});
    const std::string folder = app.path();
    auto personal = [&](const std::string& who) {
        return [folder, who](int i) {
            FakePlatform fake;
            const std::string title = cp1251("Рецепт ") + who + std::to_string(i);
            return MyAdd(folder, {title, {"text of " + title}}, fake.platform());
        };
    };
    auto rate = [&](const std::string& who) {
        return [folder, who](int i) {
            FakePlatform fake;
            const Rating r{cp1251("Блюдо ") + who + std::to_string(i), std::to_string(i % 5 + 1), {"c"}};
            return SaveRating(folder, r, fake.platform());
        };
    };
    auto comment = [&](const std::string& title) {
        return [folder, title](int i) {
            FakePlatform fake;
            return SaveComment(folder, cp1251(title), {cp1251(title), std::to_string(i)}, fake.platform());
        };
    };
    ASSERT_TRUE(raceProcesses(
        {personal("a"), personal("b"), rate("a"), rate("b"), comment("Первый"), comment("Второй")}));

    const auto recipes = titleCounts(app.file("userbase.db"));
    const auto ratings = titleCounts(app.file("useroz.inf"));
    EXPECT_EQ(recipes.size(), 1u + 2 * kRounds);
    EXPECT_EQ(ratings.size(), 1u + 2 * kRounds);
    for (const std::string who : {"a", "b"}) {
        for (int i = 0; i < kRounds; ++i) {
            const std::string n = who + std::to_string(i);
            EXPECT_EQ(recipes.count(cp1251("Рецепт ") + n), 1u) << n;
            EXPECT_EQ(ratings.count(cp1251("Блюдо ") + n), 1u) << n;
        }
    }
    EXPECT_EQ(recipes.count(cp1251("Старый рецепт")), 1u);
    EXPECT_EQ(ratings.count(cp1251("Старое блюдо")), 1u);
    for (const std::string title : {"Первый", "Второй"})
        EXPECT_EQ(app.readLines("comment/" + title),
                  (std::vector<std::string>{title, std::to_string(kRounds - 1)}));
    EXPECT_TRUE(app.temporaryFiles().empty());
    EXPECT_TRUE(app.temporaryFiles("comment").empty());
}

// Two savers of one rating at once still leave one record of the title.
TEST(ConcurrentWriters, OneTitleRatedFromTwoProcessesKeepsOneRecord) {
    AppFolderBuilder app;
    const std::string folder = app.path();
    auto rate = [folder](int i) {
        FakePlatform fake;
        return SaveRating(folder, {cp1251("Борщ"), std::to_string(i % 5 + 1), {}}, fake.platform());
    };
    ASSERT_TRUE(raceProcesses({rate, rate, rate}));
    EXPECT_EQ(titleCounts(app.file("useroz.inf")), (std::map<std::string, int>{{cp1251("Борщ"), 1}}));
}
