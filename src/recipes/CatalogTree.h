#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace snedar {

// Picture numbers of the catalog's picture list.
enum CatalogPicture : int {
    kPictureRecipe = 0,
    kPictureRecipeSelected = 1,
    kPictureTopSelected = 10,
    kPictureSubSection = 12,
    kPictureTopSection = 13,
    kPictureSubSelected = 14,
    kPictureVisited = 17,
    kPictureMarked = 18,
};

// The entries under a section, by entry number. Nearly every entry is a
// recipe with none, so a list without entries is a single null pointer.
class ChildList {
public:
    ChildList() = default;
    ChildList(const ChildList& other)
        : m_list(other.m_list ? std::make_unique<std::vector<int>>(*other.m_list) : nullptr) {}
    ChildList& operator=(const ChildList& other) {
        if (this != &other)
            m_list = other.m_list ? std::make_unique<std::vector<int>>(*other.m_list) : nullptr;
        return *this;
    }
    ChildList(ChildList&&) noexcept = default;
    ChildList& operator=(ChildList&&) noexcept = default;

    bool empty() const { return !m_list || m_list->empty(); }
    std::size_t size() const { return m_list ? m_list->size() : 0; }
    int operator[](std::size_t i) const { return (*m_list)[i]; }
    void push_back(int entry) {
        if (!m_list)
            m_list = std::make_unique<std::vector<int>>();
        m_list->push_back(entry);
    }
    void pop_back() { m_list->pop_back(); }
    const std::vector<int>& list() const {
        static const std::vector<int> none;
        return m_list ? *m_list : none;
    }
    friend bool operator==(const ChildList& a, const std::vector<int>& b) { return a.list() == b; }

private:
    std::unique_ptr<std::vector<int>> m_list;
};

// Small fields: a catalog holds one entry a line, and ten times the collection
// is well over a hundred thousand of them.
struct CatalogEntry {
    std::string text; // Windows-1251, as the line holds it after its indentation
    int parent = -1;  // entry number of the parent, -1 at the top level
    int row = 0;      // position among the parent's children (or the top-level entries)
    // A section line naming a section already at its level: its entries are
    // the earlier section's, and the line itself is not in the tree.
    int mergedInto = -1;
    std::int16_t depth = 0;
    std::int8_t image = kPictureRecipe;
    std::int8_t selectedImage = kPictureRecipe;
    ChildList children;
};

struct CatalogLoad {
    bool ok = true;
    std::string error; // Windows-1251: names the file or the faulty line
};

// How an entry was opened: a click and Enter pick the selected picture by the
// entry's kind, a double click (in double-click mode) always the recipe one.
enum class OpenGesture { Click, Enter, DoubleClick };

// The catalog: entries in file order, so an entry's number is its line number
// in db/base.lst. A section named as an earlier section of the same parent
// (an update adding to «Выпечка») is one section: its lines join the earlier
// one's, as if written there; the file stays as written.
class CatalogTree {
public:
    void clear();
    // Builds the tree from the file, depth = count of leading tabs and spaces.
    // On a line indented too deep the entries before it stay.
    CatalogLoad loadFile(const std::string& path);
    CatalogLoad loadLines(const std::vector<std::string>& lines);
    // One line at a time, as loadLines does; false on a depth error.
    bool addLine(std::string_view line, CatalogLoad& result);

    int count() const { return static_cast<int>(m_entries.size()); }
    const CatalogEntry& entry(int i) const { return m_entries[static_cast<std::size_t>(i)]; }
    const std::vector<int>& topLevel() const { return m_topLevel; }
    // A merged section line counts as a section.
    bool hasChildren(int i) const { return !entry(i).children.empty() || entry(i).mergedInto >= 0; }
    // The entry shown for i: the section it was merged into, or i itself.
    int shownEntry(int i) const { return entry(i).mergedInto >= 0 ? entry(i).mergedInto : i; }
    // The entries in the order the tree shows them expanded (merged lines left out).
    std::vector<int> treeOrder() const;
    bool valid(int i) const { return i >= 0 && i < count(); }

    // The picture pass for one entry: 13 at the top level, 12 for a deeper
    // entry with children, 0 kept otherwise.
    void assignPicture(int i);
    // The whole pass; progress(p) runs each time the percentage
    // p = i * 100 / count + 1 changes (1..100).
    void assignPictures(const std::function<void(int)>& progress = {});

    void setImage(int i, int picture) {
        m_entries[static_cast<std::size_t>(i)].image = static_cast<std::int8_t>(picture);
    }
    void setSelectedImage(int i, int picture) {
        m_entries[static_cast<std::size_t>(i)].selectedImage = static_cast<std::int8_t>(picture);
    }

    // Before the recipe is shown: the selected picture for the gesture.
    void markOpened(int i, OpenGesture gesture);
    // After it is shown: a recipe neither marked nor traced gets the trace.
    void leaveTrace(int i, bool leaveTraces);
    // Marks or unmarks a recipe entry; false (nothing changed) for a section.
    bool toggleMark(int i);
    bool isMarked(int i) const { return entry(i).image == kPictureMarked; }

    // The first entry whose text equals text exactly, or -1.
    int findText(const std::string& text) const;
    // The recipes: entries below the top level without entries of their own,
    // each text once. Counted once per load, which may be on another thread.
    int recipeCount() const;

private:
    std::vector<CatalogEntry> m_entries;
    std::vector<int> m_topLevel;
    // Each section by its parent and text: the first of that name at its level.
    std::unordered_map<std::string, int> m_sections;
    mutable int m_recipeCount = -1; // not yet counted
};

} // namespace snedar
