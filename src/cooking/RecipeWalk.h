#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Platform.h"
#include "cooking/IngredientLine.h"
#include "recipes/VolumeTable.h"
#include "search/VolumeWalk.h"

namespace snedar {

// Every record of the searched volumes with its title and body lines (the
// lines between the list marker and the stop line), in the collection's order.
// The views are valid only during the call.
using RecipeTextVisit =
    std::function<void(std::string_view title, const std::vector<std::string_view>& body)>;
SearchResult forEachRecipeText(const std::string& appFolder, const VolumeTable& table,
                               const Platform& platform, const RecipeTextVisit& visit);

// The ingredient lines of every record of the searched volumes, read on
// several threads and handed on here in the collection's order (title
// Windows-1251, as readRecipeIngredients gives them for the record's body).
// The view is valid only during the call.
using RecipeIngredientsVisit =
    std::function<void(const std::string& title, const RecipeIngredientsView& ingredients)>;
SearchResult forEachRecipeIngredients(const std::string& appFolder, const VolumeTable& table,
                                      const Platform& platform, const RecipeIngredientsVisit& visit);

} // namespace snedar
