// userbase.db and useroz.inf of any bytes, then a save, a change and a
// delete: the lines before the first "####" stay byte for byte, every other
// record survives, the saved record reads back as it was given, and a written
// file parses to the records it was written from.
#include <map>

#include "FuzzSupport.h"
#include "userdata/PersonalRecipes.h"
#include "userdata/RatingsStore.h"
#include "userdata/UserGroupFile.h"

using namespace snedar;
using namespace snedar::fuzz;

namespace {

// The bytes before the first line that is exactly "####".
std::string preambleOf(std::string_view b) {
    std::size_t i = 0;
    while (i < b.size()) {
        std::size_t j = i;
        while (j < b.size() && b[j] != '\r' && b[j] != '\n')
            ++j;
        if (b.substr(i, j - i) == "####")
            return std::string(b.substr(0, i));
        if (j < b.size() && b[j] == '\r' && j + 1 < b.size() && b[j + 1] == '\n')
            ++j;
        i = j + 1;
    }
    return std::string(b);
}

std::multimap<std::string, std::vector<std::string>> recordsOf(const UserGroupFile& f) {
    std::multimap<std::string, std::vector<std::string>> m;
    for (const auto& r : f.records)
        m.emplace(r.title, r.lines);
    return m;
}

void checkFormat(std::string_view bytes) {
    const UserGroupFile f = UserGroupFile::parse(bytes);
    FUZZ_CHECK(f.preamble == preambleOf(bytes));
    const std::string out = f.serialize();
    FUZZ_CHECK(out.compare(0, f.preamble.size(), f.preamble) == 0);
    const UserGroupFile g = UserGroupFile::parse(out);
    FUZZ_CHECK(g.records.size() == f.records.size());
    for (std::size_t i = 0; i < f.records.size(); ++i) {
        FUZZ_CHECK(g.records[i].title == f.records[i].title);
        FUZZ_CHECK(g.records[i].lines == f.records[i].lines);
    }
    FUZZ_CHECK(g.serialize() == out);
}

// One save through the given store; checks what must hold of the file after it.
template <typename Save>
void checkRewrite(const std::string& file, std::string_view before, const std::string& title,
                  const std::vector<std::string>& expectLines, Save save) {
    const auto old = UserGroupFile::parse(before);
    if (!save())
        return;
    const std::string after = slurp(file);
    FUZZ_CHECK(after.compare(0, old.preamble.size(), old.preamble) == 0);
    const auto now = UserGroupFile::parse(after);
    FUZZ_CHECK(now.preamble.substr(0, old.preamble.size()) == old.preamble);
    auto want = recordsOf(old);
    want.erase(title);
    auto got = recordsOf(now);
    auto mine = got.equal_range(title);
    FUZZ_CHECK(std::distance(mine.first, mine.second) == 1);
    FUZZ_CHECK(mine.first->second == expectLines);
    got.erase(title);
    FUZZ_CHECK(got == want);
}

std::vector<std::string> linesOf(std::string_view part) {
    auto l = referenceLines(part);
    if (l.size() > 8)
        l.resize(8);
    return l;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = split({reinterpret_cast<const char*>(data), size}, 4);
    const std::string_view fileBytes = parts[0];
    checkFormat(fileBytes);
    reset();
    QuietPlatform quiet;
    const Platform platform = quiet.platform();

    // Personal recipes: the typed text may hold line breaks of its own.
    const std::string title(parts[1].substr(0, 48));
    std::vector<std::string> typed{std::string(parts[2].substr(0, 200))};
    const PersonalEdit edit{title, typed};
    put("userbase.db", fileBytes);
    if (checkPersonalEdit(edit, platform)) {
        const auto stored = splitLineBreaks(typed);
        checkRewrite("userbase.db", fileBytes, title, stored,
                     [&] { return MyAppend(appFolder(), edit, platform); });
        const auto shown = Outrecept(appFolder(), title);
        FUZZ_CHECK(shown && *shown == stored);
        const std::string mid = slurp("userbase.db");
        const auto others = LoadPersonalList(appFolder());
        if (!others.empty()) {
            const std::string old = others.front();
            const PersonalEdit changed{title, linesOf(parts[3])};
            if (checkPersonalEdit(changed, platform)) {
                auto want = UserGroupFile::parse(mid);
                want.removeTitle(old);
                checkRewrite("userbase.db", want.serialize(), title, changed.lines,
                             [&] { return SavePersonal(appFolder(), false, old, changed, platform); });
            }
        }
        FUZZ_CHECK(MyDelete(appFolder(), title, platform));
        for (const auto& t : LoadPersonalList(appFolder()))
            FUZZ_CHECK(t != title);
        FUZZ_CHECK(slurp("userbase.db")
                       .compare(0, UserGroupFile::parse(fileBytes).preamble.size(),
                                UserGroupFile::parse(fileBytes).preamble) == 0);
    }

    // The ratings store: the same file shape, a grade line first.
    put("useroz.inf", fileBytes);
    if (auto all = LoadRatings(appFolder())) {
        for (const auto& r : *all) {
            const int g = gradeNumber(r.grade);
            FUZZ_CHECK(g >= 0 && g <= 5);
        }
    }
    Rating r{title, std::string(1, static_cast<char>('1' + pick(parts[3]) % 5)), linesOf(parts[3])};
    if (checkRating(r, platform)) {
        // SaveRating replaces or appends; either way one record of the title remains.
        const std::string before = slurp("useroz.inf");
        if (SaveRating(appFolder(), r, platform)) {
            auto found = FindRating(appFolder(), title);
            FUZZ_CHECK(found && found->grade == r.grade);
            const std::string after = slurp("useroz.inf");
            const std::string pre = UserGroupFile::parse(before).preamble;
            FUZZ_CHECK(after.compare(0, pre.size(), pre) == 0);
            std::size_t n = 0;
            for (const auto& rec : UserGroupFile::parse(after).records)
                n += rec.title == title;
            FUZZ_CHECK(n == 1);
        }
        FUZZ_CHECK(DeleteRating(appFolder(), title, platform));
        FUZZ_CHECK(!FindRating(appFolder(), title));
    }
    return 0;
}
