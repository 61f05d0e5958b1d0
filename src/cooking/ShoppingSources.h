#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cooking/ShoppingList.h"
#include "recipes/VolumeTable.h"

namespace snedar {

struct ShoppingOutcome {
    ShoppingList list;
    std::vector<std::string> unknownTitles; // neither the collection nor the personal recipes hold them
    std::vector<std::string> withoutYield;  // asked for servings, stated none: taken as written
};

// The shopping list of the titles: each recipe from the collection, else the
// personal recipe of that title; with servings, each scaled from the yield it
// states (in its text or its header lines).
ShoppingOutcome shoppingListFor(const std::string& appFolder, VolumeTable& table,
                                const std::vector<std::string>& titles, std::optional<int> servings = {});

} // namespace snedar
