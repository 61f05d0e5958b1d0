#pragma once

#include <optional>
#include <string>

namespace snedar::ui {

// The program's application folder, made ready before any window; nothing
// after a message box naming the folder that cannot be used.
std::optional<std::string> programAppFolder();

} // namespace snedar::ui
