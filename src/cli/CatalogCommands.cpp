#include "cli/Cli.h"
#include "common/Cp1251.h"
#include "recipes/CatalogTree.h"
#include "recipes/CommentFile.h"
#include "recipes/RecipeComposer.h"
#include "reference/SecretStore.h"
#include "userdata/Marks.h"

namespace snedar::cli {
namespace {

// What the recipe view and its comment view show for a title.
int show(Context& c) {
    if (c.args.size() != 1)
        return usage("show needs one title");
    const auto recipe = shownRecipe(c, c.args[0]);
    if (!recipe)
        return kFailed;
    for (const auto& line : recipe->buffer)
        c.out(line);
    if (auto comment = readCommentFile(c.appFolder, recipe->fetched.trimmedTitle)) {
        c.out("--- comment ---");
        for (const auto& line : *comment)
            c.out(line);
    }
    return kDone;
}

// The tree as the start-up leaves it: loaded, pictured, marks restored.
int catalog(Context& c) {
    if (!c.args.empty())
        return usage("catalog takes no arguments");
    CatalogTree tree;
    const auto load = tree.loadFile(c.appFolder + "/db/base.lst");
    if (load.ok) {
        tree.assignPictures();
        LoadListBase(c.appFolder, tree);
    }
    // As the window shows the tree: sections of one name at one level are one.
    for (const int i : tree.treeOrder()) {
        const auto& e = tree.entry(i);
        c.out(std::to_string(i) + "\t" + std::to_string(e.depth) + "\t" + std::to_string(e.image) + "\t" +
              e.text);
    }
    if (!load.ok) {
        c.platform.message(load.error);
        return kFailed;
    }
    return kDone;
}

// What a click on a link of a recipe text leads to.
int link(Context& c) {
    if (c.args.size() != 1)
        return usage("link needs one text");
    const auto target = followLink(c.appFolder, c.args[0]);
    switch (target.kind) {
    case LinkTarget::Address:
        c.platform.shell->openDocument(toUtf8(target.address));
        return kDone;
    case LinkTarget::Unreadable:
        reportSecretFileError(c.appFolder, c.platform);
        return kFailed;
    case LinkTarget::Secrets:
        break;
    }
    for (const auto& line : target.lines)
        c.out(line);
    return target.lines.empty() ? kFailed : kDone;
}

// The && chain registers from left to right and stops at the first call that returns false, so the
// commands after it would stay unregistered.
const bool registered =
    registerCommand(
        {"show", "show TITLE              the recipe as its view shows it, and its comment", show}) &&
    registerCommand({"catalog",
                     "catalog                 NUMBER TAB DEPTH TAB PICTURE TAB TEXT per catalog entry",
                     catalog}) &&
    registerCommand({"link", "link TEXT               where a link of a recipe text leads", link});

} // namespace
} // namespace snedar::cli
