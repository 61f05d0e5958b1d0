#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "import/ImportedRecipe.h"

namespace snedar::import {

// The schema.org readers over parsed JSON, shared by the JSON files and the
// pages (JSON-LD, and microdata turned into the same shape).
bool isRecipe(const nlohmann::json& item);
void collectRecipes(const nlohmann::json& item, std::vector<ImportedRecipe>& out, int depth = 0);
ImportedRecipe recipeOf(const nlohmann::json& item);

} // namespace snedar::import
