// Scene calls, saves, renames and scene files, for the scene page, the
// panel's scene keys and the control port. Everything here works from
// start-up, whether or not the scene page was ever shown: the watch over a
// call or save, the busy overlay and the toasts belong to the service.
//
// One call or save at a time (the watch), one file transfer at a time, and a
// transfer never starts while a file dialog is open. Every operation ends
// with a toast and, for whoever registered for it, the same text as its
// outcome.
#pragma once

#include "core/params/param_id.h"

#include <QString>

#include <cstdint>

struct Engine;

enum SceneTask {
    SCENE_TASK_CALL,
    SCENE_TASK_SAVE,
    SCENE_TASK_EXPORT,
    SCENE_TASK_IMPORT,
    SCENE_TASK_COMPARE
};

// The English text of the toast that ended the task; ok for a success.
using SceneDoneCb = void (*)(void* user, SceneTask task, int scene, bool ok, const char* text);
void scene_set_done_cb(SceneDoneCb cb, void* user);

// The engine's hooks for the scene-key lock and the transfer replies.
void scene_service_wire(Engine& engine);
// Every value the device reports (a call that timed out is checked on it).
void scene_service_param(ParamId id, std::uint16_t value);

// Calls and saves of slots 1 to 16, watched for 5 s. False, doing nothing,
// while a call or save is watched. A save the engine refuses (another one
// still pending: its answer would name no scene) fails at once.
bool scene_start_call(int scene);
bool scene_start_save(int scene);
bool scene_watch_running();
// The panel's scene keys: index counts from 0; the row of a slot on the
// scene page becomes the selected one. Also refused while the engine still
// repeats a call (or a save).
bool call_scene_by_index(int index);
bool save_scene_by_index(int index);

// Slot names (1 to 16): stored at most 31 bytes long and sent to the device.
void scene_rename(int scene, const QString& text);

// The lock of the device's scene keys, as the device reported it last.
bool scene_key_lock();
void set_scene_key_lock(bool on);
// The lock button: flips the lock at once and asks the device to follow.
void scene_toggle_key_lock();

// Scene files of slots 1 to 12. Each returns null when the transfer started
// (its end is a toast and a done call), else why not (nothing started).
const char* scene_export_to(int scene, const QString& path);
const char* scene_import_from(int scene, const QString& path);
// The same through the file dialogs (window-modal, bound to the scene they
// were opened for, remembering the last folder).
void scene_export_dialog(int scene);
void scene_import_dialog(int scene);
// A file dropped on the window: asks, then imports it into the scene
// selected on the scene page.
void scene_import_dropped(const QString& path);
bool scene_files_busy(); // a transfer runs or a dialog is open

// Reads the values stored in scene 1 to 16 from the device (as an export
// does, the values only) and lists the identifiers a call would change,
// measurements and commands left out; nothing is sent. Null when it
// started, else why not. A failed read says so and lists nothing.
using SceneCompareDone = void (*)(void* user, int scene, bool ok, const ParamId* ids, int n);
const char* scene_compare_start(int scene, SceneCompareDone done, void* user);
// The value the last compare read for id.
std::uint16_t scene_compare_value(ParamId id);
