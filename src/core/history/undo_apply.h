// Undo and redo of the history's entries against the store. An undo writes
// back every value its entry replaced, a redo every value it wrote, through
// param_set like any change of this surface (sent, repeated until
// acknowledged, shown on the page), and neither makes an entry of its own.
#pragma once

#include "core/channels/channel_table.h"
#include "core/history/undo_history.h"
#include "core/params/param_store.h"

#include <cstddef>

enum UndoResult {
    UNDO_DONE,
    UNDO_NOTHING,           // no entry to undo (or redo)
    UNDO_OFFLINE,           // no mixer: nothing is queued
    UNDO_CHANGED_ELSEWHERE, // asks first: forced, it writes anyway
};

// How many values of the entry an undo (redo: false) would meet changed
// since: another surface or the device moved them.
int history_changed_since(const UndoHistory& h, const ParamStore& s, bool undo);
// Whether entry n wrote the latest value of an identifier that was given up
// unacknowledged.
bool history_entry_refused(const UndoHistory& h, const ParamStore& s, std::uint32_t n);

UndoResult history_undo(UndoHistory& h, ParamStore& s, bool online, bool force);
UndoResult history_redo(UndoHistory& h, ParamStore& s, bool online, bool force);

// Entry n in words: its first change ("CH3 fader -10.0dB -> -4.5dB") and
// "(+N)" for the further values it changed.
void history_entry_text(const UndoHistory& h, const ParamStore& s, std::uint32_t n, char* out,
                        std::size_t cap, const ChannelNameTable* names = nullptr);

// The entry the next undo (redo) takes back; only valid while there is one.
inline std::uint32_t history_undo_target(const UndoHistory& h) {
    return h.done - 1;
}
inline std::uint32_t history_redo_target(const UndoHistory& h) {
    return h.done;
}
