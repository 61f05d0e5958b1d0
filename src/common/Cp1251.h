#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace snedar {

// Windows-1251 bytes to UTF-8.
std::string toUtf8(std::string_view cp1251);

// A character the code page cannot hold, and the line (from 1) where it first stands.
struct UnencodableChar {
    char32_t code = 0; // U+FFFD for malformed UTF-8
    int line = 1;
};

struct Cp1251Result {
    std::string text;                 // the Windows-1251 bytes, when ok
    std::string unencodable;          // UTF-8: each character that has no Windows-1251 form, once
    std::vector<UnencodableChar> bad; // the same characters, in order of first appearance
    bool ok() const { return unencodable.empty(); }
};

// UTF-8 to Windows-1251. Nothing is replaced silently: characters that the
// code page cannot hold (and malformed UTF-8) are listed in unencodable. Takes
// time in proportion to the text, however many characters are refused.
Cp1251Result fromUtf8(std::string_view utf8);

// How many refused characters a message names before "…".
inline constexpr std::size_t kNamedUnencodable = 30;

// The one message (Windows-1251) that refuses a text the code page cannot
// hold: it names each refused character once by its code and line, at most
// kNamedUnencodable of them.
std::string unencodableMessage(const Cp1251Result& refused);

// Appends one code point as UTF-8.
void appendUtf8(std::string& out, char32_t code);

// Convenience for texts known to be encodable (program literals, tests):
// characters that cannot be held become '?'.
std::string cp1251(std::string_view utf8);

} // namespace snedar
