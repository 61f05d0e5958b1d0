// Every title of a generated collection fetched through the title positions
// gives what the scans give: the same record, the same volume left current.
//   recipes_generated_index_check APPDIR
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/LineReader.h"
#include "recipes/RecipeFetch.h"
#include "recipes/TitleIndex.h"
#include "recipes/TitlePositions.h"
#include "support/FakePlatform.h"

using namespace snedar;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s APPDIR\n", argv[0]);
        return 2;
    }
    const std::string fast = argv[1];
    const std::string slow = fast + "-scans";
    snedar::test::FakePlatform fake;
    VolumeTable a, b;
    if (createindex(fast, a, fake.platform()).writeFailed)
        return 1;
    std::filesystem::remove_all(slow);
    std::filesystem::copy(fast, slow, std::filesystem::copy_options::recursive);
    std::filesystem::remove(slow + "/db/base.ndp");
    std::vector<std::string> titles;
    LineReader in(fast + "/db/base.ndx");
    for (std::string line; in.next(line);)
        if (line.rfind("##", 0) != 0)
            titles.push_back(line);
    long placed = 0, differ = 0;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        // Every title, and a part of every 50th (no equal title: the first containing one).
        std::vector<std::string> asks{titles[i]};
        if (i % 50 == 0 && titles[i].size() > 4)
            asks.push_back(titles[i].substr(1, titles[i].size() - 3));
        for (const std::string& t : asks) {
            placed += lookUpTitlePlace(fast, trimTrailingBlanks(t)).has_value();
            const FetchedRecipe x = FetchRecipe(fast, t, a);
            const FetchedRecipe y = FetchRecipe(slow, t, b);
            if (x.found != y.found || x.volume != y.volume || x.picture1 != y.picture1 ||
                x.picture2 != y.picture2 || x.body != y.body || a.current() != b.current()) {
                if (++differ <= 5)
                    std::fprintf(stderr, "differs: title %zu\n", i);
            }
        }
    }
    std::filesystem::remove_all(slow);
    // The quick search's list as ReceptList gives it, for fragments of many titles.
    TitleList list;
    long queries = 0, listsDiffer = 0;
    if (list.refresh(fast, a, fake.platform()) != LoadStatus::Ok)
        return 1;
    for (std::size_t i = 0; i < titles.size(); i += 37) {
        for (std::size_t len : {2, 3, 5}) {
            if (titles[i].size() < len + 1)
                continue;
            const std::string q = titles[i].substr(titles[i].size() / 3, len);
            const TitleQuery want = ReceptList(fast, q, a, fake.platform());
            std::vector<std::string> got;
            for (int r : list.matching(q).value_or(std::vector<int>{}))
                got.emplace_back(list.title(r));
            ++queries;
            listsDiffer += !want.titles || got != *want.titles;
        }
    }
    std::printf("quick lists: %ld queries, differing: %ld\n", queries, listsDiffer);
    if (listsDiffer != 0)
        return 1;
    std::printf("titles: %zu, answered by positions: %ld, differing: %ld\n", titles.size(), placed, differ);
    // Nearly every title has its place (the generator's titles are unique).
    return differ == 0 && !titles.empty() && placed >= static_cast<long>(titles.size()) * 9 / 10 ? 0 : 1;
}
