#include "ui/toolkit/ui_clock.h"

#include <chrono>

namespace {

std::uint32_t monotonic_ms() {
    using namespace std::chrono;
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

UiClock g_clock = monotonic_ms;

}  // namespace

std::uint32_t ui_now_ms() { return g_clock(); }
void ui_set_clock(UiClock clock) { g_clock = clock ? clock : monotonic_ms; }
