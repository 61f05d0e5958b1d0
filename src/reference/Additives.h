#pragma once

#include <string>
#include <vector>

#include "reference/TextGrid.h"

namespace snedar {

struct AdditiveRow {
    std::string number;      // a category name, or a code such as "Е 100" (Windows-1251)
    std::string description; // empty for a category
    bool isCategory() const { return description.empty(); }
};

// The 41 rows of the additive table, in order, as stored.
const std::vector<AdditiveRow>& additiveTable();

// The number column as the grid shows it: codes indented by four blanks under their category.
std::string additiveNumberCell(const AdditiveRow& row);

// Fills the grid with the header "Номер", "Описание" and the 41 rows.
void ECODEorganization(TextGrid& grid);

} // namespace snedar
