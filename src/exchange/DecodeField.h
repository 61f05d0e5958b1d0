#pragma once

#include <optional>
#include <string>

namespace snedar {

// The password field of a ratings server list: groups of three decimal digits,
// each a position (from 1) in the program's character table. Characters after
// the last whole group, and groups naming no position of the table, are ignored.
std::string DecodeField(const std::string& encoded);

// The inverse, for people who make their own server list: nothing when the
// text holds a character the table lacks.
std::optional<std::string> EncodeField(const std::string& cp1251Text);

// The table itself (Windows-1251 bytes), so that tools and tests can list it.
const std::string& fieldCharacterTable();

} // namespace snedar
