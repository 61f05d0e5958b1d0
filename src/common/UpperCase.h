#pragma once

#include <string>
#include <string_view>

namespace snedar {

// The Windows ANSI upper-casing of Windows-1251: Latin and Cyrillic letters
// that have capitals in the code page; every other byte stays.
unsigned char ansiUpper(unsigned char c);
std::string ansiUpper(std::string_view s);
void ansiUpperInPlace(std::string& s);

// True when needle occurs in haystack ignoring letter case by that rule.
bool containsIgnoreCase(std::string_view haystack, std::string_view upperNeedle);

} // namespace snedar
