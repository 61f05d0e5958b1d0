/*
 * Converts between Windows-1251 and UTF-8 through one table for the upper 128 byte values. Towards
 * UTF-8, bytes from 0x80 up are looked up in it and appended as code points; the other way, a
 * decoder yields one code point at a time and an encoder finds its byte. The two callers of that
 * pair differ in how they treat a refusal: fromUtf8 records it with its line, for
 * unencodableMessage to word, while cp1251 puts a question mark and goes on.
 */
#include "common/Cp1251.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <unordered_set>

namespace snedar {
namespace {

// 0x98 has no character; it maps to U+0098 so that every byte round-trips.
constexpr std::array<char16_t, 128> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410,
    0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A,
    0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444,
    0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F};

// Returns the byte for c, or -1 when the code page has none. U+0416 lies in the run the table
// holds in order, so it gives 0x416 - 0x410 + 0xC0 = 0xC6 without a search; U+20AC stands at index
// 8 of kHigh and gives 0x88.
int encodeChar(char32_t c) {
    if (c < 0x80)
        return static_cast<int>(c);
    if (c >= 0x410 && c <= 0x44F)
        return static_cast<int>(c - 0x410 + 0xC0);
    for (int i = 0; i < 128; ++i) {
        if (kHigh[static_cast<std::size_t>(i)] == c)
            return 0x80 + i;
    }
    return -1;
}

// Decodes one UTF-8 sequence at s[i]; returns the code point and advances i,
// or returns U+FFFFFFFF on malformed input (advancing one byte).
char32_t decodeUtf8(std::string_view s, std::size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    // The top bits of the lead byte give the length: 0xD0 >> 5 is 6, so D0 96 takes two bytes and
    // decodes to (0x10 << 6) | 0x16 = 0x416. A stray continuation byte fits no case and gets 0.
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) {
        ++i;
        return 0xFFFFFFFF;
    }
    char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < len; ++k) {
        auto cb = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((cb & 0xC0) != 0x80) {
            // Only the lead byte is given up, so the byte that broke the sequence is tried again
            // as a lead of its own.
            ++i;
            return 0xFFFFFFFF;
        }
        c = (c << 6) | (cb & 0x3F);
    }
    i += static_cast<std::size_t>(len);
    return c;
}

} // namespace

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string toUtf8(std::string_view in) {
    std::string out;
    out.reserve(in.size() * 2);
    for (char ch : in) {
        // char may be signed, and a negative value would pass the test below as ASCII.
        auto b = static_cast<unsigned char>(ch);
        if (b < 0x80)
            out += ch;
        else
            appendUtf8(out, kHigh[b - 0x80]);
    }
    return out;
}

Cp1251Result fromUtf8(std::string_view in) {
    Cp1251Result r;
    r.text.reserve(in.size());
    std::unordered_set<char32_t> seen;
    int line = 1;
    std::size_t i = 0;
    while (i < in.size()) {
        std::size_t start = i;
        char32_t c = decodeUtf8(in, i);
        int b = c == 0xFFFFFFFF ? -1 : encodeChar(c);
        if (b < 0) {
            const char32_t code = c == 0xFFFFFFFF ? 0xFFFD : c;
            // Malformed bytes share the code U+FFFD, so only the first of them is listed.
            // unencodable takes the source bytes as they stood, and once it is not empty ok() is
            // false.
            if (seen.insert(code).second) {
                r.unencodable.append(in.substr(start, i - start));
                r.bad.push_back({code, line});
            }
            continue;
        }
        if (c == U'\n')
            ++line;
        r.text += static_cast<char>(b);
    }
    return r;
}

std::string unencodableMessage(const Cp1251Result& refused) {
    std::string named;
    for (std::size_t k = 0; k < refused.bad.size(); ++k) {
        // With 31 refused characters the first 30 are named and the ellipsis follows; with exactly
        // 30 there is none. named is already Windows-1251, hence the raw byte.
        if (k == kNamedUnencodable) {
            named += ", \x85"; // …
            break;
        }
        char one[48];
        std::snprintf(one, sizeof one, "%sU+%04X", k ? ", " : "", static_cast<unsigned>(refused.bad[k].code));
        named += one;
        named += cp1251(" в строке ") + std::to_string(refused.bad[k].line);
    }
    return cp1251("Этот текст нельзя сохранить: в нём есть знаки, которых нет в кодировке "
                  "Windows-1251, в которой программа хранит свои файлы (") +
           named + cp1251(").\r\nУберите или замените их и сохраните снова.");
}

std::string cp1251(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t c = decodeUtf8(utf8, i);
        int b = c == 0xFFFFFFFF ? -1 : encodeChar(c);
        // Malformed input gives one question mark per byte skipped: E2 82 at the end of the text
        // becomes two.
        out += b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

} // namespace snedar
