/*
 * Finds the records that hold a set of chosen ingredients, and keeps the ingredient list and its
 * file in step when the user adds or deletes one. A search turns each chosen name into finders for
 * the fields of its file line, then gives each record walk its own copy of that matcher. The edits
 * write the file under a lock first and change the caller's list after the write has succeeded, so
 * a failed write leaves the list as it was. Adding relies on the list being in the order of
 * ingredientLess.
 */
#include "search/IngredientSearch.h"

#include <memory>

#include <algorithm>
#include <set>

#include "common/AtomicWrite.h"
#include "common/Cp1251.h"
#include "common/LineReader.h"
#include "common/TextFile.h"
#include "common/UpperCase.h"
#include "recipes/VolumeScan.h"

namespace snedar {
namespace {

constexpr auto npos = VolumeScan::npos;

// Collation weight of a byte: the capital, with Ё placed between Е and Ж.
unsigned collation(unsigned char c) {
    // Doubling the byte leaves an odd number free between neighbours: Е (0xC5) weighs 394 and Ж
    // (0xC6) 396, so Ё takes 395.
    unsigned char u = ansiUpper(c);
    if (u == 0xA8) // Ё
        return 0xC5 * 2 + 1;
    return u * 2u;
}

// Empty fields are kept: "a::b" gives "a", "" and "b", and an empty line gives one empty field.
// The results are views into the line, which must outlive them.
std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t from = 0;
    for (;;) {
        std::size_t colon = line.find(':', from);
        fields.push_back(
            line.substr(from, colon == std::string_view::npos ? std::string_view::npos : colon - from));
        if (colon == std::string_view::npos)
            return fields;
        from = colon + 1;
    }
}

} // namespace

std::string ingredientFilePath(const std::string& appFolder) {
    return appFolder + "/db/ingr.lst";
}

std::string_view ingredientName(std::string_view line) {
    std::size_t colon = line.find(':');
    return colon == std::string_view::npos ? line : line.substr(0, colon);
}

bool ingredientLess(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        unsigned ca = collation(static_cast<unsigned char>(a[i]));
        unsigned cb = collation(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb;
    }
    // With equal weights so far, the shorter name goes first. Names of the same length that differ
    // only in case are then ordered by their bytes, so two different names never compare as equal.
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

std::vector<std::string> loadIngredientList(const std::string& appFolder) {
    std::vector<std::string> list;
    LineReader in(ingredientFilePath(appFolder));
    std::string_view line;
    while (in.next(line)) {
        if (!line.empty())
            list.emplace_back(ingredientName(line));
    }
    std::stable_sort(list.begin(), list.end(), ingredientLess);
    return list;
}

IngredientMatcher::IngredientMatcher(const std::string& appFolder, const std::vector<std::string>& chosen) {
    auto lines = readLines(ingredientFilePath(appFolder));
    for (const std::string& name : chosen) {
        Ingredient ing;
        // Without the file no ingredient can turn a record down, so the search lists every record
        // it tests.
        if (!lines) {
            ing.alwaysPresent = true;
        } else {
            // The comparison is exact, case included, and the first of several lines with the same
            // name is taken.
            auto line = std::find_if(lines->begin(), lines->end(), [&](const std::string& l) {
                return !l.empty() && ingredientName(l) == name;
            });
            std::vector<std::string_view> fields;
            if (line != lines->end())
                fields = splitFields(*line);
            else
                fields.push_back(name);
            // The name is itself the first field, so it is searched for along with the others:
            // "salt:brine:" gives finders for "salt" and "brine", and the empty last field is
            // dropped.
            for (std::string_view f : fields) {
                if (!f.empty())
                    ing.fields.emplace_back(f, Finder::Mode::IgnoreCase);
            }
        }
        m_ingredients.push_back(std::move(ing));
    }
    for (std::size_t i = 0; i < m_ingredients.size(); ++i)
        m_order.push_back(i);
}

// One field that hits is enough. With padded set, the caller must guarantee the readable bytes
// after the text that findPadded relies on.
bool IngredientMatcher::present(const Ingredient& ing, std::string_view text, bool padded) const {
    if (ing.alwaysPresent)
        return true;
    for (const Finder& f : ing.fields) {
        if ((padded ? f.findPadded(text.data(), text.size()) : f.find(text)) != Finder::npos)
            return true;
    }
    return false;
}

bool IngredientMatcher::match(std::string_view recordText, bool padded) {
    for (std::size_t k = 0; k < m_order.size(); ++k) {
        if (!present(m_ingredients[m_order[k]], recordText, padded)) {
            // Moves the failed ingredient to the front and keeps the others in their order: if the
            // third of 0, 1, 2 fails, the order becomes 2, 0, 1. This write is why one matcher
            // must not serve two threads at once.
            std::rotate(m_order.begin(), m_order.begin() + static_cast<std::ptrdiff_t>(k),
                        m_order.begin() + static_cast<std::ptrdiff_t>(k) + 1);
            return false;
        }
    }
    return true;
}

SearchResult findIng(const std::string& appFolder, const VolumeTable& table,
                     const std::vector<std::string>& chosen, const Platform& platform, const TitleSink& found,
                     const IngredientSearchHooks& hooks) {
    SearchResult result;
    if (chosen.empty())
        return result;
    static const std::string kSkipped = cp1251("ер");
    // The ingredient file is read here once; the workers' matchers are copies of this one.
    const IngredientMatcher matcher(appFolder, chosen);
    long tested = 0;
    auto searched = [](const std::string& volume) { return volume.find(kSkipped) == std::string::npos; };
    // Each worker tests with a matcher of its own: it reorders its tests as it goes.
    auto makeTest = [&]() -> RecordTest {
        // The captured pointer is const inside the lambda but the matcher behind it is not, so the
        // test can still reorder it.
        return [m = std::make_shared<IngredientMatcher>(matcher)](VolumeScan& scan, const VolumeScan::Line& t,
                                                                  Listing& listing) {
            const std::uint64_t stop = scan.findLine(markerFinders().stop, t.next);
            // The record text: the title and every line after it up to and including the stop line.
            const std::uint64_t textEnd = stop == npos ? scan.endPos() : scan.line(stop).end;
            // A record whose start the scan no longer holds is not viewed or listed, yet the walk
            // still goes on behind its stop line.
            if (scan.holds(t.start) && m->matchIngPadded(scan.view(t.start, textEnd)))
                listing.take(scan, t);
            return stop == npos ? scan.endPos() : scan.line(stop).next;
        };
    };
    // The last callback runs on the calling thread, record by record in order, so a plain counter
    // is enough. It counts records handed on, not those that workers have tested ahead.
    forEachRecordInOrder(appFolder, table, platform, result, searched, makeTest, found, [&] {
        ++tested;
        platform.pumpEvents();
        // Polled after the events are pumped, so a flag set while handling them ends the search at
        // this very record.
        if (hooks.abortFlag && *hooks.abortFlag)
            return false;
        if (hooks.progress)
            hooks.progress(tested);
        return true;
    });
    return result;
}

namespace {

void reportNotSaved(const std::string& path, const Platform& platform) {
    static const std::string kText = cp1251("Не могу сохранить список ингредиентов: ошибка записи в файл ");
    platform.message(kText + cp1251(path));
}

} // namespace

IngredientEdit addIngredient(const std::string& appFolder, std::vector<std::string>& list,
                             const Platform& platform, std::string* added) {
    static const std::string kCaption = cp1251("Введите название ингредиента");
    static const std::string kPrompt = cp1251("Название");
    static const std::string kExists = cp1251("Такой ингредиент уже есть");
    static const std::string kTitle = cp1251("Снедарь");
    if (!platform.input)
        return IngredientEdit::Cancelled;
    auto name = platform.input->inputBox(kCaption, kPrompt, {});
    if (!name || name->empty())
        return IngredientEdit::Cancelled;
    // Both sides are capitalised for the comparison alone; the name is stored as it was typed.
    const std::string upper = ansiUpper(*name);
    for (const std::string& entry : list) {
        if (ansiUpper(entry) == upper) {
            platform.message(kExists, kTitle);
            return IngredientEdit::AlreadyThere;
        }
    }
    // The line is added by a whole rewrite, so that a file without a final line
    // end does not glue the new name to its last line.
    const std::string path = ingredientFilePath(appFolder);
    {
        // Held over both the reading and the writing: the rewrite puts back the whole file as
        // read, so a line added by someone else in between would be lost.
        const FileLock lock(path);
        auto lines = readLines(path);
        // An unreadable file ends the test at once, before anything is written. Otherwise the
        // comma operator appends the name first and then writes.
        if (!lines || !(lines->push_back(*name), atomicWriteLines(path, *lines).ok)) {
            reportNotSaved(path, platform);
            return IngredientEdit::NotSaved;
        }
    }
    list.insert(std::upper_bound(list.begin(), list.end(), *name, ingredientLess), *name);
    if (added)
        *added = *name;
    return IngredientEdit::Done;
}

IngredientEdit deleteIngredient(const std::string& appFolder, std::vector<std::string>& list,
                                const std::vector<int>& selected, const Platform& platform) {
    // Positions are marked before anything is removed, since removing one entry would shift those
    // after it. Repeated positions do no harm and those out of range are ignored.
    std::vector<bool> drop(list.size(), false);
    for (int i : selected) {
        if (i >= 0 && static_cast<std::size_t>(i) < list.size())
            drop[static_cast<std::size_t>(i)] = true;
    }
    std::vector<std::string> remaining;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!drop[i])
            remaining.push_back(list[i]);
    }

    const std::string path = ingredientFilePath(appFolder);
    {
        const FileLock lock(path);
        auto lines = readLines(path);
        // A line stays while an entry of exactly its name is left.
        std::set<std::string> left(remaining.begin(), remaining.end());
        std::vector<std::string> kept;
        // Empty lines are kept as they are. An unreadable file gives no lines here, and the check
        // below then returns before an empty file could replace it.
        for (const std::string& line : lines ? *lines : std::vector<std::string>{}) {
            if (line.empty() || left.count(std::string(ingredientName(line))))
                kept.push_back(line);
        }
        if (!lines || !atomicWriteLines(path, kept).ok) {
            reportNotSaved(path, platform);
            return IngredientEdit::NotSaved;
        }
    }
    list = std::move(remaining);
    return IngredientEdit::Done;
}

} // namespace snedar
