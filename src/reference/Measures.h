#pragma once

#include <string>
#include <vector>

#include "reference/TextGrid.h"

namespace snedar {

// The heading over the two lists of old measures: each word over its list.
const std::string& oldMeasuresHeading();
// Old measures and their values (the left list), each line indented by five blanks.
const std::vector<std::string>& oldMeasuresLeft();
// Comparative measures (the right list), blanks and empty lines as shown.
const std::vector<std::string>& oldMeasuresRight();

// The modern weights grid: "Название", "Стакан", "Ст.ложка", "Ч.ложка" and 33 rows.
void NewTabOrd(TextGrid& grid);

} // namespace snedar
