/*
 * Three commands on the user's own data in the application folder: personal recipes, ratings and
 * recipe comments. The handler of each command picks a subcommand by its first word and the exact
 * number of arguments, and falls through to a usage error when nothing matches. Titles and texts
 * are passed on as Windows-1251, since main and readStdinLines have converted them by then. Texts
 * to be saved come from stdin, and any refusal on the way ends the command before the store is
 * written. The handlers enter the command table while static objects are initialised, so main
 * finds them ready.
 */
#include <algorithm>
#include <ctime>

#include "cli/Cli.h"
#include "common/Cp1251.h"
#include "userdata/Comments.h"
#include "userdata/PersonalRecipes.h"
#include "userdata/RatingsStore.h"
#include "userdata/UserGroupFile.h"

namespace snedar::cli {
namespace {

int personalList(Context& c) {
    auto titles = LoadPersonalList(c.appFolder);
    for (const auto& t : titles)
        c.out(t);
    // An empty list counts as a failure, so the status alone tells that nothing was printed.
    return titles.empty() ? kFailed : kDone;
}

int personalShow(Context& c) {
    const auto lines = Outrecept(c.appFolder, c.args[1]);
    if (!lines)
        return kFailed;
    for (const auto& l : *lines)
        c.out(l);
    return kDone;
}

// The rule of the editors: a title must hold more than blanks.
bool usableTitle(const std::string& title) {
    if (!isBlankTitle(title))
        return true;
    usageError("the title must not be empty or blank");
    return false;
}

// The editor's save: the text comes from stdin. A new recipe whose title exists
// already is appended as a second record, as the editor does.
int personalSave(Context& c, bool isNew, const std::string& oldTitle, const std::string& title) {
    // Checked before stdin is read, so a blank title is refused without waiting for the text.
    if (!usableTitle(title))
        return kUsage;
    PersonalEdit edit{title, {}};
    if (!c.readStdinLines(edit.lines) || !checkPersonalEdit(edit, c.platform))
        return kFailed;
    return SavePersonal(c.appFolder, isNew, oldTitle, edit, c.platform) ? kDone : kFailed;
}

int personalDelete(Context& c) {
    const auto titles = LoadPersonalList(c.appFolder);
    // Looked up before the deletion, because afterwards the list can no longer tell whether the
    // title was there. MyDelete runs either way, and success on an absent title still ends in
    // kFailed.
    bool present = std::find(titles.begin(), titles.end(), c.args[1]) != titles.end();
    if (!MyDelete(c.appFolder, c.args[1], c.platform))
        return kFailed;
    return present ? kDone : kFailed;
}

int personal(Context& c) {
    // main fills args and rawArgs in pairs, so rawArgs[0] exists whenever args is not empty. The
    // count n includes the subcommand itself: "change OLD NEW" gives 3.
    const std::string sub = c.args.empty() ? std::string() : c.rawArgs[0];
    const std::size_t n = c.args.size();
    if (sub == "list" && n == 1)
        return personalList(c);
    if (sub == "show" && n == 2)
        return personalShow(c);
    if (sub == "add" && n == 2)
        return personalSave(c, true, {}, c.args[1]);
    if (sub == "change" && n == 3)
        return personalSave(c, false, c.args[1], c.args[2]);
    if (sub == "delete" && n == 2)
        return personalDelete(c);
    usageError("personal list | show TITLE | add TITLE | change OLD NEW | delete TITLE");
    return kUsage;
}

int ratingsList(Context& c) {
    auto all = LoadRatings(c.appFolder);
    // A store that could not be loaded and one without entries give the same status.
    if (!all || all->empty())
        return kFailed;
    for (const auto& r : *all)
        c.out(r.grade + "\t" + r.title);
    return kDone;
}

int ratingsRate(Context& c) {
    const std::string& grade = c.args[2];
    if (!usableTitle(c.args[1]))
        return kUsage;
    if (gradeNumber(grade) == 0)
        return usage("the grade is a digit from 1 to 5");
    // As the dialog opened on a dish: the dated line first, then what the user types.
    Rating r{c.args[1], grade, {ratingDateLine(std::time(nullptr))}};
    // readStdinLines appends, so the dated line stays first: two lines of input make a comment of
    // three.
    if (!c.readStdinLines(r.comment) || !checkRating(r, c.platform))
        return kFailed;
    return SaveRating(c.appFolder, r, c.platform) ? kDone : kFailed;
}

int ratingsDelete(Context& c) {
    // As in personalDelete, presence must be known before the record goes.
    bool present = FindRating(c.appFolder, c.args[1]).has_value();
    if (!DeleteRating(c.appFolder, c.args[1], c.platform))
        return kFailed;
    return present ? kDone : kFailed;
}

int ratings(Context& c) {
    const std::string sub = c.args.empty() ? std::string() : c.rawArgs[0];
    const std::size_t n = c.args.size();
    if (sub == "list" && n == 1)
        return ratingsList(c);
    if (sub == "rate" && n == 3)
        return ratingsRate(c);
    if (sub == "delete" && n == 2)
        return ratingsDelete(c);
    usageError("ratings list | rate TITLE GRADE | delete TITLE");
    return kUsage;
}

int comment(Context& c) {
    const std::string sub = c.args.empty() ? std::string() : c.rawArgs[0];
    if (sub == "show" && c.args.size() == 2) {
        auto lines = ReadComment(c.appFolder, c.args[1]);
        if (!lines)
            return kFailed;
        for (const auto& l : *lines)
            c.out(l);
        return kDone;
    }
    if (sub == "set" && c.args.size() == 2) {
        if (!usableTitle(c.args[1]))
            return kUsage;
        std::vector<std::string> lines;
        // Empty input succeeds with no lines and goes on to SaveComment; input that cannot be
        // converted returns here, with the stored comment untouched.
        if (!c.readStdinLines(lines))
            return kFailed;
        return SaveComment(c.appFolder, c.args[1], lines, c.platform) ? kDone : kFailed;
    }
    usageError("comment show TITLE | set TITLE");
    return kUsage;
}

// The variable exists for its initialiser. registerCommand returns true each time, so the && chain
// reaches all three registrations.
const bool registered =
    registerCommand({"personal",
                     "personal list | show TITLE | add TITLE | change OLD NEW | delete TITLE\n"
                     "                          personal recipes (add and change read the text from stdin)",
                     personal}) &&
    registerCommand({"ratings",
                     "ratings list | rate TITLE GRADE | delete TITLE\n"
                     "                          the ratings store (rate reads the comment from stdin)",
                     ratings}) &&
    registerCommand(
        {"comment",
         "comment show TITLE | set TITLE\n"
         "                          recipe comments (set reads the lines from stdin; none deletes)",
         comment});

} // namespace
} // namespace snedar::cli
