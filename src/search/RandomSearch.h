#pragma once

#include <vector>

#include "common/Platform.h"

namespace snedar {

// The random choice: count entry numbers drawn independently from 0 to
// entryCount - 1 (repeats allowed). The generator is seeded from the time of
// day once per choice: seeding before every draw would give the same entry
// count times over, all draws falling within one millisecond.
std::vector<int> randfind(int count, int entryCount, const Platform& platform);

} // namespace snedar
