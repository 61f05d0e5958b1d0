#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/AtomicWrite.h"
#include "exchange/ServerList.h"

// The update servers (db/savable.inf) and the ratings servers
// (db/server_r.inf) as "Настройки" edits them. Texts are Windows-1251.
namespace snedar::app {

// The update servers, in order; blank lines are no server.
std::vector<std::string> readUpdateServers(const std::string& appFolder);
// The address without blanks around it and without a trailing "/" (every
// request is address + "/snedup/" + name).
std::string tidyUpdateServer(const std::string& address);
// Why the tidied address cannot be an update server, or nothing.
[[nodiscard]] std::optional<std::string> refusedUpdateServer(const std::string& address);
// Replaces db/savable.inf atomically, under its lock.
[[nodiscard]] WriteResult writeUpdateServers(const std::string& appFolder,
                                             const std::vector<std::string>& servers);

// The ratings servers with their passwords decoded; none when the file is
// missing or empty.
std::vector<RatingServer> readRatingServers(const std::string& appFolder);
RatingServer tidyRatingServer(RatingServer s);
// Why the record cannot be stored, or nothing: the server name is a host or
// host:port (it names the server's own folder too), no field breaks a line,
// the password is made of characters the list's encoding holds.
[[nodiscard]] std::optional<std::string> refusedRatingServer(const RatingServer& s);
// Replaces db/server_r.inf atomically, under its lock, the passwords encoded
// as the exchange reads them.
[[nodiscard]] WriteResult writeRatingServers(const std::string& appFolder,
                                             const std::vector<RatingServer>& servers);

} // namespace snedar::app
