#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/GroupFile.h"
#include "common/Platform.h"

namespace snedar {

// The titles of all cook's secrets in file order; the file layer's error is
// reported and nothing returned when db/secret.db cannot be read.
[[nodiscard]] std::optional<std::vector<std::string>> LoadSecretTitles(const std::string& appFolder,
                                                                       const Platform& platform);

// The text lines of every secret whose title equals title exactly, one after
// the other in file order; reported like LoadSecretTitles on failure.
[[nodiscard]] std::optional<std::vector<std::string>>
SecretText(const std::string& appFolder, const std::string& title, const Platform& platform);

// The secrets page's filtered list: the titles whose capitals contain the
// capitals of filter, in order; an empty filter gives an empty list.
std::vector<std::string> filterSecretTitles(const std::vector<std::string>& titles,
                                            const std::string& filter);

// A random secret for the wait window (bound 100) and the startup window
// (bound 20): record n, drawn uniformly from 1 to bound - 1 after reseeding
// from the clock, but never past the file's last record, so that a short file
// still shows a tip every time. Nothing when the file has no record or cannot
// be read, without a message.
[[nodiscard]] std::optional<Group> PickRandomSecret(const std::string& appFolder, int bound,
                                                    const Platform& platform);

inline constexpr int kWaitWindowSecretBound = 100;
inline constexpr int kStartupSecretBound = 20;

} // namespace snedar
