// The millisecond clock the toolkit's timed overlays read. Tests replace it
// to control time.
#pragma once

#include <cstdint>

using UiClock = std::uint32_t (*)();
std::uint32_t ui_now_ms();
void ui_set_clock(UiClock clock); // null restores the monotonic clock
