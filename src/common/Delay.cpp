#include "common/Delay.h"

namespace snedar {

void DelayWithMessages(ClockSeam& clock, EventPump& pump, std::uint64_t ms) {
    // Elapsed time by subtraction, so a wrap of the counter cannot end the wait early or never.
    const std::uint64_t start = clock.tickMs();
    while (clock.tickMs() - start < ms)
        pump.processEvents();
}

} // namespace snedar
