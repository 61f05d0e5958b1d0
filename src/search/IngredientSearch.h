#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Platform.h"
#include "recipes/Finder.h"
#include "recipes/VolumeTable.h"
#include "search/VolumeWalk.h"

namespace snedar {

std::string ingredientFilePath(const std::string& appFolder);

// The name of an ingredient line: the text before its first colon (the whole line without one).
std::string_view ingredientName(std::string_view line);

// The order of the ingredient list: letters compared ignoring case, Ё right after Е.
bool ingredientLess(const std::string& a, const std::string& b);

// The ingredient list as loaded at start-up: the name of every non-empty line
// of db/ingr.lst, sorted; empty when the file cannot be opened.
std::vector<std::string> loadIngredientList(const std::string& appFolder);

// The test of one record against the chosen ingredients, made from db/ingr.lst
// read once. Each chosen name takes the line whose name is exactly that name;
// the ingredient is present when any non-empty field of that line occurs in the
// record, ignoring case. A name that no line has stands for itself alone. When
// the ingredient file cannot be read, every chosen ingredient counts as present.
class IngredientMatcher {
public:
    IngredientMatcher(const std::string& appFolder, const std::vector<std::string>& chosen);

    // True when every chosen ingredient is present in the record text.
    bool matchIng(std::string_view recordText) { return match(recordText, false); }
    // The same for a text followed by Finder::kPadding readable bytes.
    bool matchIngPadded(std::string_view recordText) { return match(recordText, true); }

private:
    struct Ingredient {
        std::vector<Finder> fields;
        bool alwaysPresent = false;
    };
    bool match(std::string_view text, bool padded);
    bool present(const Ingredient& ing, std::string_view text, bool padded) const;

    std::vector<Ingredient> m_ingredients;
    // Test order: the ingredient that failed last goes first, so most records
    // are turned down by one test. The outcome does not depend on the order.
    std::vector<std::size_t> m_order;
};

struct IngredientSearchHooks {
    const bool* abortFlag = nullptr;                // polled after every record
    std::function<void(long tested)> progress = {}; // after every record, unless aborted
};

// findIng: the titles of the records that hold every chosen ingredient, over
// the volumes of the list except those whose file name contains "ер". Nothing
// at all when nothing is chosen.
SearchResult findIng(const std::string& appFolder, const VolumeTable& table,
                     const std::vector<std::string>& chosen, const Platform& platform, const TitleSink& found,
                     const IngredientSearchHooks& hooks = {});

enum class IngredientEdit { Done, Cancelled, AlreadyThere, NotSaved };

// "Добавить ингредиент": asks for a name through the input seam; refuses one
// that the list has in any letter case; appends it to the file and then adds
// it to the list (in its sorted place). When the file cannot be written the
// user is told and the list stays as it was.
IngredientEdit addIngredient(const std::string& appFolder, std::vector<std::string>& list,
                             const Platform& platform, std::string* added = nullptr);

// "удалить ингредиент": rewrites the file without the lines whose name no
// remaining entry has, then removes the entries at the given positions from
// the list. When the file cannot be read or written the user is told and both
// stay as they were.
IngredientEdit deleteIngredient(const std::string& appFolder, std::vector<std::string>& list,
                                const std::vector<int>& selected, const Platform& platform);

} // namespace snedar
