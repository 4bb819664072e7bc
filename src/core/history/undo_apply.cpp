/*
 * Applies the history's target entry to the store, backwards for undo and forwards for redo. First
 * it checks that there is an entry, that the mixer is online and, unless forced, that none of the
 * entry's values has moved since. apply writes while the history is paused, closes the open entry
 * and moves done by one. The other functions report how many values moved, whether an entry's
 * write was given up, and an entry in words.
 */
#include "core/history/undo_apply.h"

#include "core/history/change_words.h"

#include <cstdio>
#include <cstring>

int history_changed_since(const UndoHistory& h, const ParamStore& s, bool undo) {
    if (undo ? !history_can_undo(h) : !history_can_redo(h)) return 0;
    const UndoEntry& e = history_entry(h, undo ? history_undo_target(h) : history_redo_target(h));
    int n = 0;
    for (std::uint32_t k = 0; k < e.count; ++k) {
        const UndoChange& c = history_change(h, e, k);
        // An undo expects the store to still hold what the entry wrote (after). A redo expects
        // what it replaced (before).
        if (param_get(s, c.id) != (undo ? c.after : c.before)) ++n;
    }
    return n;
}

bool history_entry_refused(const UndoHistory& h, const ParamStore& s, std::uint32_t n) {
    const UndoEntry& e = history_entry(h, n);
    for (std::uint32_t k = 0; k < e.count; ++k) {
        const ParamId id = history_change(h, e, k).id;
        // Only the entry that wrote the value last: an older one was taken.
        if (param_given_up(s, id) && h.where[id] == e.first + k) return true;
    }
    return false;
}

namespace {

UndoResult apply(UndoHistory& h, ParamStore& s, bool online, bool force, bool undo) {
    if (undo ? !history_can_undo(h) : !history_can_redo(h)) return UNDO_NOTHING;
    if (!online) return UNDO_OFFLINE;
    if (!force && history_changed_since(h, s, undo) > 0) return UNDO_CHANGED_ELSEWHERE;
    const UndoEntry& e = history_entry(h, undo ? history_undo_target(h) : history_redo_target(h));
    history_pause(h);
    // Undo walks back from the last change, redo forward from the first:
    // a value written twice in an entry ends as it was (or became).
    for (std::uint32_t k = 0; k < e.count; ++k) {
        const UndoChange& c = history_change(h, e, undo ? e.count - 1 - k : k);
        param_set(s, c.id, undo ? c.before : c.after);
        notify_page(s, c.id);
    }
    history_resume(h);
    // Closing makes the next change of this surface open a new entry, instead of joining the entry
    // just applied.
    history_close(h);
    // Adding -1u wraps around, so it subtracts one: done 5 becomes 4 on undo, or 6 on redo.
    h.done += undo ? -1u : 1u;
    return UNDO_DONE;
}

} // namespace

UndoResult history_undo(UndoHistory& h, ParamStore& s, bool online, bool force) {
    return apply(h, s, online, force, true);
}

UndoResult history_redo(UndoHistory& h, ParamStore& s, bool online, bool force) {
    return apply(h, s, online, force, false);
}

void history_entry_text(const UndoHistory& h, const ParamStore& s, std::uint32_t n, char* out,
                        std::size_t cap, const ChannelNameTable* names) {
    if (cap == 0) return;
    out[0] = 0;
    const UndoEntry& e = history_entry(h, n);
    if (!e.count) return;
    const UndoChange& c = history_change(h, e, 0);
    change_words(s, c.id, c.before, c.after, out, cap, names);
    if (e.count > 1) {
        // Appends after the change's words; snprintf cuts the suffix to the room left. An entry of
        // 3 changes ends in " (+2)".
        const std::size_t len = std::strlen(out);
        std::snprintf(out + len, cap - len, " (+%u)", static_cast<unsigned>(e.count - 1));
    }
}
