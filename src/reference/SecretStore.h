#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/GroupFile.h"
#include "common/Platform.h"

namespace snedar {

// db/secret.db of the application folder.
std::string secretFilePath(const std::string& appFolder);

// The cook's secrets as groups (key line = the secret's title), read afresh;
// nothing when the file cannot be opened or read. A "####" that is the last
// line of the file opens no secret and is left out.
[[nodiscard]] std::optional<GroupFile> loadSecrets(const std::string& appFolder);

// The secrets whose title contains text (case-sensitive), in file order.
// An empty text is contained in no title.
std::vector<Group> secretsWithTitleContaining(const GroupFile& secrets, const std::string& text);

// What the secret viewer shows for a link text: each matching secret's title
// line followed by its text lines, one secret after the other, nothing between.
std::vector<std::string> secretViewerLines(const GroupFile& secrets, const std::string& linkText);

// What a click on a link of a recipe text leads to.
struct LinkTarget {
    enum Kind { Address, Secrets, Unreadable } kind = Secrets;
    std::vector<std::string> lines; // the viewer's text for Secrets
    std::string address;            // what the desktop opens for Address
};

// True when the upper-cased link text contains "HTTP://": the link is opened by the desktop.
bool isWebLink(const std::string& linkText);

// The address a web link opens: the link text from its "http://" on, without
// trailing blanks, so that whatever stands before it can never make the
// desktop open a local file or another kind of address.
std::string webAddressOf(const std::string& linkText);

// A web link opens its address; any other link shows the secrets whose
// title contains it (Unreadable when db/secret.db cannot be read).
LinkTarget followLink(const std::string& appFolder, const std::string& linkText);

// The file layer's input/output error report for an unreadable secret file:
// "Ошибка ввода-вывода" and the file's path on a second line.
void reportSecretFileError(const std::string& appFolder, const Platform& platform);

} // namespace snedar
