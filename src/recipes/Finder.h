#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace snedar {

// Finds one needle in Windows-1251 bytes, exactly or ignoring letter case by
// the ANSI upper-casing, without upper-casing the haystack: two probe bytes of
// the needle (its rarest letters) filter the positions 32 at a time, and only
// the survivors are compared in full.
class Finder {
public:
    enum class Mode { Exact, IgnoreCase };
    static constexpr std::size_t npos = std::string_view::npos;

    Finder() = default;
    Finder(std::string_view needle, Mode mode);

    bool empty() const { return m_needle.empty(); }
    std::size_t size() const { return m_needle.size(); }
    // The needle as compared (upper-cased when ignoring case).
    const std::string& needle() const { return m_needle; }

    // Offset of the first occurrence in [data, data + len); npos when there is
    // none or the needle is empty.
    std::size_t find(const char* data, std::size_t len) const;
    std::size_t find(std::string_view hay) const { return find(hay.data(), hay.size()); }
    bool in(std::string_view hay) const { return find(hay) != npos; }

    // Bytes that findPadded may read past the end of its haystack.
    static constexpr std::size_t kPadding = 64;
    // As find, for a haystack followed by kPadding readable bytes (their
    // content does not matter): no byte-by-byte tail, so short pieces of a
    // large buffer are searched at full speed.
    std::size_t findPadded(const char* data, std::size_t len) const;

    // The first offset at which a or b occurs in a padded haystack, with which
    // of them stand there (both, when they start at the same byte), in one
    // pass over the bytes.
    struct Either {
        std::size_t offset = npos;
        bool a = false;
        bool b = false;
    };
    static Either findEitherPadded(const Finder& a, const Finder& b, const char* data, std::size_t len);

    // The loop that filters positions: chosen once from what the processor
    // offers; tests pick each one in turn.
    enum class Kernel { Scalar, Sse2, Avx2 };
    static bool kernelAvailable(Kernel k);
    static Kernel kernel();
    // Uses k from now on (process-wide) and returns the one used before; k must be available.
    static Kernel useKernel(Kernel k);

private:
    bool matchesAt(const unsigned char* p) const;
    static Either eitherAvx2(const Finder& a, const Finder& b, const unsigned char* p, std::size_t len);
    std::size_t findScalar(const unsigned char* p, std::size_t len, std::size_t from) const;
    template <bool Padded> std::size_t findAvx2(const unsigned char* p, std::size_t len) const;
    template <bool Padded> std::size_t findSse2(const unsigned char* p, std::size_t len) const;

    std::string m_needle;
    Mode m_mode = Mode::Exact;
    std::size_t m_probe1 = 0;
    std::size_t m_probe2 = 0;
    // The bytes that stand for each probe byte (the letter in either case).
    unsigned char m_forms1[2] = {0, 0};
    unsigned char m_forms2[2] = {0, 0};
};

} // namespace snedar
