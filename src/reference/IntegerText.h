#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace snedar {

// A whole number as the data files write it: optional leading blanks, an
// optional sign, decimal digits, and nothing after them; nothing when the text
// is not such a number or does not fit 32 bits.
std::optional<int> parseInteger(std::string_view text);

// The report of a failed conversion (Windows-1251): the text, and where it stood.
std::string notAnIntegerMessage(const std::string& cp1251Text, const std::string& utf8File, long lineNumber);

// The report of a data file that cannot be opened (Windows-1251).
std::string cannotOpenMessage(const std::string& utf8Path);

} // namespace snedar
