#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/Platform.h"

namespace snedar {

std::string commentFolder(const std::string& appFolder);

// The comment file of a recipe title: the title without its trailing blanks,
// as a file name inside comment/ (an existing file whose name differs only in
// letter case is that file). Nothing when the title cannot be such a name.
std::optional<std::string> commentFilePath(const std::string& appFolder, const std::string& title);

// The comment's lines; nothing when there is no comment file or it cannot be read.
[[nodiscard]] std::optional<std::vector<std::string>> ReadComment(const std::string& appFolder,
                                                                  const std::string& title);

// Stores what the comment editor holds: no line deletes the comment file, any
// line (even an empty one) writes it. The old file stays as it was when the new
// one cannot be written ("Не могу сохранить комментарий, ошибка дисковой операции").
[[nodiscard]] bool SaveComment(const std::string& appFolder, const std::string& title,
                               const std::vector<std::string>& lines, const Platform& platform);

// Lines of a multi-line text box as the comment file holds them: none for an
// empty box, and a final line break does not start one more line.
std::vector<std::string> textBoxLines(const std::string& text);

} // namespace snedar
