/*
 * Picks catalog entries at random in two steps: one gathers the entry numbers that may be drawn,
 * the other draws from such a list. All randomness comes through the generator passed in.
 */
#include "search/RandomSearch.h"

#include <string_view>
#include <unordered_set>

#include "recipes/CatalogTree.h"

namespace snedar {

std::vector<int> catalogRecipes(const CatalogTree& tree) {
    std::vector<int> recipes;
    std::unordered_set<std::string_view> seen;
    for (int i = 0; i < tree.count(); ++i) {
        const CatalogEntry& e = tree.entry(i);
        if (e.depth == 0 || !e.children.empty())
            continue;
        // The first entry with a given title wins. The set holds views of the titles, not copies.
        if (seen.insert(e.text).second)
            recipes.push_back(i);
    }
    return recipes;
}

std::vector<int> randfind(int count, const std::vector<int>& candidates, RandomSeam& random) {
    std::vector<int> picks;
    if (count <= 0 || candidates.empty())
        return picks;
    picks.reserve(static_cast<std::size_t>(count));
    std::vector<int> pool = candidates;
    const int n = static_cast<int>(pool.size());
    int left = 0; // pool[0, left) already drawn in this round
    while (static_cast<int>(picks.size()) < count) {
        // All are drawn, so a new round starts: 5 picks from 3 candidates give three different
        // ones, then two more that repeat earlier picks.
        if (left == n)
            left = 0;
        // One step of a Fisher-Yates shuffle: the next pick from those not yet drawn.
        const int j = left + random.random(n - left);
        std::swap(pool[static_cast<std::size_t>(left)], pool[static_cast<std::size_t>(j)]);
        picks.push_back(pool[static_cast<std::size_t>(left)]);
        ++left;
    }
    return picks;
}

} // namespace snedar
