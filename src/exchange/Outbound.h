#pragma once

#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "common/Platform.h"
#include "exchange/ServerFolder.h"

namespace snedar {

// What a sending is to send. The oldbound copies are written only once the
// server has taken a file, so a sending that fails sends the rating again
// next time instead of losing it.
struct OutboundPlan {
    bool ok = false; // false: nothing to send (the ratings store cannot be read)
    // Per outbound file (UTF-8 name): the full file as prepared, to become
    // its oldbound copy after a successful upload.
    std::map<std::string, std::vector<std::string>> pendingCopies;
};

// Rebuilds outbound from the ratings store: one file per rated title (score,
// "1", the date of now), then compares it with oldbound.
OutboundPlan PrepareOutbound(const std::string& appFolder, const HostFolder& folder, std::time_t now);

// Leaves in outbound only what differs from what was sent before: a recipe
// never sent stays whole, a changed score becomes its difference, an
// unchanged one is removed.
void ReconcileOutbound(const HostFolder& folder, OutboundPlan& plan);

// After the server took name: its prepared file becomes the oldbound copy.
bool recordSent(const HostFolder& folder, const OutboundPlan& plan, const std::string& utf8Name);

} // namespace snedar
