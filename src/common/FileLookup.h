#pragma once

#include <string>

namespace snedar {

// The path of name (UTF-8) inside folder: the exact name when it exists,
// otherwise the first entry whose name equals it ignoring letter case
// (installations copied from Windows mix cases), otherwise the exact path.
std::string findIgnoringCase(const std::string& folder, const std::string& utf8Name);

// folder + "/" + the Windows-1251 name of a data file, found as above.
std::string dataFilePath(const std::string& folder, const std::string& cp1251Name);

// A name from outside must stay in its folder: no "/", "\", NUL, and not "." or "..".
bool isSafeFileName(const std::string& name);

} // namespace snedar
