#pragma once

#include <string>

#include "common/Platform.h"

namespace snedar {

// db/kod.inf of the application folder.
std::string countryCodeFilePath(const std::string& appFolder);

struct CountryLookup {
    enum class Outcome { Unchanged, Show };
    Outcome outcome = Outcome::Unchanged;
    std::string label; // Windows-1251; what the country label shows when outcome is Show (may be empty)
};

// The country for the text typed in the country field. Fewer than two
// characters, or a code file that cannot be opened, leave the label as it is.
// A line's code and the typed text compare as numbers; the label then shows the
// rest of the line from the blank on, that blank included. No matching line
// empties the label. A code (or typed text) that is not a number is reported
// through platform and leaves the label as it is.
CountryLookup LookupCountry(const std::string& appFolder, const std::string& typed, const Platform& platform);

} // namespace snedar
