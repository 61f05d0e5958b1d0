#pragma once

#include <string>
#include <vector>

namespace snedar {

// What an ingredient search found in a recipe, to be marked there: for each
// chosen name, the name and the alternatives of its line of db/ingr.lst (the
// name alone when the file has no such line).
std::vector<std::string> ingredientSearchWords(const std::string& appFolder,
                                               const std::vector<std::string>& chosen);

} // namespace snedar
