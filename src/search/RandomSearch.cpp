/*
 * Draws random entry numbers into a list, seeding the generator before the first draw.
 */
#include "search/RandomSearch.h"

namespace snedar {

std::vector<int> randfind(int count, int entryCount, const Platform& platform) {
    std::vector<int> picks;
    if (count <= 0 || entryCount <= 0 || !platform.random)
        return picks;
    // Without a clock, drawing continues from the generator's current state.
    if (platform.clock)
        platform.random->randomize(platform.clock->timeOfDayMs());
    for (int i = 0; i < count; ++i)
        picks.push_back(platform.random->random(entryCount));
    return picks;
}

} // namespace snedar
