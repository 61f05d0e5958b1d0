#pragma once

#include <functional>
#include <string>
#include <vector>

#include "recipes/RecipeComposer.h"
#include "recipes/VolumeTable.h"

namespace snedar {

// Where the composition takes its recipes from.
struct PrintSources {
    std::string appFolder; // UTF-8
    VolumeTable* volumes = nullptr;
    bool insertSecrets = false;
    // Called after each recipe fetch, for what showing a recipe does besides
    // filling the buffer (the picture window, the catalog's view emptied).
    std::function<void(const ComposedRecipe&)> onFetched;
};

// The text of one recipe for printing: the fetched body (with inserted secrets
// when wanted) or, when that is empty, the personal recipe of that title.
std::vector<std::string> fetchForPrint(const std::string& title, PrintSources& sources);

// OutPrint's composition of the whole list: per title, the title, its text
// lines indented by two blanks (lines equal to the title dropped), an empty
// line, the comment block under "Комментарий:" when the title has a comment
// file, and a closing empty line.
std::vector<std::string> composePrint(const std::vector<std::string>& titles, PrintSources& sources);

// "Комментарий:" and "Список рецептов пуст" in Windows-1251.
const std::string& commentHeading();
const std::string& emptyListMessage();

} // namespace snedar
