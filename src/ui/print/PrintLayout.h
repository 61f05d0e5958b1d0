#pragma once

#include <QRect>
#include <string>
#include <vector>

namespace snedar::ui {

class PagePrinter;

// The text rectangle of a printed list: 1 inch from the left and top edges of
// the sheet, 5 inches wide, its nominal bottom 2 inches down.
QRect printTextRect(const PagePrinter& printer);

// Mode 1 of the print list: starts the report and writes the composed lines
// (Windows-1251) page by page as a printed recipe reads: each title bold and
// larger, the recipe's markup as its view shows it, a wrapped line going on
// under its own indent; 63 composed lines a page at most and never past the
// bottom of the printable area. Leaves the printer ready for the preview.
void layOutComposed(PagePrinter& printer, const std::vector<std::string>& lines);

} // namespace snedar::ui
