/*
 * Takes three folders and an optional flag from the command line, has publishUpdate build the
 * update, and prints the block and the counts it reports.
 */
#include <cstdio>

#include "cli/Cli.h"
#include "common/Cp1251.h"
#include "update/Publish.h"

namespace snedar::cli {
namespace {

int publish(Context& c) {
    update::PublishOptions options;
    std::vector<std::string> folders;
    for (const auto& a : c.rawArgs) {
        if (a == "--arj") {
            options.arj = true;
        } else if (!a.empty() && a[0] == '-') {
            // Any other argument with a leading dash is refused, so a folder named "-new" has to
            // be given as "./-new".
            usageError("unexpected argument: " + a);
            return kUsage;
        } else {
            folders.push_back(a);
        }
    }
    if (folders.size() != 3)
        return usage("publish needs OLD NEW OUT");
    const auto r = update::publishUpdate(folders[0], folders[1], folders[2], options);
    // Messages are shown before the result is tested, so those of a failed run appear too.
    for (const auto& m : r.messages)
        c.platform.message(m);
    if (!r.ok)
        return kFailed;
    c.out(r.block);
    // The output takes Windows-1251, so the literals are converted; digits are the same in both
    // encodings.
    c.out(cp1251("томов добавлено: ") + std::to_string(r.volumesAdded) + cp1251(", файлов заменено: ") +
          std::to_string(r.filesReplaced) + cp1251(", удалено: ") + std::to_string(r.filesDeleted) +
          cp1251(", строк каталога: ") + std::to_string(r.catalogLines));
    return kDone;
}

const bool registered = registerCommand(
    {"publish", "publish [--arj] OLD NEW OUT  write into OUT the update that turns collection OLD into NEW",
     publish});

} // namespace
} // namespace snedar::cli
