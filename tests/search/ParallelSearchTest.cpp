// The searches on several threads give what one thread gives, call for call:
// the same titles in collection order, the same messages between them, the
// same records tested before a cancel.
#include <gtest/gtest.h>

#include "common/Cp1251.h"
#include "recipes/Finder.h"
#include "search/FullTextSearch.h"
#include "search/IngredientSearch.h"
#include "search/VolumeWalk.h"
#include "support/AppFolderBuilder.h"
#include "support/FakePlatform.h"

using namespace snedar;
using snedar::test::AppFolderBuilder;
using snedar::test::FakePlatform;

namespace {

// Volumes of very different sizes; the last record of each holds every word
// searched for, so a volume's end is where a lost or reordered hit would show.
void buildCollection(AppFolderBuilder& app) {
    // 1127 records in all, with an empty volume in the middle. The running totals are 1, 121, 124,
    // 824, 824, 865, 867 and 1127; the cancel test picks its numbers from these.
    const std::vector<int> sizes = {1, 120, 3, 700, 0, 41, 2, 260};
    std::vector<std::string> names;
    // Runs on across the volumes, so every title is unique and a moved or missing hit can be told
    // from its number.
    int n = 0;
    for (std::size_t v = 0; v < sizes.size(); ++v) {
        std::vector<AppFolderBuilder::Record> records;
        for (int i = 0; i < sizes[v]; ++i, ++n) {
            AppFolderBuilder::Record r;
            r.title = "Блюдо " + std::to_string(n) + (n % 7 == 0 ? " с тмином" : "");
            r.body = {"соль " + std::to_string(n % 5), n % 3 == 0 ? "мука и вода" : "вода",
                      n % 11 == 0 ? "перец" : "лук"};
            // Of every 13th record the odd ones get a GIF and the even ones a JPG: 13 has
            // "p13.gif", 26 has "p.jpg". The picture search thus meets both kinds as well as
            // records without pictures.
            if (n % 13 == 0)
                r.picture1 = n % 2 ? "p" + std::to_string(n) + ".gif" : "p.jpg";
            records.push_back(r);
        }
        // The empty volume has no last record, and back() on an empty vector is undefined.
        if (!records.empty())
            records.back().body.push_back("последняя: тмин, мука, перец, лук, соль");
        names.push_back("vol" + std::to_string(v) + ".txt");
        app.volume(names.back(), records);
    }
    names.push_back("missing.txt"); // listed but absent: passed over
    app.volumeList(names);
    app.lines("db/ingr.lst", {"мука", "перец", "лук", "тмин"});
}

// Everything a search hands its caller, in order.
struct Calls {
    // Titles and messages as prefixed strings, so one comparison covers both and a mismatch prints
    // readably.
    std::vector<std::string> events;
    SearchResult result;
    long found() const { return result.found; }
};

// Runs each test once per search kernel and compares several thread counts within it. Kernel and
// thread count are set through global calls, so TearDown has to put both back.
class ParallelSearch : public ::testing::TestWithParam<Finder::Kernel> {
protected:
    void SetUp() override {
        // Skipping here leaves out the test body, but TearDown still runs.
        if (!Finder::kernelAvailable(GetParam()))
            GTEST_SKIP() << "kernel not offered by this processor";
        m_kernel = Finder::useKernel(GetParam());
        buildCollection(m_app);
        readVolumeList(m_app.path(), m_table);
    }
    void TearDown() override {
        Finder::useKernel(m_kernel);
        // Otherwise the last count tried, 8, would stay set for the tests that follow.
        setSearchThreads(0);
    }

    // Every run gets a fresh platform and a fresh record of calls, so nothing from one thread
    // count leaks into the next.
    template <typename Run> Calls withThreads(int threads, Run run) {
        setSearchThreads(threads);
        FakePlatform fake;
        Calls c;
        c.result = run(fake, [&](const std::string& t) { c.events.push_back("found " + toUtf8(t)); });
        // The messages are appended once the search has returned, so they follow all the titles in
        // `events`.
        for (const auto& m : fake.messageTexts())
            c.events.push_back("message " + m);
        return c;
    }

    // Takes the single-threaded run as the reference. `run` is called four times, so whatever it
    // captures must cope with being used again.
    template <typename Run> void expectSameOnEveryThreadCount(Run run) {
        const Calls one = withThreads(1, run);
        // Two searches that found nothing would agree trivially.
        EXPECT_GT(one.found(), 0);
        for (int threads : {2, 3, 8}) {
            const Calls many = withThreads(threads, run);
            EXPECT_EQ(many.events, one.events) << threads << " threads";
            EXPECT_EQ(many.result.found, one.result.found);
            EXPECT_EQ(many.result.aborted, one.result.aborted);
            EXPECT_EQ(many.result.readError, one.result.readError);
        }
    }

    AppFolderBuilder m_app;
    VolumeTable m_table;
    // Starts as the kernel in use, so TearDown has a valid one to restore even when SetUp skipped
    // before changing it.
    Finder::Kernel m_kernel = Finder::kernel();
};

} // namespace

TEST_P(ParallelSearch, FullSearchInCollectionOrder) {
    // "последняя" occurs only in the last record of each volume that has any, which gives seven
    // hits, one at each volume's end. "СОЛЬ 3" is spread evenly, hitting every number that leaves
    // 3 when divided by 5.
    for (const char* q : {"тмин", "СОЛЬ 3", "мука", "последняя"}) {
        expectSameOnEveryThreadCount([&](FakePlatform& f, const TitleSink& sink) {
            return FullFind(m_app.path(), m_table, cp1251(q), f.platform(), sink);
        });
    }
}

TEST_P(ParallelSearch, PictureSearchInCollectionOrder) {
    expectSameOnEveryThreadCount([&](FakePlatform& f, const TitleSink& sink) {
        return ImageFind(m_app.path(), m_table, cp1251("лук"), f.platform(), sink);
    });
}

TEST_P(ParallelSearch, IngredientSearchInCollectionOrderWithItsProgress) {
    // Lives across the four runs: the single-threaded one fills it, and the later ones are
    // compared with it.
    std::vector<long> progress;
    expectSameOnEveryThreadCount([&](FakePlatform& f, const TitleSink& sink) {
        IngredientSearchHooks hooks;
        // Local to one run, so each run's progress is gathered from the start.
        std::vector<long> seen;
        hooks.progress = [&](long tested) { seen.push_back(tested); };
        auto r = findIng(m_app.path(), m_table, {cp1251("мука"), cp1251("перец")}, f.platform(), sink, hooks);
        if (progress.empty())
            progress = seen;
        EXPECT_EQ(seen, progress);
        return r;
    });
}

// Cancelled after a given number of records, in the middle of a volume and at
// a volume's last record: the titles before it, nothing after.
TEST_P(ParallelSearch, CancelledIngredientSearchStopsAtTheSameRecord) {
    // 1 and 124 are the last records of their volumes, 100 and 400 lie inside one, and 1126 is the
    // last but one of the whole collection.
    for (long cancelAt : {1L, 100L, 124L, 400L, 1126L}) {
        expectSameOnEveryThreadCount([&](FakePlatform& f, const TitleSink& sink) {
            // Declared inside the run, so every thread count starts with the flag down.
            bool abort = false;
            IngredientSearchHooks hooks;
            hooks.abortFlag = &abort;
            // `tested` only grows, so once the flag is raised later calls cannot lower it again.
            hooks.progress = [&](long tested) { abort = tested >= cancelAt; };
            auto r = findIng(m_app.path(), m_table, {cp1251("лук")}, f.platform(), sink, hooks);
            EXPECT_TRUE(r.aborted) << cancelAt;
            return r;
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Kernels, ParallelSearch,
                         ::testing::Values(Finder::Kernel::Scalar, Finder::Kernel::Sse2,
                                           Finder::Kernel::Avx2),
                         [](const ::testing::TestParamInfo<Finder::Kernel>& testInfo) {
                             switch (testInfo.param) {
                             case Finder::Kernel::Scalar:
                                 return std::string("Scalar");
                             case Finder::Kernel::Sse2:
                                 return std::string("Sse2");
                             // Serves Avx2 alone as long as the list above has three kernels. A
                             // fourth would need its own case, because it would otherwise share
                             // this name and gtest rejects duplicate test names.
                             default:
                                 return std::string("Avx2");
                             }
                         });
