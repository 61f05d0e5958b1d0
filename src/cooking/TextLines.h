#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace snedar {

// A recipe text's lines end at CR LF, at a lone LF or at a lone CR.

// The first CR or LF from p on, or last: one pass for both, lines being short.
inline const char* lineBreak(const char* p, const char* last) {
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; last - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int m = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)));
        if (m != 0)
            return p + __builtin_ctz(static_cast<unsigned>(m));
    }
#endif
    while (p < last && *p != '\n' && *p != '\r')
        ++p;
    return p;
}

// Where the line after the break at end starts.
inline const char* afterBreak(const char* end, const char* last) {
    return end + (end + 1 < last && end[0] == '\r' && end[1] == '\n' ? 2 : 1);
}

// The lines of text, each without its break.
inline void splitLines(std::string_view text, std::vector<std::string_view>& lines) {
    const char* const last = text.data() + text.size();
    for (const char* from = text.data(); from < last;) {
        const char* end = lineBreak(from, last);
        lines.emplace_back(from, static_cast<std::size_t>(end - from));
        from = afterBreak(end, last);
    }
}

// The line breaks in [p, q), q a line start: a CR LF counts once.
inline std::size_t lineBreaksIn(const char* p, const char* q) {
    std::size_t n = 0;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    // Seventeen bytes at least, so that a CR at the block's end sees the byte after it.
    for (; q - p >= 17; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const auto l = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf)));
        const auto c = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr)));
        const unsigned lfAfter = (l >> 1) | (p[16] == '\n' ? 0x8000u : 0u);
        n += static_cast<std::size_t>(__builtin_popcount(l) + __builtin_popcount(c & ~lfAfter));
    }
#endif
    for (; p < q; ++p)
        n += *p == '\n' || (*p == '\r' && !(p + 1 < q && p[1] == '\n'));
    return n;
}

} // namespace snedar
