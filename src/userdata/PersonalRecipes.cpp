/*
 * Keeps the user's own recipes as records of userbase.db. Nothing is cached: a lookup loads and
 * parses the whole file, and a change goes to rewriteUserGroupFileReporting, which replaces the
 * file and shows a message on failure. The saving functions do not run checkPersonalEdit, so the
 * caller has to do that before them.
 */
#include "userdata/PersonalRecipes.h"

#include "common/Cp1251.h"
#include "userdata/UserGroupFile.h"

namespace snedar {
namespace {

const std::string& writeErrorText() {
    static const std::string kText = cp1251("Ошибка записи в файл базы данных ");
    return kText;
}

// Splitting here makes the record hold the same lines that a later load gives back.
UserRecord recordOf(const PersonalEdit& edit) {
    return {edit.title, splitLineBreaks(edit.lines)};
}

// Removes the titles and appends the record, all in one replacement of the file.
bool rewrite(const std::string& appFolder, const std::vector<std::string>& removed, const UserRecord* added,
             const Platform& platform) {
    // The false makes a missing file a failure, and a failure here shows the input-output error
    // text, not writeErrorText().
    return rewriteUserGroupFileReporting(userbasePath(appFolder), removed, added, false, writeErrorText(),
                                         platform);
}

} // namespace

std::string userbasePath(const std::string& appFolder) {
    return appFolder + "/userbase.db";
}

std::vector<std::string> LoadPersonalList(const std::string& appFolder) {
    std::vector<std::string> titles;
    auto loaded = loadUserGroupFile(userbasePath(appFolder));
    if (loaded.status != ReadStatus::Ok)
        return titles;
    for (const auto& r : loaded.file.records)
        titles.push_back(r.title);
    return titles;
}

std::optional<std::vector<std::string>> Outrecept(const std::string& appFolder, const std::string& title) {
    auto loaded = loadUserGroupFile(userbasePath(appFolder));
    if (loaded.status != ReadStatus::Ok)
        return std::nullopt;
    const UserRecord* r = loaded.file.find(title);
    if (!r)
        return std::nullopt;
    return r->lines;
}

bool checkPersonalEdit(const PersonalEdit& edit, const Platform& platform) {
    return checkUserRecord(edit.title, edit.lines, platform);
}

bool MyAdd(const std::string& appFolder, const PersonalEdit& edit, const Platform& platform) {
    // Appending in place could leave half a record behind a crash; the whole
    // file is written anew instead. An existing file that cannot be read is
    // never replaced by one holding only the new record.
    const UserRecord r = recordOf(edit);
    // The true lets a missing file count as empty, so the first recipe creates it. No title is
    // removed, so an older record with the same title stays.
    return rewriteUserGroupFileReporting(userbasePath(appFolder), {}, &r, true, writeErrorText(), platform);
}

bool MyDelete(const std::string& appFolder, const std::string& title, const Platform& platform) {
    return rewrite(appFolder, {title}, nullptr, platform);
}

bool MyAppend(const std::string& appFolder, const PersonalEdit& edit, const Platform& platform) {
    UserRecord r = recordOf(edit);
    return rewrite(appFolder, {edit.title}, &r, platform);
}

bool SavePersonal(const std::string& appFolder, bool isNew, const std::string& oldTitle,
                  const PersonalEdit& edit, const Platform& platform) {
    if (isNew)
        return MyAdd(appFolder, edit, platform);
    std::string probe;
    // Only the status is used: rewrite fails on a missing file, while MyAdd creates it.
    if (readWholeFile(userbasePath(appFolder), probe) == ReadStatus::Missing)
        return MyAdd(appFolder, edit, platform);
    UserRecord r = recordOf(edit);
    // Renaming A to B removes every A and every B, then puts one B at the end of the file.
    return rewrite(appFolder, {oldTitle, edit.title}, &r, platform);
}

} // namespace snedar
