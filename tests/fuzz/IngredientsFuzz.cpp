// db/ingr.lst and db/clovar.lst of any bytes: the list is a sorted
// permutation of the file's names; a record naming every chosen ingredient
// matches; adding and deleting keep every other line of the file.
#include <algorithm>
#include <map>

#include "FuzzSupport.h"
#include "common/UpperCase.h"
#include "search/DictionarySearch.h"
#include "search/IngredientSearch.h"

using namespace snedar;
using namespace snedar::fuzz;

namespace {

// Names compare byte for byte, so two spellings that differ only in case count as different names
// here.
bool inList(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = split({reinterpret_cast<const char*>(data), size}, 4);
    reset();
    put("db/ingr.lst", parts[0]);
    const auto fileLines = referenceLines(parts[0]);
    std::vector<std::string> names;
    for (const auto& l : fileLines)
        if (!l.empty())
            names.emplace_back(ingredientName(l));

    auto list = loadIngredientList(appFolder());
    FUZZ_CHECK(std::is_sorted(list.begin(), list.end(), ingredientLess));
    // Both copies are sorted in plain byte order, so the comparison is about contents alone: a
    // name lost, invented or listed a different number of times fails, while the order among names
    // that ingredientLess treats as equal does not matter.
    auto a = list, b = names;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    FUZZ_CHECK(a == b);
    // Tests that the order is strict: no name is less than itself and no neighbours are each less
    // than the other. Writing i + 1 < size keeps an empty list from wrapping below zero, and the
    // cap of 64 bounds the work.
    for (std::size_t i = 0; i + 1 < list.size() && i < 64; ++i) {
        FUZZ_CHECK(!ingredientLess(list[i], list[i]));
        FUZZ_CHECK(!(ingredientLess(list[i], list[i + 1]) && ingredientLess(list[i + 1], list[i])));
    }

    std::vector<std::string> chosen;
    const std::uint32_t choice = pick(parts[1]);
    // The stride comes from the input: a choice of 5 gives 1 + 5 % 3 = 3, so entries 0, 3, 6 and
    // on are tried until three distinct, non-empty names are held.
    for (std::size_t i = 0; i < list.size() && chosen.size() < 3; i += 1 + choice % 3)
        if (!list[i].empty() && !inList(chosen, list[i]))
            chosen.push_back(list[i]);
    std::string text(parts[1]);
    // Appending each chosen name makes the text contain them all whatever bytes part 1 holds, so
    // the match below must succeed.
    for (const auto& c : chosen)
        text += " " + c;
    IngredientMatcher matcher(appFolder(), chosen);
    FUZZ_CHECK(matcher.matchIng(text));
    // The view ends at text.size() while the 64 zero bytes behind it stay readable, and padded
    // must outlive the call because the view points into it.
    std::string padded = text + std::string(64, '\0');
    FUZZ_CHECK(matcher.matchIngPadded(std::string_view(padded.data(), text.size())));
    // With no ingredient chosen there is nothing to miss, so any text matches.
    IngredientMatcher nothing(appFolder(), {});
    FUZZ_CHECK(nothing.matchIng(parts[1]));

    QuietPlatform quiet;
    const Platform platform = quiet.platform();
    // The input box is one line.
    const std::string_view answer = parts[2].substr(0, 40);
    quiet.inputAnswer = std::string(answer.substr(0, answer.find_first_of("\r\n")));
    std::string added;
    const IngredientEdit add = addIngredient(appFolder(), list, platform, &added);
    FUZZ_CHECK(std::is_sorted(list.begin(), list.end(), ingredientLess));
    const auto afterAdd = referenceLines(slurp("db/ingr.lst"));
    FUZZ_CHECK(afterAdd.size() >= fileLines.size());
    // This form of std::equal reads as many lines from afterAdd as fileLines has, so the size
    // check has to come first.
    FUZZ_CHECK(std::equal(fileLines.begin(), fileLines.end(), afterAdd.begin()));
    if (add == IngredientEdit::Done)
        FUZZ_CHECK(inList(list, added) && afterAdd.back() == added);
    else
        FUZZ_CHECK(afterAdd == fileLines);

    std::vector<int> selected;
    // Indices ascend without repeats and stay inside the list as it stands after the add: a choice
    // of 5 selects 1, 3 and 5 if the list is that long.
    for (std::size_t i = choice % 4; i < list.size() && selected.size() < 3; i += 2)
        selected.push_back(static_cast<int>(i));
    const auto beforeDelete = afterAdd;
    if (deleteIngredient(appFolder(), list, selected, platform) == IngredientEdit::Done) {
        // A line goes exactly when no remaining entry has its name.
        std::vector<std::string> want;
        // The list has already been shortened by the delete. If a name stood twice and one entry
        // was selected, the other entry remains, so both lines are expected to stay; empty lines
        // stay too.
        for (const auto& l : beforeDelete)
            if (l.empty() || inList(list, std::string(ingredientName(l))))
                want.push_back(l);
        FUZZ_CHECK(referenceLines(slurp("db/ingr.lst")) == want);
    }

    put("db/clovar.lst", parts[3]);
    const auto words = loadDictionary(appFolder());
    FUZZ_CHECK(words == referenceLines(parts[3]));
    const std::string typed(parts[2].substr(0, 8));
    // A result of -1 means no word was found; anything else is used as an index into words below.
    const int at = dictionaryTypeAhead(words, typed);
    FUZZ_CHECK(at >= -1 && at < static_cast<int>(words.size()));
    if (at >= 0)
        FUZZ_CHECK(containsIgnoreCase(words[at], ansiUpper(typed)));
    return 0;
}
