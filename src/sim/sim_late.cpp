/*
 * Keeps delayed answers in a fixed array sorted by due time: add inserts, wait gives the poll
 * timeout and take pops the front.
 */
#include "sim/sim_late.h"

#include <algorithm>
#include <cstring>

namespace {

// The signed difference survives clock wrap: with due 0xFFFFFFF0 and now 0x10, now - due is 32, so
// the answer is due.
bool due_by(std::uint32_t due, std::uint32_t now) {
    return static_cast<std::int32_t>(now - due) >= 0;
}

} // namespace

bool sim_late_add(SimLateList& l, std::uint32_t due, unsigned to, const std::uint8_t* frame,
                  int n) {
    if (l.count == SIM_LATE_MAX || n > FRAME_MAX) return false;
    // After every answer due no later, so that answers due together keep
    // their order.
    int at = l.count;
    // The search starts at the back and stops at the first answer already due by this one, which
    // keeps the insertion stable.
    while (at > 0 && !due_by(l.items[at - 1].due, due))
        --at;
    std::move_backward(l.items + at, l.items + l.count, l.items + l.count + 1);
    SimLateAnswer& a = l.items[at];
    a.due = due;
    a.to = to;
    a.length = n;
    std::memcpy(a.frame, frame, static_cast<std::size_t>(n));
    ++l.count;
    return true;
}

int sim_late_wait(const SimLateList& l, std::uint32_t now) {
    if (l.count == 0) return -1;
    // The value is never negative: an overdue answer gives 0.
    return std::max<std::int32_t>(0, static_cast<std::int32_t>(l.items[0].due - now));
}

bool sim_late_take(SimLateList& l, std::uint32_t now, SimLateAnswer& out) {
    if (l.count == 0 || !due_by(l.items[0].due, now)) return false;
    out = l.items[0];
    std::move(l.items + 1, l.items + l.count, l.items);
    --l.count;
    return true;
}
