#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace snedar {

// The titles chosen for printing, in the order they were chosen; lives in
// memory for one run only.
class PrintList {
public:
    // Exact, byte for byte: titles differing in case or trailing blanks are different.
    bool ComparePrintBase(const std::string& title) const;
    // Appends title unless the list already holds it; true when it was added.
    bool add(const std::string& title);
    // Removes the entry at index; nothing when index is out of range.
    void remove(std::ptrdiff_t index);
    void clear() { m_titles.clear(); }

    bool empty() const { return m_titles.empty(); }
    std::size_t size() const { return m_titles.size(); }
    const std::vector<std::string>& titles() const { return m_titles; }

private:
    std::vector<std::string> m_titles;
};

} // namespace snedar
