#pragma once

#include <string_view>
#include <vector>

#include "import/ImportedRecipe.h"

namespace snedar::import {

// What a reader of schema.org data found: the recipes, and whether the input
// could be read at all.
struct SchemaFound {
    bool parsed = false;
    std::vector<ImportedRecipe> recipes;
};

// Every schema.org Recipe in a JSON text: the document itself, a list of
// them, inside "@graph" or nested in another item, "@type" a name or a list.
SchemaFound recipesInJson(std::string_view json);

} // namespace snedar::import
