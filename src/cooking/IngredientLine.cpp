#include "cooking/IngredientLine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <utility>

#include "common/Cp1251.h"
#include "common/UpperCase.h"
#include "cooking/TextLines.h"

namespace snedar {
namespace {

bool isLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0xC0 || c == 0xA8 || c == 0xB8;
}
bool isDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}
// Blanks are asked about at every end of every piece of a line: one table
// read rather than three comparisons.
constexpr std::array<bool, 256> kBlanks = [] {
    std::array<bool, 256> t{};
    t[' '] = t['\t'] = t[0xA0] = true;
    return t;
}();
bool isBlank(unsigned char c) {
    return kBlanks[c];
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

const std::array<unsigned char, 256>& upperTable() {
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        for (int c = 0; c < 256; ++c)
            t[static_cast<std::size_t>(c)] = ansiUpper(static_cast<unsigned char>(c));
        return t;
    }();
    return table;
}

// Where the upper-cased needle stands in s, letter case ignored; npos when nowhere.
std::size_t findUpper(std::string_view s, std::string_view upperNeedle) {
    const std::array<unsigned char, 256>& table = upperTable();
    if (upperNeedle.empty() || s.size() < upperNeedle.size())
        return std::string_view::npos;
    for (std::size_t i = 0; i + upperNeedle.size() <= s.size(); ++i) {
        std::size_t k = 0;
        while (k < upperNeedle.size() &&
               table[static_cast<unsigned char>(s[i + k])] == static_cast<unsigned char>(upperNeedle[k]))
            ++k;
        if (k == upperNeedle.size())
            return i;
    }
    return std::string_view::npos;
}

// A line seen upper-cased, each byte through the table as it is looked at:
// most bytes of a line are never looked at, so no upper-cased copy is made.
class UpperLine {
public:
    explicit UpperLine(std::string_view line) : m_line(line), m_table(upperTable().data()) {}
    std::size_t size() const { return m_line.size(); }
    unsigned char operator[](std::size_t i) const { return m_table[static_cast<unsigned char>(m_line[i])]; }
    // Whether the upper-cased word stands at p; its first known bytes are
    // known to stand there.
    bool has(std::size_t p, std::string_view upperWord, std::size_t known = 0) const {
        if (p > m_line.size() || m_line.size() - p < upperWord.size())
            return false;
        for (std::size_t i = known; i < upperWord.size(); ++i)
            if ((*this)[p + i] != static_cast<unsigned char>(upperWord[i]))
                return false;
        return true;
    }

private:
    std::string_view m_line;
    const unsigned char* m_table;
};

// Declined forms of a unit written as a word: with 1, with 2-4, with 5 and
// more, and with a fraction ("0,5 стакана", "0,5 столовой ложки").
struct UnitWord {
    Unit unit;
    std::array<const char*, 4> forms;
};

const UnitWord kWords[] = {
    {Unit::Glass, {"стакан", "стакана", "стаканов", "стакана"}},
    {Unit::Tablespoon, {"столовая ложка", "столовые ложки", "столовых ложек", "столовой ложки"}},
    {Unit::Tablespoon, {"ст. ложка", "ст. ложки", "ст. ложек", "ст. ложки"}},
    {Unit::Teaspoon, {"чайная ложка", "чайные ложки", "чайных ложек", "чайной ложки"}},
    {Unit::Teaspoon, {"ч. ложка", "ч. ложки", "ч. ложек", "ч. ложки"}},
    {Unit::Clove, {"зубчик", "зубчика", "зубчиков", "зубчика"}},
    {Unit::Bunch, {"пучок", "пучка", "пучков", "пучка"}},
    {Unit::Pinch, {"щепотка", "щепотки", "щепоток", "щепотки"}},
    {Unit::Can, {"банка", "банки", "банок", "банки"}},
    {Unit::Pack, {"упаковка", "упаковки", "упаковок", "упаковки"}},
    {Unit::Pack, {"пачка", "пачки", "пачек", "пачки"}},
    {Unit::Head, {"головка", "головки", "головок", "головки"}},
    {Unit::Sachet, {"пакетик", "пакетика", "пакетиков", "пакетика"}},
    {Unit::Slice, {"ломтик", "ломтика", "ломтиков", "ломтика"}},
    {Unit::Chunk, {"кусок", "куска", "кусков", "куска"}},
    {Unit::Sprig, {"веточка", "веточки", "веточек", "веточки"}},
    {Unit::Loaf, {"батон", "батона", "батонов", "батона"}},
    {Unit::Piece, {"штука", "штуки", "штук", "штуки"}},
    {Unit::Gram, {"грамм", "грамма", "граммов", "грамма"}},
    {Unit::Kilogram, {"килограмм", "килограмма", "килограммов", "килограмма"}},
    {Unit::Litre, {"литр", "литра", "литров", "литра"}},
    {Unit::Millilitre, {"миллилитр", "миллилитра", "миллилитров", "миллилитра"}},
};

// Spellings that are not declined: abbreviations, and the accusative.
struct Abbreviation {
    Unit unit;
    const char* text;
};
const Abbreviation kAbbreviations[] = {
    {Unit::Gram, "г."},
    {Unit::Gram, "г"},
    {Unit::Gram, "гр."},
    {Unit::Gram, "гр"},
    {Unit::Kilogram, "кг."},
    {Unit::Kilogram, "кг"},
    {Unit::Millilitre, "мл."},
    {Unit::Millilitre, "мл"},
    {Unit::Litre, "л."},
    {Unit::Litre, "л"},
    {Unit::Piece, "шт."},
    {Unit::Piece, "шт"},
    {Unit::Tablespoon, "ст. л."},
    {Unit::Tablespoon, "ст.л."},
    {Unit::Tablespoon, "ст. л"},
    {Unit::Tablespoon, "ст.л"},
    {Unit::Tablespoon, "ст. ложку"},
    {Unit::Tablespoon, "столовую ложку"},
    {Unit::Teaspoon, "ч. л."},
    {Unit::Teaspoon, "ч.л."},
    {Unit::Teaspoon, "ч. л"},
    {Unit::Teaspoon, "ч.л"},
    {Unit::Teaspoon, "ч. ложку"},
    {Unit::Teaspoon, "чайную ложку"},
    {Unit::Pinch, "щепотку"},
    {Unit::Can, "банку"},
    {Unit::Pack, "упаковку"},
    {Unit::Pack, "пачку"},
    {Unit::Head, "головку"},
    {Unit::Sprig, "веточку"},
    {Unit::Piece, "штуку"},
    {Unit::Tablespoon, "ложка"},
    {Unit::Tablespoon, "ложки"},
    {Unit::Tablespoon, "ложек"},
};

struct Spelling {
    std::string upper; // Windows-1251, upper-cased
    Unit unit;
    int word; // index into kWords, or -1
};

const std::vector<Spelling>& spellings() {
    static const std::vector<Spelling> all = [] {
        std::vector<Spelling> s;
        for (int w = 0; w < static_cast<int>(std::size(kWords)); ++w)
            for (const char* f : kWords[w].forms)
                s.push_back({ansiUpper(cp1251(f)), kWords[w].unit, w});
        for (const auto& a : kAbbreviations)
            s.push_back({ansiUpper(cp1251(a.text)), a.unit, -1});
        // The longest first: "ст. ложки" before "ст. л", "шт." before "шт".
        std::stable_sort(s.begin(), s.end(), [](const Spelling& a, const Spelling& b) {
            return a.upper.size() > b.upper.size();
        });
        // Duplicates (a word's fourth form is often its second) keep the first.
        std::vector<Spelling> unique;
        for (auto& x : s)
            if (std::none_of(unique.begin(), unique.end(),
                             [&](const Spelling& u) { return u.upper == x.upper; }))
                unique.push_back(std::move(x));
        return unique;
    }();
    return all;
}

// Amounts with no number, as the amount's first words.
const std::vector<std::string>& noNumberOpenings() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> v;
        for (const char* t :
             {"по вкусу",      "для подачи",  "по желанию",    "на кончике ножа", "щепотка",    "щепотку",
              "немного",       "несколько",   "небольшой",     "небольшая",       "небольшое",  "небольшие",
              "большой",       "большая",     "для жарки",     "для смазывания",  "для смазки", "для обсыпки",
              "для украшения", "для посыпки", "сколько нужно", "по необходимости"})
            v.push_back(ansiUpper(cp1251(t)));
        return v;
    }();
    return all;
}

// Whether an amount with no number may start at p: most words of a line
// start with a letter no such amount starts with.
bool opensNoNumber(UpperLine upper, std::size_t p) {
    static const std::array<bool, 256> first = [] {
        std::array<bool, 256> f{};
        for (const std::string& opening : noNumberOpenings())
            f[static_cast<unsigned char>(opening[0])] = true;
        return f;
    }();
    return p < upper.size() && first[upper[p]];
}

// Vulgar fractions: a UTF-8 "½" kept as bytes in a Windows-1251 file reads
// as two or three letters; those byte runs are fractions here.
struct ByteFraction {
    std::string_view bytes;
    Rational value;
};
const ByteFraction kByteFractions[] = {
    {"\xC2\xBD", {1, 2}},     {"\xC2\xBC", {1, 4}},     {"\xC2\xBE", {3, 4}},
    {"\xE2\x85\x93", {1, 3}}, {"\xE2\x85\x94", {2, 3}}, {"\xE2\x85\x9B", {1, 8}},
};

// The fraction at p, whose first byte is one a fraction starts with.
const ByteFraction* byteFractionFrom(std::string_view s, std::size_t p) {
    for (const auto& f : kByteFractions)
        if (s.substr(p, f.bytes.size()) == f.bytes)
            return &f;
    return nullptr;
}

// Most places hold no such byte: told without a call.
inline const ByteFraction* byteFractionAt(std::string_view s, std::size_t p) {
    if (p >= s.size() || (s[p] != '\xC2' && s[p] != '\xE2'))
        return nullptr;
    return byteFractionFrom(s, p);
}

struct Number {
    Rational value;
    bool fraction = false;
    bool point = false;
    std::size_t end = 0;
};

std::size_t skipBlanks(std::string_view s, std::size_t p) {
    while (p < s.size() && isBlank(static_cast<unsigned char>(s[p])))
        ++p;
    return p;
}

bool startsNumber(std::string_view s, std::size_t p) {
    return p < s.size() && (isDigit(static_cast<unsigned char>(s[p])) || byteFractionAt(s, p));
}

std::size_t digitsEnd(std::string_view s, std::size_t p) {
    while (p < s.size() && isDigit(static_cast<unsigned char>(s[p])))
        ++p;
    return p;
}

std::int64_t digitsValue(std::string_view s, std::size_t from, std::size_t to) {
    std::int64_t v = 0;
    for (std::size_t i = from; i < to && v < 100'000'000; ++i)
        v = v * 10 + (s[i] - '0');
    return v;
}

// "3", "1,5", "0.5", "1/2", "1 1/2", "½", "1½".
bool readNumber(std::string_view s, std::size_t p, Number& n) {
    if (const ByteFraction* f = byteFractionAt(s, p)) {
        n = {f->value, true, false, p + f->bytes.size()};
        return true;
    }
    const std::size_t e = digitsEnd(s, p);
    if (e == p || e - p > 7)
        return false;
    const std::int64_t whole = digitsValue(s, p, e);
    n = {Rational{whole, 1}, false, false, e};
    if (e + 1 < s.size() && (s[e] == ',' || s[e] == '.') && isDigit(static_cast<unsigned char>(s[e + 1]))) {
        const std::size_t fe = digitsEnd(s, e + 1);
        if (fe - e - 1 > 4)
            return false;
        std::int64_t den = 1;
        for (std::size_t i = e + 1; i < fe; ++i)
            den *= 10;
        n.value = Rational::of(whole) + Rational::of(digitsValue(s, e + 1, fe), den);
        n.point = s[e] == '.';
        n.end = fe;
        return true;
    }
    if (e + 1 < s.size() && s[e] == '/' && isDigit(static_cast<unsigned char>(s[e + 1]))) {
        const std::size_t de = digitsEnd(s, e + 1);
        const std::int64_t den = digitsValue(s, e + 1, de);
        if (den == 0 || de - e - 1 > 4)
            return false;
        n = {Rational::of(whole, den), true, false, de};
        return true;
    }
    // A mixed number: "1 1/2" or "1½".
    std::size_t q = e;
    if (q < s.size() && s[q] == ' ')
        ++q;
    if (const ByteFraction* f = byteFractionAt(s, q)) {
        n = {Rational::of(whole) + f->value, true, false, q + f->bytes.size()};
        return true;
    }
    if (q > e) {
        const std::size_t ne = digitsEnd(s, q);
        if (ne > q && ne + 1 < s.size() && s[ne] == '/' && isDigit(static_cast<unsigned char>(s[ne + 1]))) {
            const std::size_t de = digitsEnd(s, ne + 1);
            const std::int64_t den = digitsValue(s, ne + 1, de);
            const std::int64_t num = digitsValue(s, q, ne);
            if (den > 0 && num < den) {
                n = {Rational::of(whole) + Rational::of(num, den), true, false, de};
                return true;
            }
        }
    }
    return true;
}

bool isDash(std::string_view s, std::size_t p, std::size_t& len) {
    if (p >= s.size())
        return false;
    const auto c = static_cast<unsigned char>(s[p]);
    len = 1;
    return c == '-' || c == 0x96 || c == 0x97;
}

// The spellings that may stand where a line has the bytes b0 b1, longest
// first as in spellings(): one spelling in several hundred shares a line's
// first two bytes, so most places are told by two table reads.
class SpellingIndex {
public:
    // Made once a process, so a command that reads one recipe pays little for it.
    [[gnu::cold]] SpellingIndex() {
        std::array<std::vector<const Spelling*>, 256> byFirstByte;
        for (const Spelling& sp : spellings())
            byFirstByte[static_cast<unsigned char>(sp.upper[0])].push_back(&sp);
        for (int b0 = 0; b0 < 256; ++b0) {
            const std::vector<const Spelling*>& row = byFirstByte[static_cast<std::size_t>(b0)];
            if (row.empty())
                continue;
            m_rows.emplace_back().fill(0);
            m_firstByte[static_cast<std::size_t>(b0)] = static_cast<std::uint8_t>(m_rows.size());
            // A one-byte spelling may stand before any second byte, a longer
            // one before its own; the order stays that of spellings().
            const auto bucketFor = [&](int b1) {
                std::vector<const Spelling*> bucket;
                for (const Spelling* sp : row)
                    if (sp->upper.size() == 1 || static_cast<unsigned char>(sp->upper[1]) == b1)
                        bucket.push_back(sp);
                return bucket;
            };
            const std::uint8_t others = add(bucketFor(-1));
            m_rows.back().fill(others);
            std::array<bool, 256> made{};
            for (const Spelling* sp : row) {
                const auto b1 = static_cast<unsigned char>(sp->upper.size() > 1 ? sp->upper[1] : 0);
                if (sp->upper.size() > 1 && !std::exchange(made[b1], true))
                    m_rows.back()[b1] = add(bucketFor(b1));
            }
        }
    }
    // No spelling when empty; b1 is 0 at the end of the line.
    std::span<const Spelling* const> at(unsigned char b0, unsigned char b1) const {
        const std::uint8_t row = m_firstByte[b0];
        if (row == 0)
            return {};
        const std::uint8_t bucket = m_rows[row - 1u][b1];
        if (bucket == 0)
            return {};
        return m_buckets[bucket - 1u];
    }

private:
    // The bucket's number, 0 for none.
    std::uint8_t add(std::vector<const Spelling*> bucket) {
        if (bucket.empty())
            return 0;
        auto known = std::find(m_buckets.begin(), m_buckets.end(), bucket);
        if (known == m_buckets.end())
            known = m_buckets.insert(m_buckets.end(), std::move(bucket));
        return static_cast<std::uint8_t>(known - m_buckets.begin() + 1);
    }

    std::array<std::uint8_t, 256> m_firstByte{};
    std::vector<std::array<std::uint8_t, 256>> m_rows;
    std::vector<std::vector<const Spelling*>> m_buckets;
};

const SpellingIndex& spellingIndex() {
    static const SpellingIndex index;
    return index;
}

// The unit spelled at p of the upper-cased line, if any.
const Spelling* unitAt(UpperLine upper, std::size_t p) {
    if (p >= upper.size())
        return nullptr;
    const unsigned char second = p + 1 < upper.size() ? upper[p + 1] : 0;
    for (const Spelling* s : spellingIndex().at(upper[p], second)) {
        const Spelling& sp = *s;
        // The bucket tells the first two bytes (the one byte of a one-byte spelling).
        if (!upper.has(p, sp.upper, std::min<std::size_t>(sp.upper.size(), 2)))
            continue;
        const std::size_t after = p + sp.upper.size();
        if (sp.upper.back() != '.' && after < upper.size() && isLetter(upper[after]))
            continue;
        return &sp;
    }
    return nullptr;
}

bool startsWithUpper(UpperLine upper, std::size_t p, const std::string& what) {
    return p < upper.size() && upper.has(p, what) &&
           (p + what.size() >= upper.size() || !isLetter(upper[p + what.size()]));
}

// The end of an amount with no number: up to a note in brackets, "или", a comma or a semicolon.
std::size_t noNumberEnd(std::string_view line, UpperLine upper, std::size_t p, std::size_t end) {
    static const std::string orWord = ansiUpper(cp1251(" или "));
    std::size_t stop = end;
    for (std::size_t i = p; i < end; ++i) {
        const char c = line[i];
        if (c == '(' || c == ',' || c == ';') {
            stop = i;
            break;
        }
        if (upper.has(i, orWord)) {
            stop = i;
            break;
        }
    }
    while (stop > p && (isBlank(static_cast<unsigned char>(line[stop - 1])) || line[stop - 1] == '.'))
        --stop;
    return stop;
}

// A line read afresh: nothing but where it stands.
CompactIngredient onLine(std::uint32_t index) {
    CompactIngredient c;
    c.lineIndex = index;
    return c;
}

// The line being read and the texts made of it that the line does not hold
// (names with their notes taken out, notes joined to the rest). Spans of the
// made texts are marked, to be placed after the line when it is kept.
class LineWork {
public:
    static constexpr std::uint32_t kMade = 0x80000000u;

    void start(std::string_view line) {
        m_line = line;
        m_made.clear();
        m_names.clear();
    }
    void discard(CompactIngredient& out) {
        out = onLine(out.lineIndex);
        m_made.clear();
        m_names.clear();
    }
    // A text of the line, of what was made, or a copy kept with what was made.
    KeptText keep(std::string_view v) {
        if (v.empty())
            return {};
        const auto size = static_cast<std::uint32_t>(v.size());
        if (within(v, m_line))
            return {static_cast<std::uint32_t>(v.data() - m_line.data()), size};
        if (within(v, m_made))
            return {kMade | static_cast<std::uint32_t>(v.data() - m_made.data()), size};
        const auto at = static_cast<std::uint32_t>(m_made.size());
        m_made.append(v);
        return {kMade | at, size};
    }
    std::string_view view(KeptText s) const {
        return (s.begin & kMade ? std::string_view(m_made) : m_line).substr(s.begin & ~kMade, s.size);
    }
    std::string_view line() const { return m_line; }
    std::string_view made() const { return m_made; }
    std::vector<KeptText>& names() { return m_names; }

private:
    static bool within(std::string_view part, std::string_view whole) {
        const std::less_equal<const char*> le;
        return le(whole.data(), part.data()) && le(part.data() + part.size(), whole.data() + whole.size());
    }

    std::string_view m_line;
    std::string m_made;
    std::vector<KeptText> m_names;
};

// Reads the amount that starts at p (after the separator); sets the amount
// fields and the rest. otherUnits: any word after the number is its unit.
bool readAmount(std::string_view line, UpperLine upper, std::size_t p, std::size_t end, bool otherUnits,
                LineWork& w, CompactIngredient& out) {
    p = skipBlanks(line, p);
    static const std::string each = ansiUpper(cp1251("по "));
    if (upper.has(p, each) && startsNumber(line, p + each.size()))
        p += each.size();
    if (!startsNumber(line, p)) {
        if (!opensNoNumber(upper, p))
            return false;
        for (const std::string& opening : noNumberOpenings()) {
            if (!startsWithUpper(upper, p, opening))
                continue;
            const std::size_t stop = noNumberEnd(line, upper, p, end);
            out.noNumber = w.keep(line.substr(p, stop - p));
            out.rest = w.keep(trimmed(line.substr(stop, end - stop)));
            out.amountBegin = static_cast<std::uint32_t>(p);
            out.amountEnd = static_cast<std::uint32_t>(stop);
            return true;
        }
        return false;
    }
    Number low;
    if (!readNumber(line, p, low))
        return false;
    out.hasNumber = true;
    out.amountBegin = static_cast<std::uint32_t>(p);
    out.low = out.high = low.value;
    out.writtenAsFraction = low.fraction;
    out.decimalPoint = low.point;
    std::size_t q = low.end;
    {
        std::size_t r = skipBlanks(line, q);
        std::size_t dash = 0;
        if (isDash(line, r, dash)) {
            const std::size_t h = skipBlanks(line, r + dash);
            Number high;
            if (startsNumber(line, h) && readNumber(line, h, high)) {
                out.isRange = true;
                out.high = high.value;
                out.writtenAsFraction = out.writtenAsFraction && high.fraction;
                out.rangeSeparator = w.keep(line.substr(q, h - q));
                q = high.end;
            }
        }
    }
    const std::size_t u = skipBlanks(line, q);
    if (const Spelling* sp = u < end ? unitAt(upper, u) : nullptr) {
        out.unit = sp->unit;
        out.unitGap = w.keep(line.substr(q, u - q));
        out.unitText = w.keep(line.substr(u, sp->upper.size()));
        q = u + sp->upper.size();
    } else if (u < end && isLetter(static_cast<unsigned char>(line[u])) && otherUnits) {
        std::size_t e = u;
        while (e < end && isLetter(static_cast<unsigned char>(line[e])))
            ++e;
        if (e < end && line[e] == '.')
            ++e;
        out.unit = Unit::Other;
        out.unitGap = w.keep(line.substr(q, u - q));
        out.unitText = w.keep(line.substr(u, e - u));
        q = e;
    } else if (u < end && line[u] != '(' && line[u] != ',' && line[u] != ';' && line[u] != '.') {
        return false; // "2 кочана" in a recipe without a heading is not read as an amount
    }
    out.amountEnd = static_cast<std::uint32_t>(q);
    std::string_view rest = trimmed(line.substr(q, end - q));
    while (!rest.empty() && (rest.front() == ',' || rest.front() == ';'))
        rest = trimmed(rest.substr(1));
    if (rest == ".")
        rest = {};
    out.rest = w.keep(rest);
    return true;
}

// Splits the notes in brackets off a name: "лук (лучше красный)" → "лук" and "(лучше красный)".
void setName(std::string_view written, LineWork& w, CompactIngredient& out) {
    // A list may mark its lines: "- мука", "• мука", "* мука".
    written = trimmed(written);
    while (!written.empty() &&
           (written.front() == '-' || written.front() == '*' || written.front() == '\x95'))
        written = trimmed(written.substr(1));
    // Buffers that keep their room from line to line.
    thread_local std::string name;
    thread_local std::string notes;
    thread_local std::string squeezed;
    thread_local std::string joined;
    name.clear();
    notes.clear();
    int depth = 0;
    // Most names have no note and no "или": taken as they stand.
    if (written.find('(') == std::string_view::npos && written.find("  ") == std::string_view::npos) {
        static const std::string orWordLower = cp1251(" или ");
        std::string_view n = trimmed(written);
        while (!n.empty() && (n.back() == ',' || n.back() == '.' || n.back() == ':'))
            n = trimmed(n.substr(0, n.size() - 1));
        if (n.find(orWordLower) == std::string_view::npos && !n.empty()) {
            w.names().push_back(w.keep(n));
            return;
        }
    }
    // Brackets, nested too, go to the notes, each closed one followed by a blank.
    for (std::size_t i = 0; i < written.size();) {
        if (depth == 0) {
            std::size_t j = written.find('(', i);
            if (j == std::string_view::npos)
                j = written.size();
            name.append(written.substr(i, j - i));
            i = j;
            if (i < written.size()) {
                depth = 1;
                notes += '(';
                ++i;
            }
            continue;
        }
        std::size_t j = i;
        while (j < written.size() && written[j] != '(' && written[j] != ')')
            ++j;
        notes.append(written.substr(i, j - i));
        i = j;
        if (i < written.size()) {
            const char c = written[i++];
            notes += c;
            if (c == '(') {
                ++depth;
            } else {
                --depth;
                notes += ' ';
            }
        }
    }
    std::string_view n = trimmed(name);
    // "огурцы солёные или маринованные": the alternative goes with the rest.
    static const std::string orWord = ansiUpper(cp1251(" или "));
    if (const std::size_t alt = findUpper(n, orWord); alt != std::string_view::npos && alt > 0) {
        notes = std::string(trimmed(n.substr(alt))) + (notes.empty() ? "" : " " + notes);
        n = trimmed(n.substr(0, alt));
    }
    while (!n.empty() && (n.back() == ',' || n.back() == '.' || n.back() == ':'))
        n = trimmed(n.substr(0, n.size() - 1));
    // Two blanks left where a note stood become one.
    if (n.find("  ") == std::string_view::npos) {
        if (!n.empty())
            w.names().push_back(w.keep(n));
    } else {
        squeezed.clear();
        for (char c : n)
            if (!(c == ' ' && !squeezed.empty() && squeezed.back() == ' '))
                squeezed += c;
        w.names().push_back(w.keep(squeezed));
    }
    const std::string_view t = trimmed(notes);
    if (t.empty())
        return;
    joined.assign(t);
    if (out.rest.size != 0) {
        joined += ' ';
        joined.append(w.view(out.rest));
    }
    out.rest = w.keep(joined);
}

// "Соль, перец" with no number: each name on its own.
void splitNames(LineWork& w, const CompactIngredient& out) {
    if (out.hasNumber || w.names().size() != 1)
        return;
    static const std::string andWord = ansiUpper(cp1251(" и "));
    const std::string_view whole = w.view(w.names().front());
    const UpperLine upperWhole(whole);
    thread_local std::vector<KeptText> parts;
    parts.clear();
    std::size_t from = 0;
    for (std::size_t i = 0; i <= whole.size(); ++i) {
        std::size_t skip = 0;
        if (i == whole.size())
            skip = 0;
        else if (whole[i] == ',')
            skip = 1;
        else if (upperWhole.has(i, andWord))
            skip = andWord.size();
        else
            continue;
        const std::string_view part = trimmed(whole.substr(from, i - from));
        if (!part.empty())
            parts.push_back(w.keep(part));
        from = i + skip;
        if (skip)
            i = from - 1;
    }
    if (parts.size() > 1)
        w.names().assign(parts.begin(), parts.end());
}

// Whether a separator stands at j, j + 1 < line.size() and line[j + 1] a
// blank: returns its start and sets length, or npos.
std::size_t separatorAt(std::string_view line, std::size_t j, std::size_t& length) {
    if (line[j] == ':') {
        length = 2;
        return j;
    }
    if (j > 0 && line[j - 1] == ' ') {
        length = 3;
        return j - 1;
    }
    return std::string_view::npos;
}

// The first separator of name and amount: " — ", " – ", " - " or ": ". Only
// a colon or a dash before a blank is looked at, sixteen places at a time.
std::size_t findSeparator(std::string_view line, std::size_t& length) {
    std::size_t j = 0;
#if defined(__SSE2__)
    const __m128i blank = _mm_set1_epi8(' ');
    const __m128i colon = _mm_set1_epi8(':');
    const __m128i hyphen = _mm_set1_epi8('-');
    const __m128i enDash = _mm_set1_epi8('\x96');
    const __m128i emDash = _mm_set1_epi8('\x97');
    for (; j + 17 <= line.size(); j += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + j));
        const __m128i after = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + j + 1));
        const __m128i mark = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, colon), _mm_cmpeq_epi8(v, hyphen)),
                                          _mm_or_si128(_mm_cmpeq_epi8(v, enDash), _mm_cmpeq_epi8(v, emDash)));
        auto m = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(mark, _mm_cmpeq_epi8(after, blank))));
        for (; m != 0; m &= m - 1)
            if (const std::size_t at =
                    separatorAt(line, j + static_cast<std::size_t>(__builtin_ctz(m)), length);
                at != std::string_view::npos)
                return at;
    }
#endif
    for (; j + 1 < line.size(); ++j) {
        const char c = line[j];
        if ((c == ':' || c == '-' || c == '\x96' || c == '\x97') && line[j + 1] == ' ')
            if (const std::size_t at = separatorAt(line, j, length); at != std::string_view::npos)
                return at;
    }
    return std::string_view::npos;
}

bool readForms(std::string_view line, LineContext context, LineWork& w, CompactIngredient& out) {
    const bool listed = context == LineContext::Listed;
    const UpperLine upper(line);
    std::size_t sepLength = 0;
    const std::size_t sep = findSeparator(line, sepLength);
    if (sep != std::string_view::npos && sep > 0) {
        // The usual form, read straight into the result.
        if (readAmount(line, upper, sep + sepLength, line.size(), listed, w, out)) {
            setName(line.substr(0, sep), w, out);
            if (!w.names().empty())
                return true;
        }
        w.discard(out);
    }
    // "200 г муки", "2 яйца": the amount first.
    if (startsNumber(line, 0)) {
        CompactIngredient r = onLine(out.lineIndex);
        Number n;
        if (readNumber(line, 0, n)) {
            std::size_t u = skipBlanks(line, n.end);
            std::size_t nameFrom = u;
            if (const Spelling* sp = unitAt(upper, u)) {
                r.unit = sp->unit;
                r.unitGap = w.keep(line.substr(n.end, u - n.end));
                r.unitText = w.keep(line.substr(u, sp->upper.size()));
                nameFrom = u + sp->upper.size();
                r.amountEnd = static_cast<std::uint32_t>(nameFrom);
            } else {
                r.amountEnd = static_cast<std::uint32_t>(n.end);
            }
            r.hasNumber = true;
            r.low = r.high = n.value;
            r.writtenAsFraction = n.fraction;
            r.decimalPoint = n.point;
            if (nameFrom < line.size() &&
                isLetter(static_cast<unsigned char>(line[skipBlanks(line, nameFrom)]))) {
                setName(line.substr(nameFrom), w, r);
                if (!w.names().empty()) {
                    out = r;
                    return true;
                }
            }
        }
        w.discard(out);
    }
    // "Свекла 300 г.", "Соль по вкусу": the name, then the amount, no separator.
    for (std::size_t p = 1; p < line.size(); ++p) {
        if (line[p - 1] != ' ')
            continue;
        const bool number = startsNumber(line, p);
        bool phrase = false;
        if (!number && opensNoNumber(upper, p))
            for (const std::string& opening : noNumberOpenings())
                phrase = phrase || startsWithUpper(upper, p, opening);
        if (!number && !phrase)
            continue;
        CompactIngredient r = onLine(out.lineIndex);
        // Without a separator the amount must say what it measures, or end the line.
        if (!readAmount(line, upper, p, line.size(), false, w, r) ||
            (r.hasNumber && r.unit == Unit::None && r.rest.size != 0)) {
            w.discard(r);
            continue;
        }
        setName(line.substr(0, p), w, r);
        if (w.names().empty()) {
            w.discard(r);
            continue;
        }
        out = r;
        return true;
    }
    return false;
}

const std::vector<std::string>& headingOpenings() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> v;
        for (const char* t : {"ингредиент", "ингридиент", "инградиент", "продукты", "вам понадобится",
                              "нам понадобится", "понадобится", "потребуется", "состав", "для ", "необходим"})
            v.push_back(ansiUpper(cp1251(t)));
        return v;
    }();
    return all;
}

int formOf(Rational n) {
    if (!n.isWhole())
        return 3;
    const std::int64_t k = n.num < 0 ? -n.num : n.num;
    if (k % 10 == 1 && k % 100 != 11)
        return 0;
    if (k % 10 >= 2 && k % 10 <= 4 && (k % 100 < 12 || k % 100 > 14))
        return 1;
    return 2;
}

} // namespace

bool isIngredientHeading(std::string_view line) {
    const std::string_view t = trimmed(line);
    if (t.size() < 2 || t.size() > 60 || t.back() != ':')
        return false;
    const UpperLine upper(t);
    return std::any_of(headingOpenings().begin(), headingOpenings().end(),
                       [&](const std::string& opening) { return upper.has(0, opening); });
}

namespace {

// Reads one line; the texts it gives stay in w until the next line.
void readLineInto(std::string_view line, LineContext context, LineWork& w, CompactIngredient& out) {
    w.start(line);
    // Leading blanks are kept in the positions, so a scaled view replaces the
    // amount where it stands.
    std::size_t lead = 0;
    while (lead < line.size() && isBlank(static_cast<unsigned char>(line[lead])))
        ++lead;
    std::string_view body = line.substr(lead);
    while (!body.empty() && (isBlank(static_cast<unsigned char>(body.back())) || body.back() == '\r'))
        body.remove_suffix(1);
    if (body.empty() || (body.back() == ':' && isIngredientHeading(body)))
        return;
    if (readForms(body, context, w, out)) {
        out.kind = IngredientLine::Kind::Ingredient;
        out.amountBegin += static_cast<std::uint32_t>(lead);
        out.amountEnd += static_cast<std::uint32_t>(lead);
        splitNames(w, out);
        return;
    }
    w.discard(out);
    out.kind = context == LineContext::Listed ? IngredientLine::Kind::Unreadable
                                              : IngredientLine::Kind::NotIngredient;
}

LineWork& lineWork() {
    thread_local LineWork w;
    return w;
}

// Adds the line read to the recipe's result: an ingredient line's text, and
// what was made of it, kept after the texts of the lines before.
void keepLine(LineWork& w, const CompactIngredient& read, RecipeIngredients& into) {
    const auto lineAt = static_cast<std::uint32_t>(into.text.size());
    const auto madeAt = lineAt + static_cast<std::uint32_t>(w.line().size());
    if (read.isIngredient()) {
        into.text.append(w.line());
        into.text.append(w.made());
    }
    static_assert(LineWork::kMade == 1u << 31); // the mark of a made text picks its base
    const std::uint32_t bases[2] = {lineAt, madeAt};
    const auto rebase = [&](KeptText& s) {
        if (s.size != 0)
            s.begin = bases[s.begin >> 31] + (s.begin & ~LineWork::kMade);
    };
    // Rebased where it is kept, not copied once more.
    CompactIngredient& line = into.lines.emplace_back(read);
    rebase(line.unitText);
    rebase(line.rangeSeparator);
    rebase(line.unitGap);
    rebase(line.noNumber);
    rebase(line.rest);
    line.names = {static_cast<std::uint32_t>(into.names.size()),
                  static_cast<std::uint32_t>(w.names().size())};
    for (KeptText n : w.names()) {
        rebase(n);
        into.names.push_back(n);
    }
}

// A line under a heading of ingredients, with its line number.
struct ListedLine {
    std::size_t index;
    std::string_view text;
};

// The length of line without its trailing blanks: 0 for a blank line.
std::size_t untrailedSize(std::string_view line) {
    std::size_t n = line.size();
    while (n > 0 && isBlank(static_cast<unsigned char>(line[n - 1])))
        --n;
    return n;
}

// The lines under headings of ingredients; false when the recipe has no heading.
template <typename Line>
bool findListedLines(const std::vector<Line>& lines, std::vector<ListedLine>& listed) {
    listed.clear();
    bool anyHeading = false;
    bool inList = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Only the last byte that is not a blank tells: most lines are not looked at further.
        const std::string_view l(lines[i]);
        const std::size_t n = untrailedSize(l);
        if (n > 0 && l[n - 1] == ':' && isIngredientHeading(l)) {
            anyHeading = inList = true;
            continue;
        }
        if (!inList)
            continue;
        // A blank line or the steps' heading ends the list.
        if (n == 0 || l[n - 1] == ':') {
            inList = false;
            continue;
        }
        listed.push_back({i, l});
    }
    return anyHeading;
}

// The list that starts at from (the line after a heading) up to a blank line or
// a line that ends in a colon; returns where the search for headings goes on.
// index: the number of the line at from, and at what is returned.
const char* takeList(const char* from, const char* last, std::size_t& index,
                     std::vector<ListedLine>& listed) {
    while (from < last) {
        const char* end = lineBreak(from, last);
        const std::string_view line(from, static_cast<std::size_t>(end - from));
        const std::size_t n = untrailedSize(line);
        if (n > 0 && line[n - 1] == ':')
            return from; // perhaps the next heading
        from = end < last ? afterBreak(end, last) : last;
        if (n == 0) {
            ++index;
            break;
        }
        listed.push_back({index++, line});
    }
    return from;
}

// The same over a whole text, not split: only lines that end in a colon are
// looked at, and the lines of the lists under headings.
bool findListedLines(std::string_view text, std::vector<ListedLine>& listed) {
    listed.clear();
    const char* const first = text.data();
    const char* const last = first + text.size();
    const char* counted = first; // a line start, and its number
    std::size_t index = 0;
    bool anyHeading = false;
    for (const char* p = first; p < last;) {
        const auto* colon = static_cast<const char*>(std::memchr(p, ':', static_cast<std::size_t>(last - p)));
        if (!colon)
            break;
        const char* end = lineBreak(colon + 1, last);
        p = colon + 1;
        if (untrailedSize({colon + 1, static_cast<std::size_t>(end - colon - 1)}) != 0)
            continue;
        const char* start = colon;
        while (start > first && start[-1] != '\n' && start[-1] != '\r')
            --start;
        p = end < last ? afterBreak(end, last) : last;
        if (!isIngredientHeading({start, static_cast<std::size_t>(end - start)}))
            continue;
        anyHeading = true;
        index += lineBreaksIn(counted, p);
        counted = p = takeList(p, last, index, listed);
    }
    return anyHeading;
}

// No heading: runs of at least two lines that read as ingredient lines.
template <typename Line> void readUnlistedRuns(const std::vector<Line>& lines, RecipeIngredients& into) {
    LineWork& w = lineWork();
    std::size_t runFrom = 0;
    std::size_t textMark = 0;
    std::size_t namesMark = 0;
    auto closeRun = [&] {
        if (into.lines.size() - runFrom < 2) {
            into.lines.resize(runFrom);
            into.text.resize(textMark);
            into.names.resize(namesMark);
        }
        runFrom = into.lines.size();
        textMark = into.text.size();
        namesMark = into.names.size();
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        CompactIngredient read = onLine(static_cast<std::uint32_t>(i));
        readLineInto(lines[i], LineContext::Unlisted, w, read);
        if (read.isIngredient())
            keepLine(w, read, into);
        else
            closeRun();
    }
    closeRun();
}

void clearIngredients(RecipeIngredients& into) {
    into.text.clear();
    into.names.clear();
    into.lines.clear();
}

void readListedLines(const std::vector<ListedLine>& listed, RecipeIngredients& into) {
    LineWork& w = lineWork();
    into.lines.reserve(listed.size());
    into.names.reserve(listed.size());
    std::size_t textBytes = 0;
    for (const ListedLine& l : listed)
        textBytes += l.text.size();
    into.text.reserve(textBytes);
    for (const ListedLine& l : listed) {
        CompactIngredient read = onLine(static_cast<std::uint32_t>(l.index));
        readLineInto(l.text, LineContext::Listed, w, read);
        if (read.kind != IngredientLine::Kind::NotIngredient)
            keepLine(w, read, into);
    }
}

template <typename Line> void readIngredientsOf(const std::vector<Line>& lines, RecipeIngredients& into) {
    clearIngredients(into);
    thread_local std::vector<ListedLine> listed;
    if (findListedLines(lines, listed))
        readListedLines(listed, into);
    else
        readUnlistedRuns(lines, into);
}

template <typename Line> std::vector<RecipeIngredient> readIngredientsOwned(const std::vector<Line>& lines) {
    thread_local RecipeIngredients read;
    readIngredientsOf(lines, read);
    std::vector<RecipeIngredient> found;
    found.reserve(read.lines.size());
    for (const CompactIngredient& line : read.lines)
        found.push_back({line.lineIndex, read.view().owning(line)});
    return found;
}

} // namespace

IngredientLine readIngredientLine(std::string_view line, LineContext context) {
    LineWork& w = lineWork();
    CompactIngredient read;
    readLineInto(line, context, w, read);
    thread_local RecipeIngredients one;
    one.text.clear();
    one.names.clear();
    one.lines.clear();
    keepLine(w, read, one);
    return one.view().owning(one.lines.front());
}

IngredientLine RecipeIngredientsView::owning(const CompactIngredient& line) const {
    IngredientLine l;
    l.kind = line.kind;
    l.names.reserve(line.names.size);
    for (std::size_t k = 0; k < line.names.size; ++k)
        l.names.emplace_back(name(line, k));
    l.hasNumber = line.hasNumber;
    l.low = line.low;
    l.high = line.high;
    l.isRange = line.isRange;
    l.writtenAsFraction = line.writtenAsFraction;
    l.decimalPoint = line.decimalPoint;
    l.unit = line.unit;
    l.unitText = view(line.unitText);
    l.rangeSeparator = view(line.rangeSeparator);
    l.unitGap = view(line.unitGap);
    l.noNumber = view(line.noNumber);
    l.rest = view(line.rest);
    l.amountBegin = line.amountBegin;
    l.amountEnd = line.amountEnd;
    return l;
}

std::vector<RecipeIngredient> readRecipeIngredients(const std::vector<std::string>& lines) {
    return readIngredientsOwned(lines);
}

std::vector<RecipeIngredient> readRecipeIngredients(const std::vector<std::string_view>& lines) {
    return readIngredientsOwned(lines);
}

void readRecipeIngredients(const std::vector<std::string_view>& lines, RecipeIngredients& into) {
    readIngredientsOf(lines, into);
}

void readRecipeIngredients(std::string_view text, RecipeIngredients& into) {
    clearIngredients(into);
    thread_local std::vector<ListedLine> listed;
    if (findListedLines(text, listed)) {
        readListedLines(listed, into);
        return;
    }
    thread_local std::vector<std::string_view> lines;
    lines.clear();
    splitLines(text, lines);
    readUnlistedRuns(lines, into);
}

std::string unitWordFor(const IngredientLine& line, Rational shownNumber) {
    if (line.unitText.empty())
        return {};
    // The spellings keep, for a form several words share, the first word that has it.
    const std::string upper = ansiUpper(line.unitText);
    const auto& all = spellings();
    const auto known =
        std::find_if(all.begin(), all.end(), [&](const Spelling& s) { return s.upper == upper; });
    if (known == all.end() || known->word < 0)
        return line.unitText;
    const UnitWord& w = kWords[static_cast<std::size_t>(known->word)];
    std::string chosen = cp1251(w.forms[static_cast<std::size_t>(formOf(shownNumber))]);
    // "Стакан" stays capitalised as it was written.
    if (static_cast<unsigned char>(line.unitText[0]) != 0 &&
        ansiUpper(static_cast<unsigned char>(line.unitText[0])) ==
            static_cast<unsigned char>(line.unitText[0]) &&
        !chosen.empty())
        chosen[0] = static_cast<char>(ansiUpper(static_cast<unsigned char>(chosen[0])));
    return chosen;
}

std::string formatDecimal(double value, bool point) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", std::round(value * 1000.0) / 1000.0);
    std::string s = buf;
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    if (!point)
        std::replace(s.begin(), s.end(), '.', ',');
    return s == "-0" ? "0" : s;
}

std::string formatFraction(Rational value) {
    const std::int64_t whole = value.num / value.den;
    const std::int64_t rem = value.num % value.den;
    if (rem == 0)
        return std::to_string(whole);
    const std::string part = std::to_string(rem) + "/" + std::to_string(value.den);
    return whole ? std::to_string(whole) + " " + part : part;
}

std::string ingredientKey(std::string_view name) {
    std::string key;
    key.reserve(name.size());
    for (char ch : trimmed(name)) {
        auto c = ansiUpper(static_cast<unsigned char>(ch));
        if (c == 0xA8)
            c = 0xC5; // Ё as Е
        if (isBlank(c)) {
            if (!key.empty() && key.back() == ' ')
                continue;
            c = ' ';
        }
        key += static_cast<char>(c);
    }
    return key;
}

} // namespace snedar
