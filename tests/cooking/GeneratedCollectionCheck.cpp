// Reads every recipe of a generated collection and checks that each line
// under a heading of ingredients reads, with the amount the generator wrote
// written back the same, and that every recipe states its yield.
#include <cstdio>
#include <string>

#include "common/Cp1251.h"
#include "cooking/IngredientLine.h"
#include "cooking/RecipeWalk.h"
#include "cooking/Servings.h"

using namespace snedar;

// Exits with 2 for wrong arguments, 1 when the volume list is fatal or the final check does not
// hold, and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s APPFOLDER\n", argv[0]);
        return 2;
    }
    const std::string app = argv[1];
    VolumeTable table;
    Platform platform;
    if (LoadVolumeList(app, table, platform) == LoadStatus::Fatal) {
        std::fprintf(stderr, "no volume list in %s\n", app.c_str());
        return 1;
    }
    long recipes = 0, listed = 0, read = 0, numbered = 0, failures = 0;
    auto fail = [&](std::string_view title, const std::string& line, const char* what) {
        // Every failure is counted, but only the first 20 are printed.
        if (++failures <= 20)
            std::fprintf(stderr, "%s: %s: %s\n", toUtf8(title).c_str(), toUtf8(line).c_str(), what);
    };
    forEachRecipeText(
        app, table, platform, [&](std::string_view title, const std::vector<std::string_view>& body) {
            ++recipes;
            std::vector<std::string> lines(body.begin(), body.end());
            const auto found = readRecipeIngredients(lines);
            std::size_t next = 0;
            bool under = false;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                // Tested before the colon below, since a heading such as "Ингредиенты:" ends in a
                // colon too and would otherwise close the list it opens.
                if (isIngredientHeading(lines[i])) {
                    under = true;
                    continue;
                }
                if (lines[i].empty() || lines[i].back() == ':')
                    under = false;
                if (!under)
                    continue;
                ++listed;
                // Both sequences go up by line index, so one cursor serves the whole recipe and
                // never moves back.
                while (next < found.size() && found[next].lineIndex < i)
                    ++next;
                // The end test comes first, as it guards the indexing after it. An entry may exist
                // for a line that could not be read, hence the isIngredient() test.
                if (next == found.size() || found[next].lineIndex != i || !found[next].line.isIngredient()) {
                    fail(title, lines[i], "not read");
                    continue;
                }
                const IngredientLine& l = found[next].line;
                ++read;
                numbered += l.hasNumber;
                // The generator writes NAME[ (NOTE)]SEPARATOR AMOUNT[ (NOTE)].
                const std::string written = lines[i].substr(l.amountBegin, l.amountEnd - l.amountBegin);
                if (written != amountText(l))
                    fail(title, lines[i], "amount not written back the same");
                // The line must begin with the first name; the empty test guards names[0].
                const std::string before = lines[i].substr(0, l.amountBegin);
                if (l.names.empty() || before.compare(0, l.names[0].size(), l.names[0]) != 0)
                    fail(title, lines[i], "name");
                // Whatever follows the amount must start with a blank, or the reader stopped in
                // the middle of a word.
                const std::string after = lines[i].substr(l.amountEnd);
                if (!after.empty() && after.front() != ' ')
                    fail(title, lines[i], "amount ends inside a word");
            }
            if (!findYield(lines))
                fail(title, "", "no yield");
        });
    std::printf("recipes %ld, lines under headings %ld, read %ld (%ld with a number), failures %ld\n",
                recipes, listed, read, numbered, failures);
    // A run that found next to nothing must not pass: 10 recipes need at least 31 lines under
    // headings.
    return failures == 0 && recipes > 0 && listed > recipes * 3 ? 0 : 1;
}
