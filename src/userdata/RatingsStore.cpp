/*
 * Stores grades and comments for recipes in useroz.inf, one record per rating with the grade as
 * its first body line. ratingOf and recordOf convert between that layout and Rating; lookups
 * reload the file on each call, and changes pass through rewriteUserGroupFileReporting. The saving
 * functions do not call checkRating, so it has to come before them.
 */
#include "userdata/RatingsStore.h"

#include <array>

#include "common/Cp1251.h"
#include "common/TextFile.h"
#include "userdata/PersonalRecipes.h"
#include "userdata/UserGroupFile.h"

namespace snedar {
namespace {

const std::string& writeErrorText() {
    static const std::string kText = cp1251("Ошибка записи в файл оценок ");
    return kText;
}

// A record without body lines gives an empty grade, which gradeNumber turns into 0. The lines "4",
// "good" give grade "4" and the comment "good".
Rating ratingOf(const UserRecord& r) {
    Rating g;
    g.title = r.title;
    if (!r.lines.empty()) {
        g.grade = r.lines.front();
        g.comment.assign(r.lines.begin() + 1, r.lines.end());
    }
    return g;
}

// The grade line is written even when empty, so the first comment line is never read back as the
// grade. A comment of "a\r\n\r\nb" is stored as the lines a and b.
UserRecord recordOf(const Rating& g) {
    UserRecord r{g.title, {g.grade}};
    for (auto& l : splitLineBreaks(g.comment)) {
        if (!l.empty())
            r.lines.push_back(std::move(l));
    }
    return r;
}

bool rewrite(const std::string& appFolder, const std::string& title, const Rating* added,
             const Platform& platform) {
    const UserRecord r = added ? recordOf(*added) : UserRecord{};
    return rewriteUserGroupFileReporting(userozPath(appFolder), {title}, added ? &r : nullptr, false,
                                         writeErrorText(), platform);
}

} // namespace

std::string userozPath(const std::string& appFolder) {
    return appFolder + "/useroz.inf";
}

int gradeNumber(const std::string& grade) {
    // The length test comes first, so an empty string is never indexed, and "10" or "3 " gives 0.
    return grade.size() == 1 && grade[0] >= '1' && grade[0] <= '5' ? grade[0] - '0' : 0;
}

const std::string& gradeName(int grade) {
    static const std::array<std::string, 6> kNames = {std::string(),      cp1251("Ерунда"),
                                                      cp1251("Так себе"), cp1251("Нормально"),
                                                      cp1251("Хорошо"),   cp1251("Отлично")};
    // Slot 0 is the empty name, used for each number outside 1..5, including the 0 of gradeNumber.
    return kNames[grade >= 1 && grade <= 5 ? static_cast<std::size_t>(grade) : 0];
}

std::string ratingDateLine(int day, int month, int year) {
    return cp1251("Оценка от ") + shortDate(day, month, year);
}

std::string ratingDateLine(std::time_t when) {
    std::tm tm{};
    localtime_r(&when, &tm);
    // tm_mon counts from 0 and tm_year from 1900, so 11 and 99 become 12 and 1999.
    return ratingDateLine(tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900);
}

std::optional<std::vector<Rating>> LoadRatings(const std::string& appFolder) {
    auto loaded = loadUserGroupFile(userozPath(appFolder));
    if (loaded.status != ReadStatus::Ok)
        return std::nullopt;
    std::vector<Rating> out;
    out.reserve(loaded.file.records.size());
    for (const auto& r : loaded.file.records)
        out.push_back(ratingOf(r));
    return out;
}

std::optional<Rating> FindRating(const std::string& appFolder, const std::string& title) {
    auto loaded = loadUserGroupFile(userozPath(appFolder));
    if (loaded.status != ReadStatus::Ok)
        return std::nullopt;
    const UserRecord* r = loaded.file.find(title);
    if (!r)
        return std::nullopt;
    return ratingOf(*r);
}

bool checkRating(const Rating& rating, const Platform& platform) {
    return checkUserRecord(rating.title, rating.comment, platform);
}

bool OzAdd(const std::string& appFolder, const Rating& rating, const Platform& platform) {
    const UserRecord r = recordOf(rating);
    // With no title to remove, a second record of the same title can arise; FindRating then
    // returns the older one.
    return rewriteUserGroupFileReporting(userozPath(appFolder), {}, &r, true, writeErrorText(), platform);
}

bool OzReplace(const std::string& appFolder, const Rating& rating, const Platform& platform) {
    return rewrite(appFolder, rating.title, &rating, platform);
}

bool SaveRating(const std::string& appFolder, const Rating& rating, const Platform& platform) {
    // The title's old record goes in the same locked rewrite as the append, so
    // two savers of one title at once still leave one record.
    auto loaded = loadUserGroupFile(userozPath(appFolder));
    // This only sets whether a missing file may be created and which error text is shown; the
    // removal of the title is requested either way.
    const bool replacing = loaded.status == ReadStatus::Ok && loaded.file.find(rating.title);
    const UserRecord r = recordOf(rating);
    return rewriteUserGroupFileReporting(userozPath(appFolder), {rating.title}, &r, !replacing,
                                         writeErrorText(), platform);
}

bool DeleteRating(const std::string& appFolder, const std::string& title, const Platform& platform) {
    return rewrite(appFolder, title, nullptr, platform);
}

} // namespace snedar
