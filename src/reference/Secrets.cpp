/*
 * Serves the cook's secrets as a title list, as the text under one title, as a filtered list and
 * as a random pick. Apart from the filter, which works on titles already loaded, each function
 * loads the secrets itself and keeps nothing between calls. Listing and text lookup report a
 * failed load through the platform; the random pick stays silent.
 */
#include "reference/Secrets.h"

#include <algorithm>

#include "common/UpperCase.h"
#include "reference/SecretStore.h"

namespace snedar {
namespace {

std::optional<GroupFile> loadSecretsOrTell(const std::string& appFolder, const Platform& platform) {
    auto secrets = loadSecrets(appFolder);
    if (!secrets)
        reportSecretFileError(appFolder, platform);
    return secrets;
}

} // namespace

std::optional<std::vector<std::string>> LoadSecretTitles(const std::string& appFolder,
                                                         const Platform& platform) {
    auto secrets = loadSecretsOrTell(appFolder, platform);
    if (!secrets)
        return std::nullopt;
    std::vector<std::string> titles;
    for (const Group& g : secrets->groups)
        titles.push_back(g.key);
    return titles;
}

std::optional<std::vector<std::string>> SecretText(const std::string& appFolder, const std::string& title,
                                                   const Platform& platform) {
    auto secrets = loadSecretsOrTell(appFolder, platform);
    if (!secrets)
        return std::nullopt;
    // A title that matches nothing gives an empty list, which differs from the nullopt of a failed
    // load.
    std::vector<std::string> lines;
    for (const Group& g : secrets->groups) {
        if (g.key == title)
            lines.insert(lines.end(), g.lines.begin(), g.lines.end());
    }
    return lines;
}

std::vector<std::string> filterSecretTitles(const std::vector<std::string>& titles,
                                            const std::string& filter) {
    std::vector<std::string> out;
    if (filter.empty())
        return out;
    const std::string upper = ansiUpper(filter);
    for (const std::string& t : titles) {
        if (containsIgnoreCase(t, upper))
            out.push_back(t);
    }
    return out;
}

std::optional<Group> PickRandomSecret(const std::string& appFolder, int bound, const Platform& platform) {
    auto secrets = loadSecrets(appFolder);
    // A bound below 2 leaves no record to draw, as the highest one is bound - 1.
    if (!secrets || secrets->groups.empty() || bound < 2 || !platform.random)
        return std::nullopt;
    if (platform.clock)
        platform.random->randomize(platform.clock->timeOfDayMs());
    // The cap keeps the count within int before the cast.
    const int records = static_cast<int>(std::min<std::size_t>(secrets->groups.size(), 1u << 30));
    // With bound 20 and 5 records the limit is 5, so n runs from 1 to 5 and the index from 0 to 4;
    // with 500 records the limit is 19.
    const int limit = std::min(bound - 1, records);
    const int n = 1 + platform.random->random(limit);
    return secrets->groups[static_cast<std::size_t>(n - 1)];
}

} // namespace snedar
