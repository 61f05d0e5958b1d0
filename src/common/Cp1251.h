#pragma once

#include <string>
#include <string_view>

namespace snedar {

// Windows-1251 bytes to UTF-8.
std::string toUtf8(std::string_view cp1251);

struct Cp1251Result {
    std::string text;        // the Windows-1251 bytes, when ok
    std::string unencodable; // UTF-8: each character that has no Windows-1251 form, once
    bool ok() const { return unencodable.empty(); }
};

// UTF-8 to Windows-1251. Nothing is replaced silently: characters that the
// code page cannot hold (and malformed UTF-8) are listed in unencodable.
Cp1251Result fromUtf8(std::string_view utf8);

// Convenience for texts known to be encodable (program literals, tests):
// characters that cannot be held become '?'.
std::string cp1251(std::string_view utf8);

} // namespace snedar
