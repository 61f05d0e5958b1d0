/*
 * Builds one shopping list from recipe titles: each text is fetched, its factor is worked out from
 * the yield it states, and its lines go to a ShoppingCombiner whose result is taken once at the
 * end.
 */
#include "cooking/ShoppingSources.h"

#include "cooking/Servings.h"
#include "recipes/RecipeComposer.h"
#include "userdata/PersonalRecipes.h"

namespace snedar {

ShoppingOutcome shoppingListFor(const std::string& appFolder, VolumeTable& table,
                                const std::vector<std::string>& titles, std::optional<int> servings) {
    ShoppingOutcome out;
    ShoppingCombiner combiner;
    for (const std::string& title : titles) {
        std::vector<std::string> lines;
        std::vector<std::string> header;
        auto composed = composeRecipe(appFolder, title, table, false);
        if (composed.fetched.found && !composed.buffer.empty()) {
            lines = std::move(composed.buffer);
            header = std::move(composed.fetched.header);
        } else if (auto personal = Outrecept(appFolder, title)) {
            lines = std::move(*personal);
        } else {
            out.unknownTitles.push_back(title);
            continue;
        }
        Rational factor{1, 1};
        if (servings) {
            // The text comes before the header lines. A personal recipe leaves header empty, so
            // the second search then finds nothing.
            auto stated = findYield(lines);
            if (!stated)
                stated = findYield(header);
            // Six servings from a stated four give 6/4. findYield returns no count below 1, so the
            // denominator is not zero.
            if (stated)
                factor = Rational::of(*servings, stated->servings);
            else
                out.withoutYield.push_back(title);
        }
        combiner.add(trimTrailingBlanks(title), lines, factor);
    }
    out.list = combiner.result();
    return out;
}

} // namespace snedar
