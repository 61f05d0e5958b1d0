#pragma once

#include <string>
#include <vector>

#include "recipes/VolumeTable.h"

namespace snedar {

struct FetchedRecipe {
    bool found = false;
    std::string trimmedTitle; // the request without trailing blanks
    std::string volume;
    std::string picture1;
    std::string picture2;
    std::vector<std::string> header; // the lines between the pictures and the list marker
    std::vector<std::string> body;
};

// Removes trailing spaces (code 32 only; a tab stays).
std::string trimTrailingBlanks(const std::string& title);

// The reading half of showing a recipe: the first record, in scan order (the
// current volume first), whose title line equals the trimmed title (trailing
// blanks aside); when no title is equal, the first whose title line contains
// it (a partial title, a section's name). Updates the current volume.
FetchedRecipe FetchRecipe(const std::string& appFolder, const std::string& title, VolumeTable& table);

} // namespace snedar
