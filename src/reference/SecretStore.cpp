/*
 * Loads the secrets file and works out where a clicked link leads. A link with a web prefix
 * becomes an address without the file being read; any other text is matched against the titles,
 * and the matching groups are flattened into lines for the viewer.
 */
#include "reference/SecretStore.h"

#include <algorithm>

#include "common/Cp1251.h"
#include "common/UpperCase.h"

namespace snedar {

std::string secretFilePath(const std::string& appFolder) {
    return appFolder + "/db/secret.db";
}

std::optional<GroupFile> loadSecrets(const std::string& appFolder) {
    auto file = GroupFile::load(secretFilePath(appFolder));
    if (!file)
        return std::nullopt;
    auto& groups = file->groups;
    // From here on each group left has a key, which callers use without checking.
    groups.erase(std::remove_if(groups.begin(), groups.end(), [](const Group& g) { return !g.hasKey; }),
                 groups.end());
    return file;
}

std::vector<Group> secretsWithTitleContaining(const GroupFile& secrets, const std::string& text) {
    std::vector<Group> out;
    // find reports an empty text at position 0 of any title, so without this test an empty link
    // would bring up every secret.
    if (text.empty())
        return out;
    for (const auto& g : secrets.groups)
        if (g.hasKey && g.key.find(text) != std::string::npos)
            out.push_back(g);
    return out;
}

std::vector<std::string> secretViewerLines(const GroupFile& secrets, const std::string& linkText) {
    std::vector<std::string> out;
    for (const auto& g : secretsWithTitleContaining(secrets, linkText)) {
        out.push_back(g.key);
        out.insert(out.end(), g.lines.begin(), g.lines.end());
    }
    return out;
}

bool isWebLink(const std::string& linkText) {
    return ansiUpper(linkText).find("HTTP://") != std::string::npos;
}

std::string webAddressOf(const std::string& linkText) {
    const auto at = ansiUpper(linkText).find("HTTP://");
    if (at == std::string::npos)
        return {};
    // This position comes from the upper-cased copy, so ansiUpper has to keep the length of the
    // text.
    std::string address = linkText.substr(at);
    while (!address.empty() && (address.back() == ' ' || address.back() == '\t'))
        address.pop_back();
    return address;
}

LinkTarget followLink(const std::string& appFolder, const std::string& linkText) {
    LinkTarget target;
    if (isWebLink(linkText)) {
        target.kind = LinkTarget::Address;
        target.address = webAddressOf(linkText);
        return target;
    }
    auto secrets = loadSecrets(appFolder);
    if (!secrets) {
        target.kind = LinkTarget::Unreadable;
        return target;
    }
    // No match leaves lines empty with kind still Secrets, which callers can tell from Unreadable.
    target.lines = secretViewerLines(*secrets, linkText);
    return target;
}

void reportSecretFileError(const std::string& appFolder, const Platform& platform) {
    static const std::string kText = cp1251("Ошибка ввода-вывода");
    platform.message(kText + "\r\n" + cp1251(secretFilePath(appFolder)));
}

} // namespace snedar
