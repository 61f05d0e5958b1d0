// The writers that snedar-cli has no command for, one per run, as the program
// calls them: the catalog marks, snedar.ini, the two edits of the ingredient
// list and the update window's proxy.inf. Exit 0 when the write was done, 1 with a
// message on stderr when it was not.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/Settings.h"
#include "common/Cp1251.h"
#include "recipes/CatalogTree.h"
#include "search/IngredientSearch.h"
#include "update/UpdateFiles.h"
#include "userdata/Marks.h"

using namespace snedar;

namespace {

// Plays both dialogs for the ingredient edits: the name from the command line is the typed answer,
// and messages go to stderr.
class Answer : public InputSeam, public MessageSeam {
public:
    std::string name;
    // The optional is always engaged, so the edit never sees a cancelled box, whatever prompt it
    // shows.
    std::optional<std::string> inputBox(const std::string&, const std::string&, const std::string&) override {
        return name;
    }
    void showMessage(const std::string& text, const std::string&) override {
        std::fprintf(stderr, "%s\n", toUtf8(text).c_str());
    }
};

int fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        return fail("usage: writer_driver APP marks N | settings | ingredient-add NAME | ingredient-delete "
                    "NAME | proxy HOST PORT");
    const std::string app = argv[1];
    const std::string what = argv[2];
    // Each branch checks its exact argument count before touching argv[3] or argv[4]; a known word
    // with the wrong count falls through to "unknown writer".
    if (what == "marks" && argc == 4) {
        CatalogTree tree;
        if (!tree.loadFile(app + "/db/base.lst").ok)
            return fail("cannot read the catalog");
        // Order matters: the tree is filled from base.lst first, LoadListBase works on that filled
        // tree, and only then is one mark toggled and the result written.
        LoadListBase(app, tree);
        if (!tree.valid(std::atoi(argv[3])) || !tree.toggleMark(std::atoi(argv[3])))
            return fail("no recipe entry of that number");
        return WriteListBase(app, tree) ? 0 : fail("Не удалось сохранить отметки");
    }
    if (what == "settings" && argc == 3) {
        // A settings file that cannot be read is replaced by the defaults, and flipping one flag
        // makes the written settings differ from those read.
        auto s = app::readSettingsFile(app).value_or(app::defaultSettings(app));
        s.leaveTraces = !s.leaveTraces;
        return app::writeSettingsFile(app, s) ? 0 : fail("Не удалось сохранить настройки");
    }
    if ((what == "ingredient-add" || what == "ingredient-delete") && argc == 4) {
        Answer answer;
        answer.name = cp1251(argv[3]);
        Platform platform;
        platform.input = &answer;
        platform.messages = &answer;
        auto list = loadIngredientList(app);
        IngredientEdit done;
        if (what == "ingredient-add") {
            done = addIngredient(app, list, platform);
        } else {
            std::vector<int> selected;
            // deleteIngredient takes list positions, not names. The comparison is exact and
            // case-sensitive: with Лук, Мука, Соль, the name "Соль" selects {2}.
            for (std::size_t i = 0; i < list.size(); ++i)
                if (list[i] == answer.name)
                    selected.push_back(static_cast<int>(i));
            done = deleteIngredient(app, list, selected, platform);
        }
        // Every outcome other than Done, a refused duplicate included, ends in exit code 1.
        return done == IngredientEdit::Done ? 0 : fail("Не удалось сохранить список ингредиентов");
    }
    if (what == "proxy" && argc == 5) {
        const update::ProxyFields proxy{cp1251(argv[3]), cp1251(argv[4]), true};
        return update::writeProxyFile(app, proxy) ? 0 : fail("Не удалось сохранить настройки прокси");
    }
    return fail("unknown writer");
}
