/*
 * Loads the catalog through a temporary tree and keeps just its verdict, entry count and error
 * text, and builds the report for a file that cannot be opened.
 */
#include "app/CatalogStep.h"

#include "common/Cp1251.h"
#include "recipes/CatalogTree.h"

namespace snedar::app {

std::string cannotOpenMessage(const std::string& utf8Path) {
    return cp1251("Не удается открыть файл ") + cp1251("\"" + utf8Path + "\"");
}

CatalogLoad loadCatalogEntries(const std::string& appFolder) {
    CatalogTree tree;
    const auto load = tree.loadFile(appFolder + "/db/base.lst");
    CatalogLoad out;
    out.ok = load.ok;
    out.count = tree.count();
    out.error = load.error;
    return out;
}

} // namespace snedar::app
