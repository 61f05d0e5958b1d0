#pragma once

#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/Platform.h"
#include "exchange/ServerFolder.h"

namespace snedar {

// What a sending is to send. An oldbound copy counts only once the server
// has taken its file: an upload that fails puts the older copy back, so the
// rating is sent again next time instead of being lost.
struct OutboundPlan {
    bool ok = false; // false: nothing to send (the ratings store cannot be read)
    // Per outbound file (UTF-8 name): the full file as prepared, to become
    // its oldbound copy when it is sent.
    std::map<std::string, std::vector<std::string>> pendingCopies;
    // Ratings whose outbound file could not be written (UTF-8 names): not sent
    // this time, and never sent in part. A full file left where its
    // difference belongs would count the score twice on the server.
    std::vector<std::string> unwritten;
};

// Rebuilds outbound from the ratings store: one file per rated title (score,
// "1", the date of now), then compares it with oldbound.
OutboundPlan PrepareOutbound(const std::string& appFolder, const HostFolder& folder, std::time_t now);

// Leaves in outbound only what differs from what was sent before: a recipe
// never sent stays whole, a changed score becomes its difference, an
// unchanged one is removed.
void ReconcileOutbound(const HostFolder& folder, OutboundPlan& plan);

// Before name is uploaded: its prepared file becomes the oldbound copy. The
// copy it replaces (none when the recipe was never sent) goes to previous,
// for undoSent when the upload fails.
[[nodiscard]] bool recordSent(const HostFolder& folder, const OutboundPlan& plan, const std::string& utf8Name,
                              std::optional<std::vector<std::string>>* previous = nullptr);
// Puts back the oldbound copy recordSent replaced. When it cannot be put back,
// the copy goes, so that the rating is sent again next time; false then.
[[nodiscard]] bool undoSent(const HostFolder& folder, const std::string& utf8Name,
                            const std::optional<std::vector<std::string>>& previous);

} // namespace snedar
