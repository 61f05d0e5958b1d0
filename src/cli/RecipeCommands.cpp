/*
 * Rebuilds the title index, prints recipes by title, and lists the index titles that contain a
 * text. The commands that fetch and list load the volume list first and stop if that fails
 * fatally, while the rebuild passes the context's volumes straight to createindex.
 */
#include <cstdio>
#include <filesystem>

#include "cli/Cli.h"
#include "recipes/RecipeFetch.h"
#include "recipes/TitleIndex.h"

namespace snedar::cli {
namespace {

int reindex(Context& c) {
    if (!c.args.empty())
        return usage("reindex takes no arguments");
    // The rebuild replaces the index only once the new one is complete.
    auto built = createindex(c.appFolder, c.volumes, c.platform);
    if (built.status == LoadStatus::Fatal || built.writeFailed)
        return kFailed;
    std::printf("%ld\n", built.records);
    return kDone;
}

int fetch(Context& c) {
    if (c.args.empty())
        return usage("fetch needs at least one title");
    if (LoadVolumeList(c.appFolder, c.volumes, c.platform) == LoadStatus::Fatal)
        return kFailed;
    // One missing title does not stop the rest, but the failure sticks: with three titles and the
    // second unknown, the first and third are printed and the command still fails.
    int status = kDone;
    for (const auto& title : c.args) {
        auto r = FetchRecipe(c.appFolder, title, c.volumes);
        if (!r.found) {
            c.out("not found");
            status = kFailed;
            continue;
        }
        c.out("volume: " + r.volume);
        c.out("picture1: " + r.picture1);
        c.out("picture2: " + r.picture2);
        c.out("body:");
        for (const auto& l : r.body)
            c.out(l);
        // Closes a found recipe, so a script can see where its body stops; a missing title gives
        // the single line "not found" instead.
        c.out("end");
    }
    return status;
}

int quick(Context& c) {
    if (c.args.size() != 1)
        return usage("quick needs one text");
    if (LoadVolumeList(c.appFolder, c.volumes, c.platform) == LoadStatus::Fatal)
        return kFailed;
    const TitleQuery q = ReceptList(c.appFolder, c.args[0], c.volumes, c.platform);
    // printTitles supplies the exit code as well as the lines.
    return printTitles(c, q);
}

const bool registered =
    registerCommand({"reindex", "reindex                 rebuild the title index", reindex}) &&
    registerCommand({"fetch", "fetch TITLE...          print recipes by title", fetch}) &&
    registerCommand({"quick", "quick TEXT              titles of the index containing TEXT", quick});

} // namespace
} // namespace snedar::cli
