/*
 * Runs the searches of the program from the command line: full text, catalog, pictures,
 * ingredients, dictionary words and a random pick. The full-text, picture and ingredient searches
 * load the volume list first, then print titles through a callback handed to the search. Their
 * result becomes the exit code in one shared place, where finding nothing counts as failure. The
 * random pick works on the catalog tree instead and brings its own number generator.
 */
#include <algorithm>
#include <cstdlib>
#include <random>

#include "cli/Cli.h"
#include "common/Cp1251.h"
#include "recipes/CatalogTree.h"
#include "search/DictionarySearch.h"
#include "search/FullTextSearch.h"
#include "search/IngredientSearch.h"
#include "search/RandomSearch.h"

namespace snedar::cli {
namespace {

// Starts from a random seed, so runs differ; randomize replaces that seed, and the same seed then
// repeats the same sequence.
class CliRandom : public RandomSeam {
public:
    CliRandom() : m_gen(std::random_device{}()) {}
    void randomize(std::uint64_t seed) override { m_gen.seed(seed); }
    int random(int range) override {
        // The distribution needs a lower bound no greater than the upper one, which a range of 0
        // or less would break. A range of 5 gives 0 to 4.
        if (range <= 0)
            return 0;
        return std::uniform_int_distribution<int>(0, range - 1)(m_gen);
    }

private:
    std::mt19937_64 m_gen;
};

// A read error fails the command even when titles were found and printed before it.
int listed(const SearchResult& r) {
    if (r.readError)
        return kFailed;
    return r.found > 0 ? kDone : kFailed;
}

int find(Context& c) {
    // The flag counts only as the first argument, and exactly one query must follow it.
    bool catalog = !c.args.empty() && c.args[0] == "--catalog";
    std::size_t first = catalog ? 1 : 0;
    if (c.args.size() != first + 1)
        return usage("find needs one query (find [--catalog] QUERY)");
    const std::string& query = c.args[first];
    auto print = [&](const std::string& title) { c.out(title); };
    // The catalog search takes no volumes, so it returns before the volume list is loaded and does
    // not depend on it.
    if (catalog)
        return listed(CatalogFind(c.appFolder, query, c.platform, print));
    if (LoadVolumeList(c.appFolder, c.volumes, c.platform) == LoadStatus::Fatal)
        return kFailed;
    return listed(FullFind(c.appFolder, c.volumes, query, c.platform, print));
}

int pictures(Context& c) {
    if (c.args.size() > 1)
        return usage("pictures takes at most one query");
    if (LoadVolumeList(c.appFolder, c.volumes, c.platform) == LoadStatus::Fatal)
        return kFailed;
    // Without an argument the search gets an empty query.
    const std::string query = c.args.empty() ? std::string() : c.args[0];
    return listed(
        ImageFind(c.appFolder, c.volumes, query, c.platform, [&](const std::string& t) { c.out(t); }));
}

int ingredients(Context& c) {
    if (c.args.empty())
        return usage("ingredients needs at least one name of the ingredient list");
    const std::vector<std::string> list = loadIngredientList(c.appFolder);
    // The chosen ones in the list's order, each once, as a selection gives them.
    std::vector<std::string> chosen;
    // With a list of A, B, C and the arguments C A C, chosen becomes A, C.
    for (const std::string& entry : list) {
        if (std::find(c.args.begin(), c.args.end(), entry) != c.args.end() &&
            std::find(chosen.begin(), chosen.end(), entry) == chosen.end())
            chosen.push_back(entry);
    }
    // Walked by index because the comparison needs the converted argument and the message the raw
    // one at the same position. One unknown name stops the command before any search.
    for (std::size_t i = 0; i < c.args.size(); ++i) {
        if (std::find(list.begin(), list.end(), c.args[i]) == list.end()) {
            usageError("not in the ingredient list: " + c.rawArgs[i]);
            return kFailed;
        }
    }
    if (LoadVolumeList(c.appFolder, c.volumes, c.platform) == LoadStatus::Fatal)
        return kFailed;
    return listed(
        findIng(c.appFolder, c.volumes, chosen, c.platform, [&](const std::string& t) { c.out(t); }));
}

int word(Context& c) {
    if (c.args.size() != 1)
        return usage("word needs one dictionary word");
    const TitleQuery q = ReceptListWord(c.appFolder, c.args[0], c.volumes, c.platform);
    return printTitles(c, q);
}

int randomChoice(Context& c) {
    char* end = nullptr;
    // With a wrong number of arguments n is -1 and end stays null, so the test below must look at
    // end before reading through it. "12x" is refused because end stops at the x.
    long n = c.args.size() == 1 ? std::strtol(c.args[0].c_str(), &end, 10) : -1;
    if (c.args.size() != 1 || !end || *end != '\0' || n < 0 || n > 100)
        return usage("random needs a count from 0 to 100");
    CatalogTree tree;
    CatalogLoad load = tree.loadFile(c.appFolder + "/db/base.lst");
    // The message does not end the command; the pick goes on with what the tree holds.
    if (!load.ok)
        c.messages.showMessage(load.error, {});
    CliRandom rnd;
    const std::vector<int> picks = randfind(static_cast<int>(n), catalogRecipes(tree), rnd);
    for (int i : picks)
        c.out(tree.entry(i).text);
    // A count of 0 that prints nothing is a success; for a larger count, only an empty pick is a
    // failure.
    return picks.empty() && n > 0 ? kFailed : kDone;
}

const bool registered =
    registerCommand({"find", "find [--catalog] QUERY  full search (or catalog search) for QUERY", find}) &&
    registerCommand({"pictures",
                     "pictures [QUERY]        recipes with GIF pictures (and, without pictures, QUERY)",
                     pictures}) &&
    registerCommand(
        {"ingredients", "ingredients NAME...     recipes holding every named ingredient", ingredients}) &&
    registerCommand({"word", "word WORD               titles that have WORD as a word", word}) &&
    registerCommand(
        {"random", "random N                N recipes of the catalog picked at random", randomChoice});

} // namespace
} // namespace snedar::cli
