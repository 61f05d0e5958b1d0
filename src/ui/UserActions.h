#pragma once

#include <QPixmap>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "common/Platform.h"

namespace snedar::ui {

// What the user typed, as Windows-1251; nothing (after telling the user which
// characters cannot be stored, and on which line) when the code page cannot
// hold all of it. The caller keeps its editor open then.
std::optional<std::string> typedText(const Platform& platform, const QString& text);
// The same for a multi-line box, split into its lines as a memo counts them.
std::optional<std::vector<std::string>> typedLines(const Platform& platform, const QString& text);

// The grade icons of the rated dishes, 18 by 18 pixels, for grades 1 to 5.
QPixmap gradeIcon(int grade);

} // namespace snedar::ui
