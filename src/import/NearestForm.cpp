/*
 * Carries UTF-8 text into Windows-1251, replacing characters the code page lacks with a near form
 * such as "1/2" for ½, and checks whether bytes are valid UTF-8. carryInto decodes a character,
 * looks for its byte in a table built once, and only then turns to the letter strings, the sorted
 * list of forms and the combining marks, with "?" as the last resort. note() records each replaced
 * character once in the carrier's members, which carryInto does not clear, so the list grows over
 * successive calls. The dropped flag, in contrast, starts afresh with each call.
 */
#include "import/NearestForm.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "common/Cp1251.h"

namespace snedar::import {
namespace {

// Code points 0x80..0xFF and the Cyrillic block of Windows-1251, for the
// reverse lookup; 0x98 has no character.
constexpr std::array<char16_t, 64> kHighNonCyrillic = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFF, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

// Every character of the code page lies below U+2200: one table for them.
constexpr char32_t kTableEnd = 0x2200;

// Maps a code point straight to its byte, with -1 for none. The static local is filled on the
// first call and only read afterwards.
const std::array<std::int16_t, kTableEnd>& encodeTable() {
    static const auto table = [] {
        std::array<std::int16_t, kTableEnd> t{};
        t.fill(-1);
        for (char32_t c = 0; c < 0x80; ++c)
            t[c] = static_cast<std::int16_t>(c);
        // The letters А..я are consecutive in both sets: U+0410 becomes 0xC0 and U+044F becomes
        // 0xFF.
        for (char32_t c = 0x410; c <= 0x44F; ++c)
            t[c] = static_cast<std::int16_t>(c - 0x410 + 0xC0);
        // The position gives the byte: the euro sign at index 8 becomes 0x88. The 0xFFFF entry
        // lies past the table's end and is skipped, so no character maps to 0x98.
        for (std::size_t i = 0; i < kHighNonCyrillic.size(); ++i) {
            if (kHighNonCyrillic[i] < kTableEnd)
                t[kHighNonCyrillic[i]] = static_cast<std::int16_t>(0x80 + i);
        }
        return t;
    }();
    return table;
}

int encode(char32_t c) {
    return c < kTableEnd ? encodeTable()[c] : -1;
}

// One letter per code point of Latin-1's letters U+00C0..U+00FF; '*' marks
// the ones with a longer form below.
constexpr std::string_view kLatin1Letters =
    "AAAAAA*CEEEEIIIIDNOOOOOxOUUUUY**aaaaaa*ceeeeiiiidnooooo/ouuuuy*y";
// U+0100..U+017F; '*' as above.
constexpr std::string_view kLatinExtA =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi**JjKkkLlLlLlLlLlNnNnNnnNnOoOoOo**"
    "RrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";

// A form may use only characters the code page holds, as carryInto leaves out the others. It must
// also fit the room reserved there: at most three bytes of output for a two-byte character and
// four for a three-byte one.
struct Form {
    char32_t code;
    const char* form; // UTF-8, may be empty (dropped)
};

// Sorted by code.
constexpr Form kForms[] = {
    {0x00A1, "!"},   {0x00A2, "c"},   {0x00A3, "GBP"}, {0x00A5, "JPY"}, {0x00A8, "\""},  {0x00AA, "a"},
    {0x00AF, "-"},   {0x00B2, "2"},   {0x00B3, "3"},   {0x00B4, "'"},   {0x00B8, ""},    {0x00B9, "1"},
    {0x00BA, "o"},   {0x00BC, "1/4"}, {0x00BD, "1/2"}, {0x00BE, "3/4"}, {0x00BF, "?"},   {0x00C6, "AE"},
    {0x00DE, "Th"},  {0x00DF, "ss"},  {0x00E6, "ae"},  {0x00FE, "th"},  {0x0132, "IJ"},  {0x0133, "ij"},
    {0x0152, "OE"},  {0x0153, "oe"},  {0x0192, "f"},   {0x0218, "S"},   {0x0219, "s"},   {0x021A, "T"},
    {0x021B, "t"},   {0x02B9, "'"},   {0x02BA, "\""},  {0x02BB, "'"},   {0x02BC, "'"},   {0x02C6, "^"},
    {0x02DC, "~"},   {0x0400, "Е"},   {0x040D, "И"},   {0x0450, "е"},   {0x045D, "и"},   {0x2002, " "},
    {0x2003, " "},   {0x2004, " "},   {0x2005, " "},   {0x2006, " "},   {0x2007, " "},   {0x2008, " "},
    {0x2009, " "},   {0x200A, " "},   {0x200B, ""},    {0x200C, ""},    {0x200D, ""},    {0x200E, ""},
    {0x200F, ""},    {0x2010, "-"},   {0x2011, "-"},   {0x2012, "–"},   {0x2015, "—"},   {0x201B, "'"},
    {0x201F, "\""},  {0x202F, " "},   {0x2032, "'"},   {0x2033, "\""},  {0x2043, "-"},   {0x2044, "/"},
    {0x2060, ""},    {0x2103, "°C"},  {0x2109, "°F"},  {0x2150, "1/7"}, {0x2151, "1/9"}, {0x2152, "1/10"},
    {0x2153, "1/3"}, {0x2154, "2/3"}, {0x2155, "1/5"}, {0x2156, "2/5"}, {0x2157, "3/5"}, {0x2158, "4/5"},
    {0x2159, "1/6"}, {0x215A, "5/6"}, {0x215B, "1/8"}, {0x215C, "3/8"}, {0x215D, "5/8"}, {0x215E, "7/8"},
    {0x2212, "-"},   {0x2215, "/"},   {0x2248, "~"},   {0x2264, "<="},  {0x2265, ">="},  {0x2A2F, "x"},
    {0xFB00, "ff"},  {0xFB01, "fi"},  {0xFB02, "fl"},  {0xFB03, "ffi"}, {0xFB04, "ffl"}, {0xFB05, "st"},
    {0xFB06, "st"},  {0xFEFF, ""},
};

// Binary search for the first entry not below c, which is why the list must stay sorted. An empty
// form means the character is dropped, while nullptr means there is no entry; callers must keep
// the two apart.
const char* formOf(char32_t c) {
    std::size_t lo = 0, hi = std::size(kForms);
    while (lo < hi) {
        std::size_t mid = (lo + hi) / 2;
        if (kForms[mid].code < c)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo < std::size(kForms) && kForms[lo].code == c ? kForms[lo].form : nullptr;
}

// Marks that attach to the character before them, variation selectors U+FE00..U+FE0F included;
// carryInto drops those that have no byte or form.
bool isCombining(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F) || (c >= 0xFE00 && c <= 0xFE0F);
}

// Decodes one sequence at s[i], advancing i; U+FFFD for a malformed one.
char32_t decode(std::string_view s, std::size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
        ++i;
        return b;
    }
    // The leading bits give the length. A stray continuation byte or a sequence cut off by the end
    // advances by one byte only, so reading resumes at the very next byte.
    int len = (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t c = len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < len; ++k) {
        auto cb = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        // Skipping just the lead byte saves what follows: E2 82 41 gives two U+FFFD and then "A".
        if ((cb & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (cb & 0x3F);
    }
    // The whole sequence is passed before its value is checked, so the overlong C0 80 gives one
    // U+FFFD and not two.
    i += static_cast<std::size_t>(len);
    // An overlong form, a surrogate or a code beyond Unicode is no character.
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kLeast[len] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        return 0xFFFD;
    return c;
}

} // namespace

// Strict check of the whole text; an empty one passes. A sequence cut off at the end fails,
// because continuation() tests the bound before it reads.
bool isUtf8(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t n = s.size();
    std::size_t i = 0;
    auto continuation = [&](std::size_t k) { return i + k < n && (p[i + k] & 0xC0) == 0x80; };
    while (i < n) {
        // Eight ASCII bytes are passed at once when none has its top bit set. memcpy is used
        // because p + i need not be aligned for a 64-bit read.
        if (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, p + i, 8);
            if ((word & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        // Lead bytes C0 and C1, which could only start overlong forms, and those above F4 fall
        // through to the last branch. After E0, ED, F0 and F4 the second byte has a narrower
        // range, read only once continuation(1) has held.
        const unsigned char b = p[i];
        if (b < 0x80) {
            ++i;
        } else if (b >= 0xC2 && b <= 0xDF) {
            if (!continuation(1))
                return false;
            i += 2;
        } else if ((b & 0xF0) == 0xE0) {
            // No overlong forms, no surrogates.
            if (!continuation(1) || !continuation(2) || (b == 0xE0 && p[i + 1] < 0xA0) ||
                (b == 0xED && p[i + 1] > 0x9F))
                return false;
            i += 3;
        } else if (b >= 0xF0 && b <= 0xF4) {
            if (!continuation(1) || !continuation(2) || !continuation(3) || (b == 0xF0 && p[i + 1] < 0x90) ||
                (b == 0xF4 && p[i + 1] > 0x8F))
                return false;
            i += 4;
        } else {
            return false;
        }
    }
    return true;
}

std::string utf8OfCp1251(std::string_view bytes) {
    return toUtf8(bytes);
}

// Adds one line such as "½ → 1/2" for a character not met before. Later occurrences add nothing,
// so the list stays as short as the set of distinct characters replaced.
void Cp1251Carrier::note(char32_t code, std::string_view form) {
    if (m_seen.find(code) != std::u32string::npos)
        return;
    m_seen += code;
    std::string t;
    appendUtf8(t, code);
    if (isCombining(code))
        t = "\xE2\x97\x8C" + t;                                                // shown on a dotted circle
    t += " \xE2\x86\x92 ";                                                     // →
    t += form.empty() ? std::string_view("(\xD0\xBD\xD0\xB5\xD1\x82)") : form; // (нет)
    m_replaced.push_back(std::move(t));
}

std::string Cp1251Carrier::carry(std::string_view s) {
    std::string out;
    carryInto(out, s);
    return out;
}

// Appends to out and leaves its earlier content alone. s must not view into out, because the
// resize may move the buffer.
void Cp1251Carrier::carryInto(std::string& out, std::string_view s) {
    // No form is longer than half as much again as the character it stands for.
    m_dropped = false;
    const std::size_t base = out.size();
    // Reserving the largest possible result up front lets the loop write through p without bounds
    // checks. ½ takes two bytes and gives three, exactly the half more allowed for.
    out.resize(base + s.size() + s.size() / 2 + 4);
    char* p = out.data() + base;
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            *p++ = static_cast<char>(b);
            ++i;
            continue;
        }
        // А..я, most of what a Russian text holds, straight.
        if ((b == 0xD0 || b == 0xD1) && i + 1 < n && (static_cast<unsigned char>(s[i + 1]) & 0xC0) == 0x80) {
            // D0 90 gives 0x410 and so byte 0xC0. Other letters under these lead bytes, such as Ё,
            // fail the range test and take the table below.
            const char32_t c =
                (static_cast<char32_t>(b & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F);
            if (c >= 0x410 && c <= 0x44F) {
                *p++ = static_cast<char>(c - 0x410 + 0xC0);
                i += 2;
                continue;
            }
        }
        const char32_t c = decode(s, i);
        // The code page's own character comes first, so Ё stays itself as 0xA8 and is not noted as
        // replaced.
        const int e = encode(c);
        if (e >= 0) {
            *p++ = static_cast<char>(e);
            continue;
        }
        // A '*' in the letter strings falls through to the list: é gives "e" at once, Æ goes on to
        // "AE". A malformed byte arrives as U+FFFD, has no form and becomes "?".
        std::string_view form;
        if (c >= 0xC0 && c <= 0xFF && kLatin1Letters[c - 0xC0] != '*')
            form = kLatin1Letters.substr(c - 0xC0, 1);
        else if (c >= 0x100 && c <= 0x17F && kLatinExtA[c - 0x100] != '*')
            form = kLatinExtA.substr(c - 0x100, 1);
        else if (const char* f = formOf(c))
            form = f;
        else if (isCombining(c))
            form = {};
        else
            form = "?";
        // The form itself is UTF-8 that the code page holds.
        for (std::size_t k = 0; k < form.size();) {
            const int fe = encode(decode(form, k));
            if (fe >= 0)
                *p++ = static_cast<char>(fe);
        }
        // Set once a character has vanished altogether; a "?" or a longer form does not count.
        m_dropped = m_dropped || form.empty();
        note(c, form);
    }
    // Cuts off the reserved room that was not used.
    out.resize(static_cast<std::size_t>(p - out.data()));
}

} // namespace snedar::import
