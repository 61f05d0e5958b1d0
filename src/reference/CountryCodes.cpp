/*
 * Finds a country's label by reading the code file line by line until a code equals the typed text
 * as a number. The result starts as Unchanged and becomes Show only on a match or after a full
 * read without one, so the other returns keep the old label.
 */
#include "reference/CountryCodes.h"

#include "common/FileLookup.h"
#include "common/LineReader.h"
#include "reference/IntegerText.h"

namespace snedar {

std::string countryCodeFilePath(const std::string& appFolder) {
    return dataFilePath(appFolder + "/db", "kod.inf");
}

CountryLookup LookupCountry(const std::string& appFolder, const std::string& typed,
                            const Platform& platform) {
    CountryLookup result;
    if (typed.size() < 2)
        return result;
    LineReader reader(countryCodeFilePath(appFolder));
    if (!reader.isOpen())
        return result;
    auto wanted = parseInteger(typed);
    if (!wanted) {
        platform.message(notAnIntegerMessage(typed, {}, 0));
        return result;
    }
    std::string line;
    long lineNumber = 0;
    while (reader.next(line)) {
        ++lineNumber;
        auto blank = line.find(' ');
        // A line that starts with a blank is not skipped here: its code is empty, which is
        // reported and ends the search.
        if (blank == std::string::npos)
            continue;
        std::string code = line.substr(0, blank);
        auto value = parseInteger(code);
        if (!value) {
            platform.message(notAnIntegerMessage(code, "kod.inf", lineNumber));
            return result;
        }
        // Comparing values lets a typed 007 match a line whose code is 7.
        if (*value == *wanted) {
            result.outcome = CountryLookup::Outcome::Show;
            result.label = line.substr(blank);
            return result;
        }
    }
    if (reader.failed())
        return result;
    result.outcome = CountryLookup::Outcome::Show;
    return result;
}

} // namespace snedar
