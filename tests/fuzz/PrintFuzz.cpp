// The print list over a volume, personal recipes and comments of any bytes:
// the composed text holds every title in order and no line break inside a
// line; the pages cut it into consecutive slices that fit; the export file
// holds exactly the composed lines, and a typed name without a folder stays in
// the application folder.
#include <filesystem>

#include "FuzzSupport.h"
#include "printing/PageSplit.h"
#include "printing/PrintComposer.h"
#include "printing/PrintExport.h"
#include "printing/PrintList.h"
#include "recipes/TitleIndex.h"

using namespace snedar;
using namespace snedar::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = split({reinterpret_cast<const char*>(data), size}, 5);
    reset();
    put("db/base.inf", "v.dat\r\n");
    put("db/v.dat", parts[0]);
    put("userbase.db", parts[1]);
    QuietPlatform quiet;
    const Platform platform = quiet.platform();
    VolumeTable table;
    createindex(appFolder(), table, platform);

    // Titles: those of the index and a few typed ones, each once.
    PrintList list;
    for (const auto& l : referenceLines(slurp("db/base.ndx")))
        if (list.size() < 12 && !l.empty() && l.rfind("##", 0) != 0)
            list.add(l);
    for (const auto& t : referenceLines(parts[2]))
        if (list.size() < 16)
            list.add(t);
    FUZZ_CHECK(!list.add(list.empty() ? std::string("x") : list.titles().front()) || list.size() == 1);
    if (!list.empty()) {
        const std::string& t = list.titles().back();
        if (t.find_first_of(std::string("/\0", 2)) == std::string::npos && t.size() < 100 && t != "." &&
            t != "..")
            put("comment/" + t, parts[3]);
    }

    PrintSources sources{appFolder(), &table, (pick(parts[4]) & 1) != 0, {}};
    const auto composed = composePrint(list.titles(), sources);
    std::size_t at = 0;
    for (const auto& title : list.titles()) {
        while (at < composed.size() && composed[at] != title)
            ++at;
        FUZZ_CHECK(at < composed.size());
        ++at;
    }
    for (const auto& l : composed)
        FUZZ_CHECK(l.find_first_of("\r\n") == std::string::npos);

    // Pages: consecutive, none empty, none over 63 lines or (but for a lone line) over the height.
    const long available = 100 + static_cast<long>(pick(parts[4]) % 2000);
    auto height = [&](std::size_t i) { return static_cast<long>(1 + (composed[i].size() * 7) % 300); };
    const auto pages = splitPages(composed.size(), height, available);
    std::size_t next = 0;
    for (const auto& p : pages) {
        FUZZ_CHECK(p.begin == next && p.end > p.begin && p.end - p.begin <= kLinesPerPage);
        long used = 0;
        for (std::size_t i = p.begin; i < p.end; ++i)
            used += height(i);
        FUZZ_CHECK(used <= available || p.end - p.begin == 1);
        next = p.end;
    }
    FUZZ_CHECK(next == composed.size());

    // The save panel's name: one line, no NUL.
    const std::string_view raw = parts[4].substr(0, 40);
    const std::string typed(raw.substr(0, raw.find_first_of(std::string_view("\0\r\n", 3))));
    const std::string target = exportPath(appFolder(), typed);
    if (typed.find('/') == std::string::npos) {
        FUZZ_CHECK(std::filesystem::path(target).parent_path() == std::filesystem::path(appFolder()));
        const ExportResult r = exportComposed(appFolder(), typed, composed, platform);
        if (r.ok)
            FUZZ_CHECK(slurp(std::filesystem::path(r.path).filename().string()) == crlfJoin(composed));
        else
            FUZZ_CHECK(quiet.messages > 0);
    }
    return 0;
}
