#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "recipes/VolumeTable.h"

namespace snedar::import {

// A stored recipe as a schema.org Recipe (JSON text, UTF-8) that the importer
// reads back to the same text: the sections of an imported recipe become
// recipeIngredient, recipeInstructions, recipeYield, totalTime and url; a text
// of any other shape goes whole into "text".
std::string recipeJson(const std::string& cp1251Title, const std::vector<std::string>& cp1251Lines);

struct ExportedRecipe {
    std::string title; // Windows-1251
    std::vector<std::string> lines;
};

// One recipe as an object, several as a list.
std::string recipesJson(const std::vector<ExportedRecipe>& recipes);

// The text of a title: the collection's record of exactly that title, else the
// personal recipe; nothing when neither has it.
bool findRecipeText(const std::string& appFolder, VolumeTable& table,
                    const std::unordered_set<std::string>& collection, const std::string& cp1251Title,
                    std::vector<std::string>& lines);

struct ExportOutcome {
    std::vector<std::string> missing; // titles found nowhere (Windows-1251)
    int written = 0;
    bool writeFailed = false;
};

// Writes the recipes found of titles to path (atomically); nothing is written
// when none is found.
ExportOutcome exportRecipes(const std::string& appFolder, VolumeTable& table,
                            const std::vector<std::string>& titles, const std::string& path);

} // namespace snedar::import
