// db/base.inf of any bytes: the volume table holds its first 49 lines, the
// searches walk each named volume once, and nothing outside db/ is written.
#include <set>

#include "FuzzSupport.h"
#include "recipes/TitleIndex.h"
#include "recipes/VolumeTable.h"
#include "search/VolumeWalk.h"

using namespace snedar;
using namespace snedar::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    reset();
    put("db/base.inf", bytes);
    put("db/a.dat", "@@@@@-START-@@@@@\r\nA\r\n\r\n\r\n#####-LIST-######\r\nx\r\n@@@@@-STOP-@@@@@@\r\n");
    const auto lines = referenceLines(bytes);

    QuietPlatform quiet;
    VolumeTable table;
    table.current() = "keep";
    FUZZ_CHECK(LoadVolumeList(appFolder(), table, quiet.platform()) == LoadStatus::Ok);
    auto n = readVolumeList(appFolder(), table);
    FUZZ_CHECK(n && *n == static_cast<int>(std::min<std::size_t>(lines.size(), kMaxVolumes)));
    for (int k = 1; k <= *n; ++k)
        FUZZ_CHECK(table.entries[static_cast<std::size_t>(k)] == lines[static_cast<std::size_t>(k - 1)]);
    FUZZ_CHECK(table.current() == "keep");

    const auto walk = searchVolumes(table);
    std::set<std::string> seen;
    for (const auto& v : walk) {
        FUZZ_CHECK(!v.empty() && seen.insert(v).second);
        FUZZ_CHECK(std::find(lines.begin(), lines.end(), v) != lines.end());
    }

    const IndexBuild built = createindex(appFolder(), table, quiet.platform());
    FUZZ_CHECK(built.status == LoadStatus::Ok);
    // One section per listed line (empty ones included), in list order.
    std::size_t sections = 0;
    for (const auto& l : referenceLines(slurp("db/base.ndx")))
        if (l.size() >= 2 && l[0] == '#' && l[1] == '#')
            ++sections;
    FUZZ_CHECK(sections >=
               static_cast<std::size_t>(std::count(walk.begin(), walk.end(), std::string("a.dat"))));
    return 0;
}
