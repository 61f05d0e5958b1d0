#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace snedar {

inline constexpr std::size_t kLinesPerPage = 63;

struct PageSlice {
    std::size_t begin = 0; // first composed line of the page
    std::size_t end = 0;   // one past the last
};

// Cuts lineCount composed lines into pages of at most 63 composed lines. With a
// measure (the printed height of one composed line, wrapped) and the height
// left below the text's top edge, a page also ends before a line that would
// pass the bottom of the printable area, so wrapped lines never run off the
// sheet; a page always takes at least one line. A line for which keepWithNext
// holds (a title) never ends a page that has other lines: it goes over with
// the line after it.
std::vector<PageSlice> splitPages(std::size_t lineCount,
                                  const std::function<long(std::size_t line)>& lineHeight = {},
                                  long available = 0,
                                  const std::function<bool(std::size_t line)>& keepWithNext = {});

} // namespace snedar
