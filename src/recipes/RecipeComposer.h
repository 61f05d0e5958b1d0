#pragma once

#include <optional>
#include <string>
#include <vector>

#include "recipes/RecipeFetch.h"
#include "recipes/VolumeTable.h"

namespace snedar {

// What showing a recipe puts on screen, assembled without the windows.
struct ComposedRecipe {
    FetchedRecipe fetched;
    // False when not one volume of the table could be opened: the views then
    // keep what they show.
    bool anyVolumeRead = true;
    std::vector<std::string> buffer; // the display buffer: body, then inserted secrets
    bool hasPicture() const { return !fetched.picture1.empty() || !fetched.picture2.empty(); }
};

// Fetches title and assembles the display buffer; with insertSecrets the
// matching groups of db/svas.db follow the body.
ComposedRecipe composeRecipe(const std::string& appFolder, const std::string& title, VolumeTable& table,
                             bool insertSecrets);

// Appends to buffer every group of db/svas.db whose key occurs in the
// upper-cased title, each under the heading "Несколько секретов:". Nothing
// happens when the file cannot be opened.
void InsertSecrets(const std::string& appFolder, const std::string& trimmedTitle,
                   std::vector<std::string>& buffer);
// The same over the lines of db/svas.db already read.
void InsertSecrets(const std::vector<std::string>& svasLines, const std::string& trimmedTitle,
                   std::vector<std::string>& buffer);

} // namespace snedar
