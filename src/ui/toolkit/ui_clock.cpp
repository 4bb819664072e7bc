/*
 * Holds the clock pointer; null restores monotonic_ms.
 */
#include "ui/toolkit/ui_clock.h"

#include "core/util/clock.h"

namespace {
UiClock g_clock = monotonic_ms;
}

std::uint32_t ui_now_ms() {
    return g_clock();
}
void ui_set_clock(UiClock clock) {
    g_clock = clock ? clock : monotonic_ms;
}
