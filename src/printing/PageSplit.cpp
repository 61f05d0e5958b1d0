/*
 * Cuts composed lines into consecutive page slices in one pass, by line count and, when a measure
 * is given, by summed height.
 */
#include "printing/PageSplit.h"

namespace snedar {

std::vector<PageSlice> splitPages(std::size_t lineCount,
                                  const std::function<long(std::size_t line)>& lineHeight, long available,
                                  const std::function<bool(std::size_t line)>& keepWithNext) {
    std::vector<PageSlice> pages;
    const bool byHeight = static_cast<bool>(lineHeight) && available > 0;
    PageSlice page;
    long used = 0;
    long lastHeight = 0;
    for (std::size_t i = 0; i < lineCount; ++i) {
        const long h = byHeight ? lineHeight(i) : 0;
        const std::size_t count = i - page.begin;
        if (count == kLinesPerPage || (byHeight && count > 0 && used + h > available)) {
            // A line that belongs with the next one (a title) goes over with it.
            const bool carry = keepWithNext && count > 1 && keepWithNext(i - 1);
            page.end = carry ? i - 1 : i;
            pages.push_back(page);
            page.begin = page.end;
            used = carry ? lastHeight : 0;
        }
        used += h;
        lastHeight = h;
    }
    if (lineCount > 0) {
        page.end = lineCount;
        pages.push_back(page);
    }
    return pages;
}

} // namespace snedar
