#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "recipes/CatalogTree.h"
#include "support/AppFolderBuilder.h"
#include "userdata/Marks.h"

using namespace snedar;
using snedar::test::AppFolderBuilder;

namespace {

CatalogTree treeMarking(int parity) {
    std::vector<std::string> lines{"Section"};
    for (int i = 1; i < 200000; ++i)
        lines.push_back(" Recipe " + std::to_string(i));
    CatalogTree tree;
    tree.loadLines(lines);
    for (int i = 1; i < tree.count(); ++i)
        if (i % 2 == parity)
            tree.toggleMark(i);
    return tree;
}

} // namespace

// The marks file is written in a child process that is killed at many moments
// of its write; the file is then always the whole old or the whole new one.
TEST(UserFilesKill, MarksFileIsOldOrNewWhenTheWriterIsKilled) {
    AppFolderBuilder app;
    const CatalogTree oldTree = treeMarking(0), newTree = treeMarking(1);
    ASSERT_TRUE(WriteListBase(app.path(), newTree));
    const std::string fresh = app.read("db/user.inf");
    ASSERT_TRUE(WriteListBase(app.path(), oldTree));
    const std::string old = app.read("db/user.inf");
    ASSERT_NE(old, fresh);

    // Runs the writer in a child, kills it after delay (none: lets it finish)
    // and says what the file then holds: 0 old, 1 new.
    int killed = 0, sawOld = 0, sawNew = 0;
    auto run = [&](std::optional<std::chrono::nanoseconds> delay) -> int {
        EXPECT_TRUE(WriteListBase(app.path(), oldTree));
        pid_t pid = fork();
        if (pid == 0) {
            (void)WriteListBase(app.path(), newTree); // killed part way: the parent judges the file
            _exit(0);
        }
        if (delay) {
            std::this_thread::sleep_for(*delay);
            kill(pid, SIGKILL);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (WIFSIGNALED(status))
            ++killed;
        const std::string now = app.read("db/user.inf");
        if (now == old)
            return ++sawOld, 0;
        if (now == fresh)
            return ++sawNew, 1;
        ADD_FAILURE() << "the marks file is neither old nor new (" << now.size() << " bytes)";
        return -1;
    };
    auto start = std::chrono::steady_clock::now();
    run(std::nullopt);
    const auto span =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start);
    sawNew = 0;

    // Half the runs over the whole write, half crowded round the moment the file changes.
    const int runs = 60;
    std::chrono::nanoseconds lastOld{0}, firstNew = span * 12 / 10;
    for (int i = 0; i < runs / 2; ++i) {
        auto d = span * 12 / 10 * i / (runs / 2);
        int r = run(d);
        if (r == 0)
            lastOld = std::max(lastOld, d);
        else if (r == 1)
            firstNew = std::min(firstNew, d);
    }
    const auto from =
        std::max(std::chrono::nanoseconds{0}, std::min(lastOld, firstNew) - std::chrono::milliseconds(3));
    const auto to = std::max(lastOld, firstNew) + std::chrono::milliseconds(2);
    for (int i = 0; i < runs / 2; ++i)
        run(from + (to - from) * i / (runs / 2));
    ASSERT_FALSE(HasFailure());
    EXPECT_GT(killed, 0);
    std::printf("db/user.inf: %d runs, %d killed, %d old, %d new\n", runs, killed, sawOld, sawNew);
}
