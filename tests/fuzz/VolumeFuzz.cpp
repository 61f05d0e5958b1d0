// A recipe volume of any bytes: the title index, the fetch, the composed
// recipe and every search over it agree on what a record is.
#include <set>

#include "FuzzSupport.h"
#include "common/UpperCase.h"
#include "recipes/RecipeComposer.h"
#include "recipes/RecipeFetch.h"
#include "recipes/RecordMarkers.h"
#include "recipes/TitleIndex.h"
#include "search/DictionarySearch.h"
#include "search/FullTextSearch.h"
#include "search/IngredientSearch.h"

using namespace snedar;
using namespace snedar::fuzz;

// Part 0 is the volume, part 1 the query cut to 64 bytes, part 2 db/svas.db and part 3
// db/ingr.lst. createindex has to run first: the titles it writes to db/base.ndx are what the
// later fetches and searches are held to.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = split({reinterpret_cast<const char*>(data), size}, 4);
    const std::string query(parts[1].substr(0, 64));
    reset();
    put("db/base.inf", "v.dat\r\n");
    put("db/v.dat", parts[0]);
    // An empty part writes no file here, rather than an empty one.
    if (!parts[2].empty())
        put("db/svas.db", parts[2]);
    if (!parts[3].empty())
        put("db/ingr.lst", parts[3]);

    QuietPlatform quiet;
    const Platform platform = quiet.platform();
    VolumeTable table;
    const IndexBuild built = createindex(appFolder(), table, platform);
    FUZZ_CHECK(built.status == LoadStatus::Ok);
    const auto index = referenceLines(slurp("db/base.ndx"));
    FUZZ_CHECK(!index.empty() && index[0] == "##v.dat");
    // After the volume's own line the index holds one line a record: three records make four
    // lines, and db/element.inf then reads "3" and a line break.
    FUZZ_CHECK(static_cast<long>(index.size()) - 1 == built.records);
    FUZZ_CHECK(slurp("db/element.inf") == std::to_string(built.records) + "\r\n");
    // Equal titles collapse in the set, so it answers membership while the counts below are held
    // to built.records.
    const std::set<std::string> titles(index.begin() + 1, index.end());

    // Every indexed title can be fetched, and a body stops before its stop line.
    int fetched = 0;
    // Blank titles are passed over without counting, and the cap of 24 fetches bounds the work one
    // input can cause.
    for (std::size_t i = 1; i < index.size() && fetched < 24; ++i) {
        if (trimTrailingBlanks(index[i]).empty())
            continue;
        ++fetched;
        const FetchedRecipe r = FetchRecipe(appFolder(), index[i], table);
        FUZZ_CHECK(r.found);
        for (const auto& line : r.body)
            FUZZ_CHECK(line != kStopMarker);
        const ComposedRecipe c = composeRecipe(appFolder(), index[i], table, true);
        FUZZ_CHECK(c.fetched.found && c.buffer.size() >= r.body.size());
        // ReceptList gives no list for a query under two bytes and lists no line that begins with
        // '#', as the quick search below checks, so such titles cannot be expected to find
        // themselves.
        if (index[i].size() >= 2 && index[i][0] != '#') {
            const TitleQuery q = ReceptList(appFolder(), index[i], table, platform);
            FUZZ_CHECK(q.status == LoadStatus::Ok && q.titles);
            FUZZ_CHECK(std::find(q.titles->begin(), q.titles->end(), index[i]) != q.titles->end());
        }
    }

    // The searches list titles of records, and only those.
    const Finder q(query, Finder::Mode::IgnoreCase);
    auto listed = [&](const std::string& t) { FUZZ_CHECK(titles.count(t) == 1); };
    SearchResult full = FullFind(appFolder(), table, query, platform, listed);
    FUZZ_CHECK(!full.readError && full.found <= built.records);
    SearchResult pics = ImageFind(appFolder(), table, query, platform, listed);
    FUZZ_CHECK(!pics.readError && pics.found <= built.records);
    // Up to three non-empty names from the list are searched together; without any, the query
    // stands in, and if that is empty too, findIng gets an empty choice.
    std::vector<std::string> chosen;
    for (const auto& n : loadIngredientList(appFolder()))
        if (chosen.size() < 3 && !n.empty())
            chosen.push_back(n);
    if (chosen.empty() && !query.empty())
        chosen.push_back(query);
    SearchResult ing = findIng(appFolder(), table, chosen, platform, listed);
    FUZZ_CHECK(!ing.readError && ing.found <= built.records);

    const TitleQuery quick = ReceptList(appFolder(), query, table, platform);
    FUZZ_CHECK(quick.status == LoadStatus::Ok && quick.titles.has_value() == (query.size() >= 2));
    if (quick.titles)
        for (const auto& l : *quick.titles)
            FUZZ_CHECK(!l.empty() && l[0] != '#' && q.in(l));
    // Whether the word search returns a list is left open; a list it does return must hold the
    // query in each line, ignoring case.
    const TitleQuery word = ReceptListWord(appFolder(), query, table, platform);
    FUZZ_CHECK(word.status == LoadStatus::Ok);
    if (word.titles)
        for (const auto& l : *word.titles)
            FUZZ_CHECK(q.in(l));
    return 0;
}
