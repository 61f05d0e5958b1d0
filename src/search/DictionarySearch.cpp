/*
 * Looks a typed word up in two ways: as a whole word in the lines of the title index, and as a
 * plain substring in the dictionary list. The index search first has a missing index built, then
 * reads it line by line, pumping platform events for each line.
 */
#include "search/DictionarySearch.h"

#include "common/LineReader.h"
#include "common/TextFile.h"
#include "recipes/Finder.h"
#include "recipes/TitleIndex.h"

namespace snedar {
namespace {

bool isSeparator(char c) {
    return c == ' ' || c == ',' || c == '.';
}

// True when the word stands in the line between separators (or the line's ends).
bool hasWord(std::string_view line, const Finder& word) {
    // A hit inside a longer word does not end the search; it resumes one byte further on. For
    // "oil" in "boiled oil" the hit at 1 fails because 'b' stands before it, and the hit at 7
    // passes.
    std::size_t from = 0;
    while (from + word.size() <= line.size()) {
        std::size_t at = word.find(line.substr(from));
        if (at == Finder::npos)
            return false;
        at += from;
        const std::size_t after = at + word.size();
        if ((at == 0 || isSeparator(line[at - 1])) && (after == line.size() || isSeparator(line[after])))
            return true;
        from = at + 1;
    }
    return false;
}

} // namespace

std::vector<std::string> loadDictionary(const std::string& appFolder) {
    auto lines = readLines(appFolder + "/db/clovar.lst");
    return lines ? std::move(*lines) : std::vector<std::string>{};
}

TitleQuery ReceptListWord(const std::string& appFolder, const std::string& word, VolumeTable& table,
                          const Platform& platform) {
    TitleQuery q;
    if (word.size() < 2)
        return q;
    const std::string path = dbPath(appFolder, "base.ndx");
    q.status = buildTitleIndexIfMissing(appFolder, table, platform);
    if (q.status == LoadStatus::Fatal)
        return q;
    // From here on an empty list means nothing was found; the returns above leave titles unset,
    // which tells the caller that no search took place.
    q.titles.emplace();
    std::vector<std::string>& list = *q.titles;
    // A word with a separator in it can never be one of a title's words.
    for (char c : word) {
        if (isSeparator(c))
            return q;
    }
    const Finder finder(word, Finder::Mode::IgnoreCase);
    LineReader in(path);
    std::string_view line;
    while (in.next(line)) {
        platform.pumpEvents();
        if (line.empty() || line[0] == '#')
            continue;
        if (hasWord(line, finder))
            list.emplace_back(line);
    }
    return q;
}

int dictionaryTypeAhead(const std::vector<std::string>& words, const std::string& text) {
    if (text.empty())
        return -1;
    const Finder finder(text, Finder::Mode::IgnoreCase);
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (finder.in(words[i]))
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace snedar
