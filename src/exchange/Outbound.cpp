/*
 * Turns the ratings store into files to upload and keeps a local record of what was sent. The
 * store is first written to outbound as whole files, which are then reduced against oldbound,
 * while their full versions travel in the plan's pendingCopies. recordSent writes such a copy to
 * oldbound before the upload, and undoSent restores the earlier one when the upload fails.
 */
#include "exchange/Outbound.h"

#include <filesystem>

#include "common/AtomicWrite.h"
#include "common/Cp1251.h"
#include "common/FileLookup.h"
#include "common/LineReader.h"
#include "common/TextFile.h"
#include "exchange/ExchangeFile.h"
#include "exchange/FolderFiles.h"
#include "userdata/RatingsStore.h"

namespace fs = std::filesystem;

namespace snedar {
namespace {

// A title becomes a file name in outbound only when it is one plain name
// that the file system can hold.
bool usableAsFileName(const std::string& title) {
    // The limit counts UTF-8 bytes, not letters: a title of 130 Cyrillic letters takes 260 bytes
    // and is refused.
    return isSafeFileName(title) && toUtf8(title).size() <= 255;
}

} // namespace

OutboundPlan PrepareOutbound(const std::string& appFolder, const HostFolder& folder, std::time_t now) {
    OutboundPlan plan;
    const std::string date = shortDate(now);
    std::error_code ec;
    // Leftovers go first, so that a title no longer rated is not sent again; this happens even
    // when the store then cannot be opened.
    for (const auto& f : listFolderFiles(folder.outbound()))
        fs::remove(folder.outbound() + "/" + f.utf8, ec);

    LineReader in(userozPath(appFolder));
    if (!in.isOpen())
        return plan;
    std::string line;
    bool more = in.next(line);
    while (more) {
        if (line != "####") {
            more = in.next(line);
            continue;
        }
        std::string title;
        if (!in.next(title))
            break;
        if (!usableAsFileName(title)) {
            // The score line left unread here is passed over by the search for the next "####".
            more = in.next(line);
            continue;
        }
        std::string score;
        if (!in.next(score))
            break;
        // A score that is no number would spoil the server's total for
        // everybody who sends after us.
        if (exchangeInteger(score) &&
            !writeLines(folder.outbound() + "/" + toUtf8(title), {score, "1", date}))
            plan.unwritten.push_back(toUtf8(title));
        more = in.next(line);
    }
    // A read error ends the loop just as the end of the file does; ok stays false then, so a
    // partly read store counts as nothing to send.
    if (in.failed())
        return plan;
    plan.ok = true;
    ReconcileOutbound(folder, plan);
    return plan;
}

void ReconcileOutbound(const HostFolder& folder, OutboundPlan& plan) {
    std::error_code ec;
    for (const auto& f : listFolderFiles(folder.outbound())) {
        const std::string out = folder.outbound() + "/" + f.utf8;
        auto lines = readLines(out);
        if (!lines || lines->empty())
            continue;
        auto oldLines = readLines(folder.oldbound() + "/" + f.utf8);
        auto newScore = exchangeInteger((*lines)[0]);
        auto oldScore = oldLines && !oldLines->empty() ? exchangeInteger((*oldLines)[0]) : std::nullopt;
        // An old copy without a usable score is treated as never sent, so the outbound file stays
        // whole.
        if (!oldScore || !newScore) {
            plan.pendingCopies[f.utf8] = *lines;
            continue;
        }
        const std::int64_t diff = *newScore - *oldScore;
        if (diff == 0) {
            fs::remove(out, ec);
            continue;
        }
        // The full score is kept, since the next difference is taken from it: 3 changed to 5
        // uploads 2, and a later 6 uploads 1.
        plan.pendingCopies[f.utf8] = *lines;
        // A changed rating moves the total and adds no vote: the user has voted already.
        auto changed = *lines;
        changed[0] = std::to_string(diff);
        if (changed.size() > 1)
            changed[1] = "0";
        if (!writeLines(out, changed)) {
            plan.pendingCopies.erase(f.utf8);
            plan.unwritten.push_back(f.utf8);
        }
    }
}

bool recordSent(const HostFolder& folder, const OutboundPlan& plan, const std::string& utf8Name,
                std::optional<std::vector<std::string>>* previous) {
    auto it = plan.pendingCopies.find(utf8Name);
    if (it == plan.pendingCopies.end())
        return true;
    const std::string copy = folder.oldbound() + "/" + utf8Name;
    if (previous) {
        // Left empty, it means there was no older copy, and undoSent then deletes the new one.
        previous->reset();
        if (fileExists(copy)) {
            *previous = readLines(copy);
            if (!*previous)
                return false; // unreadable: it could not be put back
        }
    }
    return atomicWriteLines(copy, it->second).ok;
}

bool undoSent(const HostFolder& folder, const std::string& utf8Name,
              const std::optional<std::vector<std::string>>& previous) {
    const std::string copy = folder.oldbound() + "/" + utf8Name;
    std::error_code ec;
    if (previous) {
        if (atomicWriteLines(copy, *previous).ok)
            return true;
        fs::remove(copy, ec); // recorded as never sent rather than as sent
        return false;
    }
    // remove gives false without an error when the file is already gone, which also counts as
    // undone.
    return fs::remove(copy, ec) || !ec;
}

} // namespace snedar
