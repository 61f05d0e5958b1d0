#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace snedar {

enum class PrintedLineKind { Title, Text, CommentHeading };

// One composed line as the page shows it.
struct PrintedLine {
    PrintedLineKind kind = PrintedLineKind::Text;
    std::size_t indent = 0; // leading blanks, tabs expanded; wrapped rows continue under them
    std::string text;       // Windows-1251, without the leading blanks
};

// The composed print text (see composePrint) laid out for reading: each
// recipe's title apart, the recipe lines with their link braces and the angle
// brackets of their notes taken away, as the recipe view shows them, tabs
// expanded to every eighth column. Comments and titles stay as written. Lines
// that do not follow the composition are plain text.
std::vector<PrintedLine> printedLines(const std::vector<std::string>& composed);

// One recipe's lines (Windows-1251) with the markup taken away as above; the
// span open at the end of a line goes on into the next.
std::vector<std::string> withoutMarkup(const std::vector<std::string>& recipeLines);

} // namespace snedar
