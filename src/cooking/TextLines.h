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
    // Each byte that ends a line (an LF, or a CR no LF follows) adds one to
    // its lane; the lanes are summed before any can pass 255.
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    while (q - p >= 17) {
        __m128i lanes = _mm_setzero_si128();
        for (int k = 0; k < 255 && q - p >= 17; ++k, p += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i after = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
            const __m128i loneCr = _mm_andnot_si128(_mm_cmpeq_epi8(after, lf), _mm_cmpeq_epi8(v, cr));
            lanes = _mm_sub_epi8(lanes, _mm_or_si128(_mm_cmpeq_epi8(v, lf), loneCr));
        }
        const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
        n += static_cast<std::size_t>(_mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4));
    }
#endif
    for (; p < q; ++p)
        n += *p == '\n' || (*p == '\r' && !(p + 1 < q && p[1] == '\n'));
    return n;
}

} // namespace snedar
