/*
 * Reads recipes from files and addresses into one batch, commits that batch to the user database,
 * and exports named recipes to a JSON file. While the sources are read, a sink collects the
 * recipes and reports skipped items on stderr. Titles go out only after the commit, because its
 * outcome tells which recipes were stored. One tally runs from the sink through the commit to the
 * closing summary and decides the exit code of an import. Both commands register themselves during
 * static initialisation.
 */
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "app/Proxy.h"
#include "cli/Cli.h"
#include "common/Cp1251.h"
#include "import/ImportSource.h"
#include "import/ImportStore.h"
#include "import/RecipeJson.h"
#include "update/CurlHttpClient.h"
#include "update/SleepLoop.h"

namespace snedar::cli {
namespace {

using namespace snedar::import;

void say(const std::string& utf8) {
    std::fprintf(stderr, "%s\n", utf8.c_str());
}

// Every recipe is kept for the one write at the end; what is skipped is told at once.
class CollectingSink : public ImportSink {
public:
    void recipe(ReadyRecipe&& r) override { recipes.add(std::move(r)); }
    void skipped(const std::string& subject, const std::string& why, bool wholeSource) override {
        say(noteLine(subject, why));
        // A source that failed as a whole and a single bad record are counted apart, since the
        // summary is built from the tally.
        ++(wholeSource ? tally.badSources : tally.badRecords);
    }
    ImportBatch recipes{true};
    ImportTally tally;
};

// An empty result means the port was rejected and the message already shown; a default-built proxy
// means none is in use.
std::optional<update::HttpProxy> proxyOf(Context& c) {
    app::ProxySettings p;
    (void)app::readProxyFile(c.appFolder, p); // without proxy.inf there is no proxy
    update::HttpProxy proxy;
    if (!p.use)
        return proxy;
    char* end = nullptr;
    const long port = std::strtol(p.port.c_str(), &end, 10);
    // The whole text must be a number from 1 to 65535: "8080x" leaves end on the x, and "70000" is
    // out of range.
    if (p.port.empty() || *end != '\0' || port <= 0 || port > 65535) {
        c.platform.message("'" + p.port + cp1251("' не является целым числом"));
        return std::nullopt;
    }
    proxy.host = p.host;
    proxy.port = static_cast<int>(port);
    return proxy;
}

int importCommand(Context& c) {
    CommitOptions options;
    std::vector<std::string> sources;
    // Flags may stand anywhere among the sources; an unknown one ends the command before any
    // source is read.
    for (const auto& a : c.rawArgs) {
        if (a == "--rename")
            options.rename = true;
        else if (a == "--dry-run")
            options.dryRun = true;
        else if (a.starts_with("--")) {
            usageError("unexpected argument: " + a);
            return kUsage;
        } else
            sources.push_back(a);
    }
    if (sources.empty())
        return usage("import needs at least one file or address");
    // A line for every recipe with replaced letters: written in blocks, not one by one.
    static char errBuffer[1 << 16];
    // The buffer is static because stderr goes on using it after this function has returned.
    std::setvbuf(stderr, errBuffer, _IOFBF, sizeof errBuffer);
    CollectingSink sink;
    update::SleepLoop loop;
    // Built at the first address and reused for later ones, so an import of files alone neither
    // reads the proxy settings nor fails on a bad port.
    std::unique_ptr<update::CurlHttpClient> http;
    FetchOptions fetch;
    for (const auto& s : sources) {
        if (isAddress(s) && !http) {
            auto proxy = proxyOf(c);
            if (!proxy)
                return kFailed;
            http = std::make_unique<update::CurlHttpClient>(loop);
            http->setStallSeconds(30);
            fetch.http = http.get();
            fetch.proxy = *proxy;
        }
        readSource(s, sink, fetch);
    }
    auto outcome = commitImport(c.appFolder, sink.recipes, collectionTitles(c.appFolder), options);
    ImportTally& tally = sink.tally;
    // The outcome lists positions in sink.recipes, so the batch must keep its order between the
    // commit and these loops.
    for (std::size_t i : outcome.duplicates) {
        say(noteLine(sink.recipes[i].origin, "«" + toUtf8(sink.recipes[i].title) + "» уже есть"));
        ++tally.duplicates;
    }
    if (outcome.status == CommitStatus::ReadFailed || outcome.status == CommitStatus::WriteFailed) {
        c.platform.message(cp1251("Ошибка записи в файл базы данных " + c.appFolder + "/userbase.db"));
        // The failure is only recorded here, so the summary is still printed.
        tally.writeFailed = true;
    }
    for (std::size_t i : outcome.stored) {
        ReadyRecipe& r = sink.recipes[i];
        if (const std::string line = replacementLine(r); !line.empty())
            say(line);
        c.out(r.title);
        if (options.dryRun) {
            // A dry run prints the recipe's lines below its title and ends them with an empty
            // line.
            ReadyRecipe shown{{}, {}, {}, {}};
            if (!sink.recipes.appendText(i, shown.text))
                return kFailed;
            for (const auto& l : shown.lines())
                c.out(l);
            c.out({});
        }
        ++tally.imported;
    }
    say(summaryText(tally));
    return tally.allImported() ? kDone : kFailed;
}

int exportJson(Context& c) {
    if (c.args.size() < 2)
        return usage("export-json needs a file and at least one title");
    // The path is taken as typed, while the titles come from the converted arguments and need
    // toUtf8 before they go to stderr.
    const std::string path = c.rawArgs[0];
    const std::vector<std::string> titles(c.args.begin() + 1, c.args.end());
    if (LoadVolumeList(c.appFolder, c.volumes, c.platform) == LoadStatus::Fatal)
        return kFailed;
    auto outcome = exportRecipes(c.appFolder, c.volumes, titles, path);
    for (const auto& t : outcome.missing)
        say("«" + toUtf8(t) + "»: рецепт не найден");
    if (outcome.writeFailed) {
        say(path + ": файл не записан");
        return kFailed;
    }
    // A title that was not found makes the command fail even when the file was written.
    return outcome.missing.empty() ? kDone : kFailed;
}

const bool registered =
    registerCommand({"import", "import [--rename] [--dry-run] FILE|ADDRESS...", importCommand}) &&
    registerCommand({"export-json", "export-json FILE TITLE...", exportJson});

} // namespace
} // namespace snedar::cli
