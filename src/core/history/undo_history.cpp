#include "core/history/undo_history.h"

#include "core/media/media_owner.h"

#include <cstring>

void history_init(UndoHistory& h) {
    // Zero is a valid state for every member (the clock's too: the monotonic
    // clock); the history is too big to build on the stack and assign.
    std::memset(static_cast<void*>(&h), 0, sizeof h);
    h.oldest = h.done = h.next = 1;
}

void history_turn(UndoHistory& h, bool may_continue) {
    ++h.turn;
    h.may_continue = may_continue;
}

void history_close(UndoHistory& h) {
    h.open_mark = 0;
}

void history_pause(UndoHistory& h) {
    ++h.paused;
}

void history_resume(UndoHistory& h) {
    if (h.paused > 0) --h.paused;
}

bool history_covers(unsigned id) {
    if (!param_valid(id) || param_is_analyser(id)) return false;
    switch (id) {
    case ID_HEARTBEAT:
    case ID_FACTORY_RESET:
    case ID_SELECTED:
    case ID_SCENE_NUMBER:
    case ID_SURFACE_LOCK:
    case ID_UNDEF:
    case PARAM_LAST:
        return false;
    default:
        return !(id >= MEDIA_OWNER_ID && id <= MEDIA_CLAIM_ID);
    }
}

const UndoEntry& history_entry(const UndoHistory& h, std::uint32_t n) {
    return h.entries[n % HISTORY_ENTRIES];
}

const UndoChange& history_change(const UndoHistory& h, const UndoEntry& e, std::uint32_t k) {
    return h.changes[(e.first + k) % HISTORY_CHANGES];
}

namespace {

UndoEntry& entry_at(UndoHistory& h, std::uint32_t n) {
    return h.entries[n % HISTORY_ENTRIES];
}

bool joins_open_entry(const UndoHistory& h, unsigned id, std::uint32_t now_ms) {
    if (!h.open_mark || h.done != h.next) return false;
    if (h.turn == h.open_turn) return true;
    return h.may_continue && h.mark[id] == h.open_mark && now_ms - h.last_ms <= HISTORY_JOIN_MS;
}

void open_entry(UndoHistory& h) {
    // A new change ends what could be redone; its changes sit at the end
    // of the ring and are written over.
    if (h.done != h.next) h.written = entry_at(h, h.done).first;
    h.next = h.done;
    if (h.next - h.oldest == HISTORY_ENTRIES) ++h.oldest;
    entry_at(h, h.next) = {h.written, 0, std::time(nullptr)};
    ++h.next;
    h.done = h.next;
    h.open_mark = ++h.marks;
}

// Drops the oldest entries whose changes the next one would overwrite. The
// newest entry is never dropped: it holds each identifier at most once.
void make_room(UndoHistory& h) {
    while (h.next - h.oldest > 1 && h.written - entry_at(h, h.oldest).first >= HISTORY_CHANGES)
        ++h.oldest;
}

} // namespace

void history_record(UndoHistory& h, unsigned id, std::uint16_t before, std::uint16_t after) {
    if (h.paused || !history_covers(id)) return;
    const std::uint32_t now_ms = clock_now(h.clock);
    if (!joins_open_entry(h, id, now_ms)) open_entry(h);
    h.open_turn = h.turn;
    h.last_ms = now_ms;
    if (h.mark[id] == h.open_mark) {
        h.changes[h.where[id] % HISTORY_CHANGES].after = after;
        return;
    }
    make_room(h);
    h.changes[h.written % HISTORY_CHANGES] = {static_cast<ParamId>(id), before, after};
    h.mark[id] = h.open_mark;
    h.where[id] = h.written++;
    ++entry_at(h, h.next - 1).count;
}
