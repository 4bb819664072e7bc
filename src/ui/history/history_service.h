// Undo and redo of this surface's changes, the undo of a scene call, the
// compare of a scene before calling it, and the values the link lost: for the
// global bar, the keyboard, the scene page, the lists and the control port.
//
// The history and the kept mix live here from the moment the store is wired
// (interface_wire_store); the host starts an input turn for every touch, key,
// wheel notch, panel input and port message (history_input_turn).
#pragma once

#include "core/history/undo_apply.h"
#include "core/params/param_id.h"

#include <QString>

#include <cstdint>

struct ParamStore;
struct UndoHistory;

// Points the store at a fresh history (and forgets a kept mix).
void history_service_attach(ParamStore& store);
UndoHistory* history_service();
void history_input_turn(bool may_continue);

// The surface's undo and redo (nothing while the surface is locked):
// offline says "No mixer connected!"; a value
// changed elsewhere since asks first ("changed elsewhere since") and goes on
// after YES; done tells what was taken back. Nothing to undo does nothing.
void surface_undo();
void surface_redo();
// The same without asking, for the port: the result, and the entry's words.
UndoResult history_service_apply(bool redo, bool force, QString* words);

// An entry in words: "CH3 fader -10.0dB -> -4.5dB", with "(+N)" for the
// further values an entry changed; its time as "hh:mm:ss".
QString history_entry_words(std::uint32_t n);
QString history_entry_time(std::uint32_t n);

// The scene call is about to be sent: the mix is kept for its undo.
void history_scene_call_sent(int scene);
// The scene whose call can be undone, or 0.
int scene_undo_call_scene();
// Restores the kept mix: only the values that differ are written, under the
// busy overlay with its progress, ending with a toast (and done(ok, text) for
// whoever asked). Null when it started, else why not.
using SceneUndoDone = void (*)(void* user, bool ok, int written, const char* text);
const char* scene_undo_call_start(SceneUndoDone done = nullptr, void* user = nullptr);

// Values waiting for the mixer's acknowledgement; values given up (or moved
// while offline) and not yet sent again.
int link_writes_waiting();
int link_writes_given_up();
// The given-up identifiers, in order.
int link_given_up_ids(ParamId* out, int cap);
// One row of the list: the setting, the value the surface wanted, and the
// value the device holds ("?" until it reported one).
QString link_given_up_words(ParamId id);
bool link_send_again(ParamId id);
int link_send_again_all();
