// This surface's own changes, kept for undo and redo.
//
// Every value the store writes for this surface (param_set) arrives here with
// the value it replaced; values the device reports never do. Changes group
// into entries:
//   - everything written in one input turn is one entry: a touch with its
//     drag, one key, one message of the control port, a copy, a paste, a
//     group switch with its members;
//   - a turn that may continue the newest entry (a wheel notch, an encoder
//     step) joins it while it writes identifiers the entry already holds,
//     within HISTORY_JOIN_MS of the entry's last change: a burst of steps is
//     one entry.
// An identifier appears once in an entry: the value before the entry and
// the latest value written.
//
// Two rings of fixed size, nothing allocated after the history is made: the
// entries and the changes they hold. The oldest entries give way to new ones.
// An undone entry can be redone until a new change is written.
//
// How the host drives it (main thread only):
//   history_init(h)                     once; point store.history at it
//   history_turn(h, may_continue)       at the start of every input turn
//   history_record(...)                 called by param_set
//   undo_apply.h                        undo, redo and what they would meet
#pragma once

#include "core/params/param_id.h"
#include "core/util/clock.h"

#include <cstdint>
#include <ctime>

inline constexpr int HISTORY_ENTRIES = 512;
// More than twice the identifiers: any one entry always fits.
inline constexpr int HISTORY_CHANGES = 16384;
inline constexpr std::uint32_t HISTORY_JOIN_MS = 800;

struct UndoChange {
    ParamId id;
    std::uint16_t before;
    std::uint16_t after;
};

struct UndoEntry {
    std::uint32_t first; // absolute number of its first change
    std::uint32_t count;
    std::time_t when; // wall clock when it opened
};

struct UndoHistory {
    UndoEntry entries[HISTORY_ENTRIES]; // entry n at n % HISTORY_ENTRIES
    UndoChange changes[HISTORY_CHANGES];
    // Per identifier: the mark of the entry holding its latest change and
    // that change's absolute number.
    std::uint32_t mark[PARAM_COUNT];
    std::uint32_t where[PARAM_COUNT];
    std::uint32_t oldest; // entries oldest .. done-1 can be undone,
    std::uint32_t done;   // done .. next-1 redone
    std::uint32_t next;
    std::uint32_t written;   // changes ever written
    std::uint32_t open_mark; // mark of the newest entry; 0 when none is open
    std::uint32_t marks;     // marks handed out, never reused
    std::uint32_t turn;      // input turns begun
    std::uint32_t open_turn; // the turn the open entry last took changes in
    bool may_continue;       // the current turn may join the open entry
    std::uint32_t last_ms;   // the open entry's last change
    int paused;              // nesting of history_pause
    MsClock clock;           // the monotonic clock unless a test sets one
};

void history_init(UndoHistory& h);

// A new input turn begins: its changes form a new entry, unless it may
// continue the open one (see above).
void history_turn(UndoHistory& h, bool may_continue);
// The open entry takes nothing more.
void history_close(UndoHistory& h);
// Writes between pause and resume are no entries (undo itself, restores).
void history_pause(UndoHistory& h);
void history_resume(UndoHistory& h);

// Whether undo covers an identifier: settings of the mix, not measurements
// (meters, the analyser), commands (factory reset, lock, media claims) or
// the link's own words.
bool history_covers(unsigned id);

// One write of this surface: id went from before to after.
void history_record(UndoHistory& h, unsigned id, std::uint16_t before, std::uint16_t after);

// Entries held, oldest first: numbers history_oldest .. history_next - 1.
inline std::uint32_t history_oldest(const UndoHistory& h) {
    return h.oldest;
}
inline std::uint32_t history_next(const UndoHistory& h) {
    return h.next;
}
const UndoEntry& history_entry(const UndoHistory& h, std::uint32_t n);
const UndoChange& history_change(const UndoHistory& h, const UndoEntry& e, std::uint32_t k);
inline bool history_can_undo(const UndoHistory& h) {
    return h.done != h.oldest;
}
inline bool history_can_redo(const UndoHistory& h) {
    return h.done != h.next;
}
