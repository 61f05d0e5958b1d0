#pragma once

#include <optional>
#include <string>

namespace snedar::ui {

// Before any window: ties the program to its desktop entry and icon, and
// makes its application folder ready. Nothing after a message box naming
// the folder that cannot be used.
std::optional<std::string> setUpProgram();

} // namespace snedar::ui
