/*
 * Turns indented text lines into a numbered tree of sections and recipes and keeps the pictures
 * its entries show. Both loaders clear the old tree and feed lines to addLine, which finds a
 * line's place from the entry added just before it, so lines must arrive in file order. m_entries
 * holds them by number, while m_topLevel and the child lists say what is shown and where. The
 * picture pass, treeOrder and recipeCount work on the tree so built.
 */
#include "recipes/CatalogTree.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string_view>
#include <sys/stat.h>

#include "common/Cp1251.h"
#include "common/LineReader.h"

namespace snedar {

void CatalogTree::clear() {
    m_recipeCount = -1;
    m_entries.clear();
    m_topLevel.clear();
    m_sections.clear();
}

namespace {

std::uint64_t fileSize(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
}

// The parent's number goes in front as raw bytes of fixed width, so equal names under different
// parents give different keys; -1 stands for the top level.
std::string sectionKey(int parent, const std::string& text) {
    std::string key(reinterpret_cast<const char*>(&parent), sizeof parent);
    key += text;
    return key;
}

std::string invalidLevel(int depth, const std::string& text) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "Invalid level (%d) for item \"", depth);
    return buf + text + "\"";
}

constexpr int kMaxDepth = std::numeric_limits<std::int16_t>::max();

} // namespace

bool CatalogTree::addLine(std::string_view line, CatalogLoad& result) {
    m_recipeCount = -1;
    std::size_t d = 0;
    while (d < line.size() && (line[d] == '\t' || line[d] == ' '))
        ++d;
    CatalogEntry e;
    e.text.assign(line.substr(d));
    const int depth = static_cast<int>(d);
    int parent = -1;
    if (!m_entries.empty()) {
        const int last = count() - 1;
        const int lastDepth = entry(last).depth;
        if (depth == lastDepth) {
            parent = entry(last).parent;
        } else if (depth == lastDepth + 1 && depth > kMaxDepth) {
            // Deeper than an entry keeps its depth: told as any level out of place.
            result.ok = false;
            result.error = invalidLevel(depth, e.text);
            return false;
        } else if (depth == lastDepth + 1) {
            // The last entry becomes a section now: one of its name at its level takes its lines.
            parent = last;
            const int above = entry(last).parent;
            auto [known, added] = m_sections.try_emplace(sectionKey(above, entry(last).text), last);
            if (!added) {
                // The last entry was the newest added under its parent, so it sits at the end of
                // that list and pop_back removes it. It stays in m_entries, which keeps entry
                // numbers equal to line numbers.
                if (above < 0)
                    m_topLevel.pop_back();
                else
                    m_entries[static_cast<std::size_t>(above)].children.pop_back();
                m_entries[static_cast<std::size_t>(last)].mergedInto = known->second;
                // New lines hang on the first section of that name, so no entry's parent is ever a
                // merged line.
                parent = known->second;
            }
        } else if (depth > lastDepth + 1) {
            result.ok = false;
            result.error = invalidLevel(depth, e.text);
            return false;
        } else {
            // Climbs to the ancestor at the new line's depth and makes the line its sibling: after
            // depth 3, a line of depth 1 passes the depth 2 section and takes the parent of the
            // depth 1 section.
            int up = entry(last).parent;
            while (entry(up).depth > depth)
                up = entry(up).parent;
            parent = entry(up).parent;
        }
    }
    e.parent = parent;
    // Taken from the parent, not from the indentation: a first line with two tabs still gets depth
    // 0.
    e.depth = static_cast<std::int16_t>(parent < 0 ? 0 : entry(parent).depth + 1);
    const int n = count();
    if (parent < 0) {
        e.row = static_cast<int>(m_topLevel.size());
        m_topLevel.push_back(n);
    } else {
        ChildList& siblings = m_entries[static_cast<std::size_t>(parent)].children;
        e.row = static_cast<int>(siblings.size());
        siblings.push_back(n);
    }
    m_entries.push_back(std::move(e));
    return true;
}

int CatalogTree::recipeCount() const {
    if (m_recipeCount >= 0)
        return m_recipeCount;
    // Each text once, in a table of entry numbers: one block, given back whole
    // when freed, where a set's hundred thousand nodes would stay in the heap.
    std::size_t size = 16;
    // A power of two lets mask replace a division, and at least twice as many slots as entries
    // leaves free ones, so the probing below ends; 100 entries give 256 slots.
    while (size < m_entries.size() * 2)
        size *= 2;
    const std::size_t mask = size - 1;
    std::vector<int> slots(size, -1);
    int n = 0;
    for (int i = 0; i < count(); ++i) {
        const CatalogEntry& e = entry(i);
        if (e.depth == 0 || !e.children.empty())
            continue;
        std::size_t at = std::hash<std::string_view>{}(e.text) & mask;
        while (slots[at] >= 0 && entry(slots[at]).text != e.text)
            at = (at + 1) & mask;
        if (slots[at] < 0) {
            slots[at] = i;
            ++n;
        }
    }
    m_recipeCount = n;
    return n;
}

CatalogLoad CatalogTree::loadLines(const std::vector<std::string>& lines) {
    clear();
    CatalogLoad result;
    for (const auto& line : lines)
        if (!addLine(line, result))
            break;
    return result;
}

CatalogLoad CatalogTree::loadFile(const std::string& path) {
    clear();
    CatalogLoad result;
    LineReader in(path);
    if (!in.isOpen()) {
        result.ok = false;
        result.error = cp1251("Не удается открыть файл \"" + path + "\"");
        return result;
    }
    // About one entry for every 24 bytes of a catalog.
    m_entries.reserve(std::max<std::size_t>(16384, static_cast<std::size_t>(fileSize(path) / 24)));
    std::string_view line;
    while (in.next(line))
        if (!addLine(line, result))
            return result;
    if (in.failed()) {
        result.ok = false;
        result.error = cp1251("Ошибка чтения файла \"" + path + "\"");
    }
    return result;
}

// Call it once the tree is built: an entry counts as a subsection only after lines have been added
// under it.
void CatalogTree::assignPicture(int i) {
    auto& e = m_entries[static_cast<std::size_t>(i)];
    if (e.depth == 0)
        e.image = static_cast<std::int8_t>(kPictureTopSection);
    else if (!e.children.empty())
        e.image = static_cast<std::int8_t>(kPictureSubSection);
}

void CatalogTree::assignPictures(const std::function<void(int)>& progress) {
    const int n = count();
    int shown = 0;
    for (int i = 0; i < n; ++i) {
        assignPicture(i);
        // The long long keeps i * 100 from overflowing int. With 3 entries p runs 1, 34, 67; 100
        // is reached only from 100 entries on.
        const int p = static_cast<int>(static_cast<long long>(i) * 100 / n) + 1;
        if (p != shown) {
            shown = p;
            if (progress)
                progress(p);
        }
    }
}

void CatalogTree::markOpened(int i, OpenGesture gesture) {
    int picture = kPictureRecipeSelected;
    if (gesture != OpenGesture::DoubleClick) {
        if (entry(i).depth == 0)
            picture = kPictureTopSelected;
        else if (hasChildren(i))
            picture = kPictureSubSelected;
    }
    setSelectedImage(i, picture);
}

void CatalogTree::leaveTrace(int i, bool leaveTraces) {
    if (leaveTraces && !hasChildren(i) && entry(i).image != kPictureMarked)
        setImage(i, kPictureVisited);
}

bool CatalogTree::toggleMark(int i) {
    if (hasChildren(i))
        return false;
    // Mark and trace share the image field: marking overwrites a trace, and unmarking goes back to
    // the plain recipe picture, not to the trace.
    setImage(i, isMarked(i) ? kPictureRecipe : kPictureMarked);
    return true;
}

std::vector<int> CatalogTree::treeOrder() const {
    std::vector<int> out;
    out.reserve(m_entries.size());
    // Depth-first, children in their rows: without merged sections, the file order.
    std::vector<std::pair<const std::vector<int>*, std::size_t>> stack{{&m_topLevel, 0}};
    while (!stack.empty()) {
        auto& [list, next] = stack.back();
        if (next == list->size()) {
            stack.pop_back();
            continue;
        }
        // The index moves on before emplace_back, which may reallocate the stack and leave list
        // and next dangling.
        const int i = (*list)[next++];
        out.push_back(i);
        if (!entry(i).children.empty())
            stack.emplace_back(&entry(i).children.list(), 0);
    }
    return out;
}

// A merged section line has the same text as the lower-numbered section it went into, so this
// search in file order never returns one.
int CatalogTree::findText(const std::string& text) const {
    for (int i = 0; i < count(); ++i)
        if (entry(i).text == text)
            return i;
    return -1;
}

} // namespace snedar
