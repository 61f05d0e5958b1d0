#pragma once

#include <vector>

#include "common/Platform.h"

namespace snedar {

class CatalogTree;

// The recipes of the catalog: entries below the top level without children,
// each title once (a recipe filed under two sections is one recipe), in
// catalog order. Sections, empty ones too, are never among them.
std::vector<int> catalogRecipes(const CatalogTree& tree);

// The random choice: count of the candidates' entry numbers, none twice while
// there are enough candidates; past that a new round begins. The generator is
// seeded once by its owner and never here: seeding from the clock before the
// draws gave the same picks for every choice made within one millisecond.
std::vector<int> randfind(int count, const std::vector<int>& candidates, RandomSeam& random);

} // namespace snedar
