// The update's files of any bytes. A script applied from a local folder
// changes nothing outside db/ but lastup.upg, creates in db/ only files of
// the names it fetched (and the locks beside shared files), keeps what base.inf and base.lst held before its
// appends, and records each block once, by a name the script holds. The
// server list reads back line for line; a page address is http or https.
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "FuzzSupport.h"
#include "common/FileLookup.h"
#include "update/UpdateSession.h"

using namespace snedar;
using namespace snedar::fuzz;
namespace fs = std::filesystem;

namespace {

class NoTimer : public update::TickTimer {
public:
    void start(int, std::function<void()>) override {}
    void stop() override {}
};

class NoHttp : public update::HttpClient {
public:
    update::HttpReply get(const update::HttpRequest&, update::HttpEvents*) override {
        FUZZ_CHECK(!"a local update asks no server");
        return {};
    }
    void abort() override {}
    bool busy() const override { return false; }
};

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Every file of the folder by its path inside it, with its bytes.
std::map<std::string, std::string> snapshot() {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(appFolder()))
        if (e.is_regular_file())
            files[fs::relative(e.path(), appFolder()).string()] =
                slurp(fs::relative(e.path(), appFolder()).string());
    return files;
}

bool startsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = split({reinterpret_cast<const char*>(data), size}, 5);

    reset();
    fs::create_directories(path("local"));
    put("local/index.db", parts[0]);
    put("local/a.dba", parts[1]);
    put("local/b.lst", parts[2]);
    put("db/base.inf", "vol1.dat\r\n");
    put("db/base.lst", "vol1.dat\r\nБорщ\r\n");
    put("db/keep.dat", "kept");
    const auto before = snapshot();

    QuietPlatform quiet;
    NoTimer timer;
    NoHttp http;
    update::UpdateView view;
    update::UpdateSession session(appFolder(), quiet.platform(), http, timer, view);
    session.localUpdate = true;
    session.localFolder = path("local");
    session.localPauseMs = 0;
    const bool done = session.start();
    const auto after = snapshot();

    std::set<std::string> fetched{"a.dba", "b.lst", "index.db"};
    for (const auto& [name, bytes] : after) {
        auto old = before.find(name);
        if (!startsWith(name, "db/")) {
            FUZZ_CHECK(name == "lastup.upg" || (old != before.end() && old->second == bytes));
            continue;
        }
        const std::string file = name.substr(3);
        FUZZ_CHECK(file.find('/') == std::string::npos && isSafeFileName(file));
        if (old == before.end())
            FUZZ_CHECK(fetched.count(lower(file)) || file == "upgrade.inf" || file == "upgrade.run" ||
                       (file.size() > 5 && file.compare(file.size() - 5, 5, ".lock") == 0));
    }
    for (const auto& [name, bytes] : before) {
        if (!startsWith(name, "db/"))
            FUZZ_CHECK(after.count(name));
    }
    for (const char* appended : {"db/base.inf", "db/base.lst"}) {
        auto a = after.find(appended);
        if (a != after.end())
            FUZZ_CHECK(startsWith(a->second, before.at(appended)));
    }
    const auto script = referenceLines(parts[0]);
    const auto recorded = referenceLines(after.count("db/upgrade.inf") ? after.at("db/upgrade.inf") : "");
    std::set<std::string> seen;
    for (const auto& block : recorded) {
        FUZZ_CHECK(seen.insert(block).second);
        FUZZ_CHECK(block != "#end" && block.find('#') != std::string::npos);
        FUZZ_CHECK(std::find(script.begin(), script.end(), block) != script.end());
    }
    if (done)
        FUZZ_CHECK(after.count("lastup.upg"));

    // db/savable.inf, a line each; db/pages.inf, three addresses.
    reset();
    put("db/savable.inf", parts[3]);
    const auto servers = update::loadServerList(appFolder());
    FUZZ_CHECK(servers && *servers == referenceLines(parts[3]));
    put("db/pages.inf", parts[4]);
    const update::UpdatePages pages = update::loadUpdatePages(appFolder());
    for (const std::string* page : {&pages.news, &pages.home, &pages.maker})
        FUZZ_CHECK(page->empty() || startsWith(*page, "http://") || startsWith(*page, "https://"));
    return 0;
}
