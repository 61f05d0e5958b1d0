#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/Platform.h"

namespace snedar {

std::string userbasePath(const std::string& appFolder);

// What the editor panel holds: the title field and the lines of the text box.
struct PersonalEdit {
    std::string title;
    std::vector<std::string> lines;
};

// Titles of all records in file order; empty when the file cannot be opened.
std::vector<std::string> LoadPersonalList(const std::string& appFolder);

// The text of the first record titled exactly title; nothing when the file
// cannot be read or holds no such record (the view or the print work buffer
// is then left as it is).
[[nodiscard]] std::optional<std::vector<std::string>> Outrecept(const std::string& appFolder,
                                                                const std::string& title);

// Whether the editor's content can be stored; shows why not. The caller keeps
// the editor open when it cannot.
[[nodiscard]] bool checkPersonalEdit(const PersonalEdit& edit, const Platform& platform);

// Appends a record; "Ошибка записи в файл базы данных <path>" when it cannot.
[[nodiscard]] bool MyAdd(const std::string& appFolder, const PersonalEdit& edit, const Platform& platform);
// Removes every record titled title; "Ошибка ввода-вывода" when the file cannot be rewritten.
[[nodiscard]] bool MyDelete(const std::string& appFolder, const std::string& title, const Platform& platform);
// Removes every record titled as the edit, then appends it, in one rewrite.
[[nodiscard]] bool MyAppend(const std::string& appFolder, const PersonalEdit& edit, const Platform& platform);

// The save of the editor panel after its title check: a new recipe is
// appended; a changed one replaces the records of its old title and of its new
// title in one rewrite, so that an interrupted save never loses the recipe.
[[nodiscard]] bool SavePersonal(const std::string& appFolder, bool isNew, const std::string& oldTitle,
                                const PersonalEdit& edit, const Platform& platform);

} // namespace snedar
