#pragma once

#include <string>
#include <vector>

#include "recipes/CatalogTree.h"

namespace snedar {

// db/user.inf of the application folder.
std::string marksFilePath(const std::string& appFolder);

// Gives the mark picture to every recipe entry the marks file names. A
// missing file marks nothing; lines that are no entry number of a recipe
// (after the catalog changed) are passed over.
void LoadListBase(const std::string& appFolder, CatalogTree& tree);

// Rewrites the marks file from the marked entries, in entry-number order; a
// file that holds them already is left alone.
[[nodiscard]] bool WriteListBase(const std::string& appFolder, const CatalogTree& tree);

// The texts of the marked entries in entry-number order: the marked-recipes list.
std::vector<std::string> markedTitles(const CatalogTree& tree);

} // namespace snedar
