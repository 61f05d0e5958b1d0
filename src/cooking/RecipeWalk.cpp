#include "cooking/RecipeWalk.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <utility>

#include "cooking/TextLines.h"

namespace snedar {

namespace {

constexpr auto npos = VolumeScan::npos;

// Finds the record's body (the text between the list marker and the stop
// line) and returns where the walk goes on; false in held when the record was
// given up as too long to keep. The body is valid until the scan reads on.
std::uint64_t findBody(VolumeScan& scan, const VolumeScan::Line& t, std::string_view& body, bool& held) {
    const MarkerFinders& mk = markerFinders();
    const VolumeScan::Hit list = scan.findFirst(mk.list, true, mk.stop, t.next);
    std::uint64_t stop = list.pos;
    std::uint64_t bodyStart = npos;
    if (list.pos != npos && list.isA) {
        bodyStart = scan.line(list.pos).next;
        stop = scan.findLine(mk.stop, bodyStart);
    }
    const std::uint64_t bodyEnd = stop == npos ? scan.endPos() : stop;
    const std::uint64_t next = stop == npos ? scan.endPos() : scan.line(stop).next;
    body = {};
    held = scan.holds(t.start);
    // Viewed once reading is done: a refill may move the buffer.
    if (held && bodyStart != npos && bodyStart < bodyEnd)
        body = scan.view(bodyStart, bodyEnd);
    return next;
}

// The same with the body split into its lines.
std::uint64_t splitRecord(VolumeScan& scan, const VolumeScan::Line& t, std::vector<std::string_view>& body,
                          bool& held) {
    std::string_view text;
    const std::uint64_t next = findBody(scan, t, text, held);
    body.clear();
    splitLines(text, body);
    return next;
}

class IngredientsStore;

// One record's lines where its worker stored them.
struct KeptEntry {
    IngredientsStore* store;
    RecipeIngredientsView ingredients;
};

// Where a worker keeps the ingredient lines of the records it reads in a
// row, so that a record costs no allocation of its own. Only the worker
// writes, and only past what it has handed out. It lives while its worker or
// a listing holds it: the last to let go deletes it.
class IngredientsStore {
public:
    IngredientsStore(std::size_t textBytes, std::size_t names, std::size_t lines)
        : m_text(new char[textBytes]), m_names(new KeptText[names]), m_lines(new CompactIngredient[lines]),
          m_entries(new KeptEntry[kEntries]), m_textRoom(textBytes), m_namesRoom(names), m_linesRoom(lines) {}

    bool fits(const RecipeIngredients& r) const {
        return r.text.size() <= m_textRoom - m_textUsed && r.names.size() <= m_namesRoom - m_namesUsed &&
               r.lines.size() <= m_linesRoom - m_linesUsed && m_entriesUsed < kEntries;
    }
    // A copy of r; the spans stay as they are, the view starting where r's texts start.
    const KeptEntry* add(const RecipeIngredients& r) {
        char* const text = m_text.get() + m_textUsed;
        KeptText* const names = m_names.get() + m_namesUsed;
        CompactIngredient* const lines = m_lines.get() + m_linesUsed;
        std::copy(r.text.begin(), r.text.end(), text);
        std::copy(r.names.begin(), r.names.end(), names);
        std::copy(r.lines.begin(), r.lines.end(), lines);
        m_textUsed += r.text.size();
        m_namesUsed += r.names.size();
        m_linesUsed += r.lines.size();
        KeptEntry& e = m_entries[m_entriesUsed++];
        e = {this, {std::string_view(text, r.text.size()), {names, r.names.size()}, {lines, r.lines.size()}}};
        return &e;
    }
    void hold() { m_holders.fetch_add(1, std::memory_order_relaxed); }
    void letGo() {
        if (m_holders.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }

private:
    static constexpr std::size_t kEntries = 1024;
    std::unique_ptr<char[]> m_text;
    std::unique_ptr<KeptText[]> m_names;
    std::unique_ptr<CompactIngredient[]> m_lines;
    std::unique_ptr<KeptEntry[]> m_entries;
    std::size_t m_textRoom, m_namesRoom, m_linesRoom;
    std::size_t m_textUsed = 0, m_namesUsed = 0, m_linesUsed = 0, m_entriesUsed = 0;
    std::atomic<std::size_t> m_holders{0};
};

// What a listing keeps: one pointer, small enough for the listing's holder
// to keep in place rather than allocate; the store stays while it is held.
class KeptIngredients {
public:
    explicit KeptIngredients(const KeptEntry* entry) : m_entry(entry) { m_entry->store->hold(); }
    KeptIngredients(const KeptIngredients& other) : m_entry(other.m_entry) {
        if (m_entry)
            m_entry->store->hold();
    }
    KeptIngredients(KeptIngredients&& other) noexcept : m_entry(std::exchange(other.m_entry, nullptr)) {}
    KeptIngredients& operator=(KeptIngredients other) noexcept {
        std::swap(m_entry, other.m_entry);
        return *this;
    }
    ~KeptIngredients() {
        if (m_entry)
            m_entry->store->letGo();
    }
    const RecipeIngredientsView& ingredients() const { return m_entry->ingredients; }

private:
    const KeptEntry* m_entry;
};

// The store a worker writes into, held as a listing holds it.
class WorkerStore {
public:
    WorkerStore() = default;
    WorkerStore(const WorkerStore& other) : m_store(other.m_store) {
        if (m_store)
            m_store->hold();
    }
    WorkerStore& operator=(const WorkerStore&) = delete;
    ~WorkerStore() {
        if (m_store)
            m_store->letGo();
    }
    // Keeps r in the store, or in a new one when it is full.
    KeptIngredients keep(const RecipeIngredients& r) {
        if (!m_store || !m_store->fits(r)) {
            if (m_store)
                m_store->letGo();
            m_store = new IngredientsStore(std::max<std::size_t>(r.text.size(), 1u << 15),
                                           std::max<std::size_t>(r.names.size(), 1024),
                                           std::max<std::size_t>(r.lines.size(), 1024));
            m_store->hold();
        }
        return KeptIngredients(m_store->add(r));
    }

private:
    IngredientsStore* m_store = nullptr;
};

} // namespace

SearchResult forEachRecipeText(const std::string& appFolder, const VolumeTable& table,
                               const Platform& platform, const RecipeTextVisit& visit) {
    SearchResult result;
    std::vector<std::string_view> body;
    forEachRecord(appFolder, table, platform, result, {}, [&](VolumeScan& scan, const VolumeScan::Line& t) {
        bool held = false;
        const std::uint64_t next = splitRecord(scan, t, body, held);
        ++result.found;
        if (held)
            visit(scan.view(t.start, t.end), body);
        platform.pumpEvents();
        return next;
    });
    return result;
}

SearchResult forEachRecipeIngredients(const std::string& appFolder, const VolumeTable& table,
                                      const Platform& platform, const RecipeIngredientsVisit& visit) {
    SearchResult result;
    // Each worker reads its records into what the listing keeps; the calling
    // thread hands them on in order.
    auto makeTest = []() -> RecordTest {
        return [read = RecipeIngredients(), store = WorkerStore()](
                   VolumeScan& scan, const VolumeScan::Line& t, Listing& listing) mutable {
            bool held = false;
            std::string_view body;
            const std::uint64_t next = findBody(scan, t, body, held);
            if (held) {
                listing.take(scan, t);
                readRecipeIngredients(body, read);
                listing.kept = store.keep(read);
            }
            return next;
        };
    };
    forEachListingInPieces(
        appFolder, table, platform, result, {}, makeTest,
        [&](Listing& listing) {
            visit(listing.title, std::any_cast<KeptIngredients>(&listing.kept)->ingredients());
        },
        [&] {
            platform.pumpEvents();
            return true;
        });
    return result;
}

} // namespace snedar
