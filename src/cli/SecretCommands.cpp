/*
 * Prints the titles of the cook's secrets, the text of one title, or the titles that contain a
 * text. Each command checks its arguments, gets its lines from the reference code and leaves
 * printing and the exit code to one shared helper.
 */
#include "cli/Cli.h"
#include "reference/Secrets.h"

namespace snedar::cli {
namespace {

// No value means the lines could not be had, an empty vector that there were none; both end in
// kFailed.
int printAll(Context& c, const std::optional<std::vector<std::string>>& lines) {
    if (!lines)
        return kFailed;
    for (const auto& l : *lines)
        c.out(l);
    return lines->empty() ? kFailed : kDone;
}

int secrets(Context& c) {
    if (!c.args.empty())
        return usage("secrets takes no arguments");
    return printAll(c, LoadSecretTitles(c.appFolder, c.platform));
}

int secret(Context& c) {
    if (c.args.size() != 1)
        return usage("secret needs one title");
    return printAll(c, SecretText(c.appFolder, c.args[0], c.platform));
}

int filter(Context& c) {
    if (c.args.size() != 1)
        return usage("filter needs one text");
    auto titles = LoadSecretTitles(c.appFolder, c.platform);
    // The filter needs a real list, so a failed load has to end here before the dereference.
    if (!titles)
        return kFailed;
    return printAll(c, filterSecretTitles(*titles, c.args[0]));
}

const bool registered =
    registerCommand({"secrets", "secrets                 titles of all cook's secrets", secrets}) &&
    registerCommand({"secret", "secret TITLE            text of the secrets titled TITLE", secret}) &&
    registerCommand(
        {"filter", "filter TEXT             secret titles containing TEXT, ignoring case", filter});

} // namespace
} // namespace snedar::cli
