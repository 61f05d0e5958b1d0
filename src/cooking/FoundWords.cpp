/*
 * Turns chosen ingredient names into one list of words, in the order chosen. The file is read once
 * per call, and the first line whose name equals the chosen one supplies its colon-separated
 * fields. If the file cannot be read, each name stands for itself.
 */
#include "cooking/FoundWords.h"

#include <algorithm>

#include "common/TextFile.h"
#include "search/IngredientSearch.h"

namespace snedar {

std::vector<std::string> ingredientSearchWords(const std::string& appFolder,
                                               const std::vector<std::string>& chosen) {
    std::vector<std::string> words;
    auto add = [&](const std::string& w) {
        // Duplicates are dropped across all chosen names, by exact bytes, so spellings that differ
        // in case both stay.
        if (!w.empty() && std::find(words.begin(), words.end(), w) == words.end())
            words.push_back(w);
    };
    const auto file = readLines(ingredientFilePath(appFolder));
    for (const std::string& name : chosen) {
        const std::string* own = nullptr;
        if (file)
            for (const std::string& line : *file)
                if (ingredientName(line) == name) {
                    own = &line;
                    break;
                }
        if (!own) {
            add(name);
            continue;
        }
        // At most fifteen fields, as the search reads them.
        std::size_t from = 0;
        for (int field = 0; field < 15; ++field) {
            const std::size_t colon = own->find(':', from);
            add(own->substr(from, colon == std::string::npos ? std::string::npos : colon - from));
            if (colon == std::string::npos)
                break;
            // "a::b" gives "a", an empty field that add drops, and "b".
            from = colon + 1;
        }
    }
    return words;
}

} // namespace snedar
