/*
 * Searches a byte buffer for a fixed needle by testing two chosen needle bytes, the probes, before
 * comparing the whole needle. The constructor weighs the needle's bytes against a frequency table
 * and stores the probes with the byte values accepted for them. The public searches turn away an
 * empty or too long needle, then enter the loop picked by a process-wide kernel setting. The loops
 * test 1, 16 or 32 start positions per step and leave the final word to matchesAt. The plain and
 * padded searches differ in how they treat the end of the buffer.
 */
#include "recipes/Finder.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#if (defined(__x86_64__) || defined(__i386__)) && !defined(SNEDAR_NO_SIMD)
// Gates every use of the intrinsics below. Where it is not defined, kernelAvailable accepts Scalar
// alone and the public searches go straight to findScalar.
#define SNEDAR_X86 1
#include <immintrin.h>
#endif

#include "common/UpperCase.h"

namespace snedar {
namespace {

struct Tables {
    std::array<unsigned char, 256> upper{};
    // For each capital: the bytes that upper-case to it (at most two in this code page).
    std::array<std::array<unsigned char, 2>, 256> forms{};
    // Stays 0 for a byte that is not the upper-case result of any byte, such as a small letter
    // that has a capital.
    std::array<unsigned char, 256> formCount{};
    // How often a byte stands in Russian recipe text, roughly, per ten thousand.
    std::array<unsigned short, 256> frequency{};

    Tables() {
        for (int b = 0; b < 256; ++b) {
            auto c = static_cast<unsigned char>(b);
            upper[c] = snedar::ansiUpper(c);
        }
        for (int b = 0; b < 256; ++b) {
            auto c = static_cast<unsigned char>(b);
            unsigned char u = upper[c];
            // The test keeps the write inside the two slots. Bytes are visited in ascending order,
            // so for capital А the forms are 0xC0, then 0xE0.
            if (formCount[u] < 2)
                forms[u][formCount[u]++] = c;
        }
        // а б в г д е ж з и й к л м н о п р с т у ф х ц ч ш щ ъ ы ь э ю я
        constexpr unsigned short letters[32] = {800, 160, 450, 170,  300, 850, 90,  160, 730, 120, 350,
                                                440, 320, 670, 1100, 280, 470, 550, 630, 260, 30,  100,
                                                50,  140, 70,  40,   10,  190, 170, 30,  60,  200};
        // Bytes not set below, Latin letters among them, keep the low weight 2 and so are
        // preferred as probes over common Cyrillic letters.
        for (int b = 0; b < 256; ++b)
            frequency[static_cast<std::size_t>(b)] = 2;
        for (int i = 0; i < 32; ++i) {
            frequency[static_cast<std::size_t>(0xE0 + i)] = letters[i];
            // A capital gets a twentieth of its small letter's weight. The added 1 keeps it above
            // zero: 800 gives 41, and 10 gives 1.
            frequency[static_cast<std::size_t>(0xC0 + i)] = static_cast<unsigned short>(letters[i] / 20 + 1);
        }
        // In Windows-1251 this letter lies outside the run 0xE0 to 0xFF that the loop above fills.
        frequency[0xB8] = 10; // ё
        frequency[' '] = 1500;
        frequency[','] = 150;
        frequency['.'] = 120;
        frequency['\r'] = frequency['\n'] = 300;
        for (int d = '0'; d <= '9'; ++d)
            frequency[static_cast<std::size_t>(d)] = 60;
    }
};

// The local static is built on the first call, and C++ has other threads wait until that
// construction is finished.
const Tables& tables() {
    static const Tables t;
    return t;
}

Finder::Kernel bestKernel() {
#ifdef SNEDAR_X86
    // Asked at run time, because the AVX2 functions are compiled through their target attribute
    // whether or not the machine running the program has AVX2.
    return __builtin_cpu_supports("avx2") ? Finder::Kernel::Avx2 : Finder::Kernel::Sse2;
#else
    return Finder::Kernel::Scalar;
#endif
}

// Atomic because useKernel may store a new value while other threads are searching.
std::atomic<Finder::Kernel>& kernelInUse() {
    static std::atomic<Finder::Kernel> k{bestKernel()};
    return k;
}

} // namespace

bool Finder::kernelAvailable(Kernel k) {
    switch (k) {
    case Kernel::Scalar:
        return true;
#ifdef SNEDAR_X86
    case Kernel::Sse2:
        return true;
    case Kernel::Avx2:
        return __builtin_cpu_supports("avx2");
#endif
    default:
        return false;
    }
}

Finder::Kernel Finder::kernel() {
    // Relaxed order is enough: the value stands alone and announces no other data.
    return kernelInUse().load(std::memory_order_relaxed);
}

Finder::Kernel Finder::useKernel(Kernel k) {
    // An unavailable k is replaced by the best kernel instead of being stored, so the searches do
    // not enter a loop the processor lacks.
    return kernelInUse().exchange(kernelAvailable(k) ? k : bestKernel());
}

// Copies the needle, so the view passed in may end its life afterwards. An empty needle leaves the
// probes at 0, which does no harm because the searches test for it first.
Finder::Finder(std::string_view needle, Mode mode) : m_needle(needle), m_mode(mode) {
    const Tables& t = tables();
    if (mode == Mode::IgnoreCase) {
        for (char& ch : m_needle)
            ch = static_cast<char>(t.upper[static_cast<unsigned char>(ch)]);
    }
    if (m_needle.empty())
        return;
    // Estimates how often a haystack byte would pass the probe test at needle position i. When
    // case is ignored both letter forms pass, so their weights add up: А counts 41 + 800 = 841.
    auto weight = [&](std::size_t i) {
        auto c = static_cast<unsigned char>(m_needle[i]);
        if (mode == Mode::Exact)
            return static_cast<unsigned>(t.frequency[c]);
        unsigned w = 0;
        for (unsigned k = 0; k < t.formCount[c]; ++k)
            w += t.frequency[t.forms[c][k]];
        return w;
    };
    // The two rarest bytes filter best; ties go to the ends of the needle.
    std::size_t best = 0;
    // The strict comparison keeps the earliest position among equal weights.
    for (std::size_t i = 1; i < m_needle.size(); ++i) {
        if (weight(i) < weight(best))
            best = i;
    }
    // While second equals best, no second probe has been chosen, and the first other position is
    // taken whatever its weight. A needle of one byte keeps both probes at 0.
    std::size_t second = best;
    for (std::size_t i = 0; i < m_needle.size(); ++i) {
        if (i != best && (second == best || weight(i) < weight(second)))
            second = i;
    }
    // Both probes are at most size - 1. The read limits of the vector loops rest on that.
    m_probe1 = std::min(best, second);
    m_probe2 = std::max(best, second);
    // Fills both slots in every case, so the loops can compare twice without looking at a count. A
    // digit, which has one form, is stored twice.
    auto setForms = [&](std::size_t at, unsigned char* out) {
        auto c = static_cast<unsigned char>(m_needle[at]);
        if (mode == Mode::Exact || t.formCount[c] == 0) {
            out[0] = out[1] = c;
        } else {
            out[0] = t.forms[c][0];
            out[1] = t.formCount[c] > 1 ? t.forms[c][1] : t.forms[c][0];
        }
    };
    setForms(m_probe1, m_forms1);
    setForms(m_probe2, m_forms2);
}

// Needs the needle's full length readable at p; the callers limit the start position for that
// reason. The needle was upper-cased by the constructor, so only the haystack byte goes through
// the table.
bool Finder::matchesAt(const unsigned char* p) const {
    const auto* n = reinterpret_cast<const unsigned char*>(m_needle.data());
    const std::size_t len = m_needle.size();
    if (m_mode == Mode::Exact)
        return std::memcmp(p, n, len) == 0;
    const unsigned char* up = tables().upper.data();
    for (std::size_t i = 0; i < len; ++i) {
        if (up[p[i]] != n[i])
            return false;
    }
    return true;
}

// The parameter from lets an unpadded vector loop hand over its tail. The bound is written as a
// sum because len - n would wrap for a short haystack: with len 10 and n 3 the last start tried is
// 7.
std::size_t Finder::findScalar(const unsigned char* p, std::size_t len, std::size_t from) const {
    const std::size_t n = m_needle.size();
    for (std::size_t i = from; i + n <= len; ++i) {
        unsigned char a = p[i + m_probe1];
        if (a != m_forms1[0] && a != m_forms1[1])
            continue;
        unsigned char b = p[i + m_probe2];
        if (b != m_forms2[0] && b != m_forms2[1])
            continue;
        if (matchesAt(p + i))
            return i;
    }
    return npos;
}

// The candidate positions of one step: bit k stands for position i + k.
#ifdef SNEDAR_X86
// Without padding the loop stops where a full step would read past the end
// and the rest goes to the scalar loop; with padding the last step is masked.
template <bool Padded>
__attribute__((target("avx2"))) std::size_t Finder::findAvx2(const unsigned char* p, std::size_t len) const {
    const std::size_t n = m_needle.size();
    // Does not wrap, since the public searches have already returned for len < n.
    const std::size_t last = len - n; // the last start position
    const __m256i a1 = _mm256_set1_epi8(static_cast<char>(m_forms1[0]));
    const __m256i b1 = _mm256_set1_epi8(static_cast<char>(m_forms1[1]));
    const __m256i a2 = _mm256_set1_epi8(static_cast<char>(m_forms2[0]));
    const __m256i b2 = _mm256_set1_epi8(static_cast<char>(m_forms2[1]));
    std::size_t i = 0;
    // A load ends at most at i + n - 1 + 32. Without padding that must stay within len: for len 90
    // and n 5 the steps start at 0 and 32, and findScalar takes over at 64. With padding i goes up
    // to last, so a load ends at most 31 bytes past len, inside kPadding.
    for (; Padded ? i <= last : i + 32 + n - 1 <= len; i += 32) {
        __m256i v1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i + m_probe1));
        __m256i v2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i + m_probe2));
        __m256i m1 = _mm256_or_si256(_mm256_cmpeq_epi8(v1, a1), _mm256_cmpeq_epi8(v1, b1));
        __m256i m2 = _mm256_or_si256(_mm256_cmpeq_epi8(v2, a2), _mm256_cmpeq_epi8(v2, b2));
        auto mask = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_and_si256(m1, m2)));
        // Drops start positions after last, where the needle would run into the padding and could
        // match bytes that are not part of the haystack. With last - i = 4 the mask is (2 << 4) -
        // 1 = 31, which keeps bits 0 to 4.
        if (Padded && last - i < 31)
            mask &= (2u << (last - i)) - 1;
        // Takes the lowest set bit first, so the hit returned is the leftmost one.
        while (mask) {
            unsigned bit = static_cast<unsigned>(__builtin_ctz(mask));
            if (matchesAt(p + i + bit))
                return i + bit;
            // Clears the lowest set bit, moving on to the next candidate.
            mask &= mask - 1;
        }
    }
    // The padded loop has covered every start up to last. The unpadded one has i at the first
    // start not yet tested.
    return Padded ? npos : findScalar(p, len, i);
}

template <bool Padded> std::size_t Finder::findSse2(const unsigned char* p, std::size_t len) const {
    const std::size_t n = m_needle.size();
    const std::size_t last = len - n;
    const __m128i a1 = _mm_set1_epi8(static_cast<char>(m_forms1[0]));
    const __m128i b1 = _mm_set1_epi8(static_cast<char>(m_forms1[1]));
    const __m128i a2 = _mm_set1_epi8(static_cast<char>(m_forms2[0]));
    const __m128i b2 = _mm_set1_epi8(static_cast<char>(m_forms2[1]));
    std::size_t i = 0;
    // The same limits as in findAvx2 with steps of 16: a padded load ends at most 15 bytes past
    // len.
    for (; Padded ? i <= last : i + 16 + n - 1 <= len; i += 16) {
        __m128i v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + m_probe1));
        __m128i v2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + m_probe2));
        __m128i m1 = _mm_or_si128(_mm_cmpeq_epi8(v1, a1), _mm_cmpeq_epi8(v1, b1));
        __m128i m2 = _mm_or_si128(_mm_cmpeq_epi8(v2, a2), _mm_cmpeq_epi8(v2, b2));
        auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(m1, m2)));
        // The movemask fills 16 bits only, so 15 is the distance from which no bit needs dropping.
        if (Padded && last - i < 15)
            mask &= (2u << (last - i)) - 1;
        while (mask) {
            unsigned bit = static_cast<unsigned>(__builtin_ctz(mask));
            if (matchesAt(p + i + bit))
                return i + bit;
            mask &= mask - 1;
        }
    }
    return Padded ? npos : findScalar(p, len, i);
}

#endif

std::size_t Finder::find(const char* data, std::size_t len) const {
    const std::size_t n = m_needle.size();
    if (n == 0 || len < n)
        return npos;
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    // Below 64 bytes at most one unpadded step of 32 would fit, and the rest would go to the
    // scalar loop anyway.
    if (len < 64)
        return findScalar(p, len, 0);
#ifdef SNEDAR_X86
    switch (kernel()) {
    case Kernel::Avx2:
        return findAvx2<false>(p, len);
    case Kernel::Sse2:
        return findSse2<false>(p, len);
    case Kernel::Scalar:
        break;
    }
#endif
    return findScalar(p, len, 0);
}

// Has no threshold for short haystacks, because one masked step can cover a piece shorter than the
// vector.
std::size_t Finder::findPadded(const char* data, std::size_t len) const {
    const std::size_t n = m_needle.size();
    if (n == 0 || len < n)
        return npos;
    const auto* p = reinterpret_cast<const unsigned char*>(data);
#ifdef SNEDAR_X86
    switch (kernel()) {
    case Kernel::Avx2:
        return findAvx2<true>(p, len);
    case Kernel::Sse2:
        return findSse2<true>(p, len);
    case Kernel::Scalar:
        break;
    }
#endif
    return findScalar(p, len, 0);
}

} // namespace snedar

namespace snedar {

#ifdef SNEDAR_X86
__attribute__((target("avx2"))) Finder::Either Finder::eitherAvx2(const Finder& a, const Finder& b,
                                                                  const unsigned char* p, std::size_t len) {
    // Both needles fit (the caller saw to it); "last" is each one's last start position.
    const std::size_t lastA = len - a.size();
    const std::size_t lastB = len - b.size();
    // Up to bothValid either needle may start; from there to last only the shorter one fits.
    const std::size_t bothValid = std::min(lastA, lastB);
    const std::size_t last = std::max(lastA, lastB);
    const __m256i a1 = _mm256_set1_epi8(static_cast<char>(a.m_forms1[0]));
    const __m256i a1b = _mm256_set1_epi8(static_cast<char>(a.m_forms1[1]));
    const __m256i a2 = _mm256_set1_epi8(static_cast<char>(a.m_forms2[0]));
    const __m256i a2b = _mm256_set1_epi8(static_cast<char>(a.m_forms2[1]));
    const __m256i b1 = _mm256_set1_epi8(static_cast<char>(b.m_forms1[0]));
    const __m256i b1b = _mm256_set1_epi8(static_cast<char>(b.m_forms1[1]));
    const __m256i b2 = _mm256_set1_epi8(static_cast<char>(b.m_forms2[0]));
    const __m256i b2b = _mm256_set1_epi8(static_cast<char>(b.m_forms2[1]));
    // Gives the mask of the start positions still allowed in the step at i. The first test has to
    // come before the subtraction, which would wrap once lastPos is behind i.
    auto limit = [](std::size_t lastPos, std::size_t i) {
        if (lastPos < i)
            return 0u;
        return lastPos - i < 31 ? (2u << (lastPos - i)) - 1 : ~0u;
    };
    // A needle past its last start position is not probed at all: its probe
    // bytes may lie beyond the padding (the other needle can be much shorter).
    auto candidates = [&](std::size_t i, unsigned& ma, unsigned& mb) __attribute__((target("avx2"))) {
        ma = mb = 0;
        if (i <= lastA) {
            __m256i va1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i + a.m_probe1));
            __m256i va2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i + a.m_probe2));
            __m256i ma1 = _mm256_or_si256(_mm256_cmpeq_epi8(va1, a1), _mm256_cmpeq_epi8(va1, a1b));
            __m256i ma2 = _mm256_or_si256(_mm256_cmpeq_epi8(va2, a2), _mm256_cmpeq_epi8(va2, a2b));
            ma = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_and_si256(ma1, ma2)));
        }
        if (i <= lastB) {
            __m256i vb1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i + b.m_probe1));
            __m256i vb2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i + b.m_probe2));
            __m256i mb1 = _mm256_or_si256(_mm256_cmpeq_epi8(vb1, b1), _mm256_cmpeq_epi8(vb1, b1b));
            __m256i mb2 = _mm256_or_si256(_mm256_cmpeq_epi8(vb2, b2), _mm256_cmpeq_epi8(vb2, b2b));
            mb = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_and_si256(mb1, mb2)));
        }
    };
    // Walks the candidates of both needles together in ascending order and stops at the first byte
    // where either one matches in full. Both are compared at that byte, so a shared start sets
    // both flags.
    auto resolve = [&](std::size_t i, unsigned ma, unsigned mb, Either& e) {
        unsigned mask = ma | mb;
        while (mask) {
            const unsigned bit = static_cast<unsigned>(__builtin_ctz(mask));
            const unsigned one = 1u << bit;
            e.a = (ma & one) && a.matchesAt(p + i + bit);
            e.b = (mb & one) && b.matchesAt(p + i + bit);
            if (e.a || e.b) {
                e.offset = i + bit;
                return true;
            }
            mask &= mask - 1;
        }
        return false;
    };
    Either e;
    std::size_t i = 0;
    // Whole steps in which every position may start either needle: no masking.
    for (; i + 31 <= bothValid; i += 32) {
        unsigned ma, mb;
        candidates(i, ma, mb);
        if ((ma | mb) && resolve(i, ma, mb, e))
            return e;
    }
    // With len 100 and sizes 5 and 40, lastA is 95 and lastB 60. The loop above does the step at 0
    // only. Here the step at 32 keeps all bits for a and bits 0 to 28 for b, and the step at 64
    // leaves b out.
    for (; i <= last; i += 32) {
        unsigned ma, mb;
        candidates(i, ma, mb);
        ma &= limit(lastA, i);
        mb &= limit(lastB, i);
        if ((ma | mb) && resolve(i, ma, mb, e))
            return e;
    }
    return {};
}
#endif

Finder::Either Finder::findEitherPadded(const Finder& a, const Finder& b, const char* data, std::size_t len) {
    // The size tests also keep the subtractions in eitherAvx2 from wrapping.
    const bool useA = !a.empty() && a.size() <= len;
    const bool useB = !b.empty() && b.size() <= len;
    if (useA != useB) {
        // Only one of them can stand here.
        Either e;
        e.offset = (useA ? a : b).findPadded(data, len);
        (useA ? e.a : e.b) = e.offset != npos;
        return e;
    }
    if (!useA)
        return {};
#ifdef SNEDAR_X86
    if (kernel() == Kernel::Avx2)
        return eitherAvx2(a, b, reinterpret_cast<const unsigned char*>(data), len);
#endif
    // Without AVX2: two searches, the second one only up to the first's hit.
    Either e;
    const std::size_t ra = a.findPadded(data, len);
    // Ends the second search so that b can start no later than a's hit: with ra = 10 and four
    // bytes in b the bound is 14, and the last start is 10. The npos case is split off because
    // adding to npos would wrap.
    const std::size_t bound = ra == npos ? len : std::min(len, ra + b.size());
    const std::size_t rb = b.findPadded(data, bound);
    if (ra == npos && rb == npos)
        return e;
    // Since npos is the largest value, the minimum is the real hit when only one needle was found.
    e.offset = std::min(ra, rb);
    e.a = ra == e.offset;
    e.b = rb == e.offset;
    return e;
}

} // namespace snedar
