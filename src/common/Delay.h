#pragma once

#include <cstdint>

#include "common/Platform.h"

namespace snedar {

// Waits n milliseconds by the tick counter while letting window messages run.
void DelayWithMessages(ClockSeam& clock, EventPump& pump, std::uint64_t ms);

} // namespace snedar
