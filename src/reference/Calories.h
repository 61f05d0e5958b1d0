#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/Platform.h"
#include "reference/TextGrid.h"

namespace snedar {

inline constexpr int kCaloryColumns = 6;

// The calorie folder kalory/ of the application folder.
std::string caloryFolder(const std::string& appFolder);

// The lines of kalory/index.lst; nothing when it cannot be read (the error is reported).
[[nodiscard]] std::optional<std::vector<std::string>> loadCalorySections(const std::string& appFolder,
                                                                         const Platform& platform);

// Shows the table k.db (k from 1): groups of seven lines, six cells and one
// line not shown; the first group is the header row. A file that cannot be
// opened leaves the grid as it was and returns false.
[[nodiscard]] bool OutCalory(const std::string& appFolder, int k, TextGrid& grid);

// The calorie page being shown: the section list afresh, then section 1.
// False when the section list could not be read (reported; nothing shown).
[[nodiscard]] bool InitialCalory(const std::string& appFolder, std::vector<std::string>& sections,
                                 TextGrid& grid, const Platform& platform);

} // namespace snedar
