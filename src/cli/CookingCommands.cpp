/*
 * Adds three commands: a shopping list for several recipes, one recipe scaled to a number of
 * servings, and a search that prints matching lines. The handlers check their arguments first,
 * then read the recipes, print results through Context::out and send remarks through its messages.
 * The exit code tells a script whether something was missing or nothing was found. The static at
 * the end registers the handlers.
 */
#include <cstdlib>
#include <optional>

#include "cli/Cli.h"
#include "common/Cp1251.h"
#include "common/UpperCase.h"
#include "cooking/RecipeWalk.h"
#include "cooking/Servings.h"
#include "cooking/ShoppingSources.h"
#include "recipes/RecipeComposer.h"
#include "search/FullTextSearch.h"

namespace snedar::cli {
namespace {

// The whole text must be a number from 1 to 1000. "12" gives 12, while "12x" is refused because
// strtol stops before the end. A value too large for long comes back as the limit of long and
// fails the range check.
std::optional<int> servingsArgument(const std::string& text) {
    char* end = nullptr;
    const long n = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || !end || *end != '\0' || n < 1 || n > 1000)
        return std::nullopt;
    return static_cast<int>(n);
}

int shopping(Context& c) {
    // Index of the first title: 0 without the option, 2 after "--servings N". The option is
    // recognised only in first place, and "--servings 4" alone leaves no title and is a usage
    // error.
    std::size_t first = 0;
    std::optional<int> servings;
    if (!c.args.empty() && c.args[0] == "--servings") {
        servings = c.args.size() > 1 ? servingsArgument(c.args[1]) : std::nullopt;
        if (!servings)
            return usage("--servings needs a number from 1 to 1000");
        first = 2;
    }
    if (c.args.size() <= first)
        return usage("shopping needs at least one title");
    if (LoadVolumeList(c.appFolder, c.volumes, c.platform) == LoadStatus::Fatal)
        return kFailed;
    const std::vector<std::string> titles(c.args.begin() + static_cast<std::ptrdiff_t>(first), c.args.end());
    const ShoppingOutcome outcome = shoppingListFor(c.appFolder, c.volumes, titles, servings);
    // An unknown title does not stop the command: the list for the others is still printed, but
    // the exit code becomes failed. A recipe without a yield is only mentioned and does not affect
    // the code.
    for (const std::string& title : outcome.unknownTitles)
        c.messages.showMessage(cp1251("Рецепт не найден: ") + title, {});
    for (const std::string& title : outcome.withoutYield)
        c.messages.showMessage(cp1251("Число порций не указано, взято как написано: ") + title, {});
    for (const std::string& line : outcome.list.lines())
        c.out(line);
    return outcome.unknownTitles.empty() ? kDone : kFailed;
}

// show --servings N TITLE: the recipe as its view shows it for N servings.
int showServings(Context& c) {
    // The registered name includes the option, so the arguments begin with the number and the
    // title follows.
    const auto servings = c.args.size() == 2 ? servingsArgument(c.args[0]) : std::nullopt;
    if (!servings)
        return usage("show --servings needs a number from 1 to 1000 and one title");
    const auto recipe = shownRecipe(c, c.args[1]);
    if (!recipe)
        return kFailed;
    // The recipe text is searched for the yield first and the header only when the text has none.
    // Without either there is nothing to scale from, so the command fails.
    auto stated = findYield(recipe->buffer);
    if (!stated)
        stated = findYield(recipe->fetched.header);
    if (!stated) {
        c.messages.showMessage(cp1251("В рецепте не указано число порций: ") + recipe->fetched.trimmedTitle,
                               {});
        return kFailed;
    }
    // The factor is built from the two integers, such as 6 asked and 4 stated, with no
    // floating-point division here.
    for (const auto& line : scaleRecipe(recipe->buffer, Rational::of(*servings, stated->servings)))
        c.out(line);
    return kDone;
}

// find --lines QUERY: each line of the found recipes that holds the query.
int findLines(Context& c) {
    if (c.args.size() != 1)
        return usage("find --lines needs one query");
    if (LoadVolumeList(c.appFolder, c.volumes, c.platform) == LoadStatus::Fatal)
        return kFailed;
    // Converted once before the walk, because the same upper-case query is compared with every
    // title and line.
    const std::string upper = ansiUpper(c.args[0]);
    if (upper.empty())
        return kFailed;
    long hits = 0;
    std::string title;
    const SearchResult r =
        forEachRecipeText(c.appFolder, c.volumes, c.platform,
                          [&](std::string_view t, const std::vector<std::string_view>& body) {
                              // The callback receives views, so the title is copied into a string
                              // that can be joined with the output; the string is reused between
                              // recipes.
                              title.assign(t);
                              // A match in the title is printed as a line of its own, with the
                              // title in both columns, and counts as a hit.
                              if (containsIgnoreCase(t, upper)) {
                                  c.out(title + "\t" + title);
                                  ++hits;
                              }
                              for (std::string_view line : body) {
                                  if (!containsIgnoreCase(line, upper))
                                      continue;
                                  c.out(title + "\t" + std::string(line));
                                  ++hits;
                              }
                          });
    // Lines found before a read error have already been printed, so a failed exit code does not
    // mean that the output is empty.
    if (r.readError)
        return kFailed;
    return hits > 0 ? kDone : kFailed;
}

// Initialised for its side effect. The && chain stops at the first registration that returns
// false, leaving the later ones undone.
[[maybe_unused]] const bool registered =
    registerCommand({"shopping",
                     "shopping [--servings N] TITLE...\n"
                     "                          the shopping list of these recipes, for N servings each",
                     shopping}) &&
    registerCommand({"show --servings", "show --servings N TITLE  the recipe with its amounts for N servings",
                     showServings}) &&
    registerCommand(
        {"find --lines", "find --lines QUERY      TITLE TAB line for each line holding QUERY", findLines});

} // namespace
} // namespace snedar::cli
