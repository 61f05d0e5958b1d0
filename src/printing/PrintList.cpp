/*
 * Keeps the chosen titles unique by searching the whole list before each append, so their order
 * stays that of choosing.
 */
#include "printing/PrintList.h"

#include <algorithm>

namespace snedar {

bool PrintList::ComparePrintBase(const std::string& title) const {
    return std::find(m_titles.begin(), m_titles.end(), title) != m_titles.end();
}

bool PrintList::add(const std::string& title) {
    if (ComparePrintBase(title))
        return false;
    m_titles.push_back(title);
    return true;
}

void PrintList::remove(std::ptrdiff_t index) {
    // The index is signed so that -1 can be refused; with three titles, 0 to 2 are accepted.
    if (index < 0 || index >= static_cast<std::ptrdiff_t>(m_titles.size()))
        return;
    m_titles.erase(m_titles.begin() + index);
}

} // namespace snedar
