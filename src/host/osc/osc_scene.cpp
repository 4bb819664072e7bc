/*
 * Carries scene requests from the control port to the scene service and answers each one to the
 * peer that asked. One file-scope record holds the reply function and, for each kind of work (call
 * or save, file transfer, undo of a call, compare), whether a peer waits and who. osc_start_scene
 * records the waiter and starts the work; the service's completion callbacks clear the flag and
 * send the answer. Every start overwrites the stored reply function and user pointer, so pending
 * answers go out through the most recent caller's one.
 */
#include "host/osc/osc_scene.h"

#include "core/history/change_words.h"
#include "core/osc/osc_history.h"
#include "core/osc/osc_server.h"
#include "core/protocol/engine.h"
#include "ui/frame/ui_context.h"
#include "ui/history/history_service.h"
#include "ui/scenes/scene_service.h"

#include <QFile>

#include <memory>

namespace {

// By OscSceneAction.
constexpr const char* ADDRESSES[] = {"/vorne32/scene/call",      "/vorne32/scene/save",
                                     "/vorne32/scene/rename",    "/vorne32/scene/export",
                                     "/vorne32/scene/import",    "/vorne32/scene/current",
                                     "/vorne32/scene/undo-call", "/vorne32/scene/compare"};

// Who waits for the watched operation and for the file transfer.
struct Waiting {
    // A completion that arrives while this is false is not answered, and the flag is cleared
    // before answering so each wait is answered once.
    bool waiting = false;
    OscSceneAction action = OSC_SCENE_CALL;
    OscPeer peer{};
};

struct Port {
    // op serves call and save, file serves export and import; undo_call and compare have one each.
    Waiting op, file, undo_call, compare;
    OscSceneReply reply = nullptr;
    void* user = nullptr;
} g;

// Every plain answer has the same shape: the action's address, the scene as an int, then the text.
void answer(OscSceneAction action, const OscPeer& peer, int scene, const char* text) {
    OscMessage m;
    osc_message_begin(m, peer, ADDRESSES[action]);
    osc_add_int(m, scene);
    osc_add_text(m, text);
    if (g.reply) g.reply(g.user, m);
}

// Call and save completions go to op, every other task to file; the success flag is not sent, only
// the text that describes it.
void done(void*, SceneTask task, int scene, bool, const char* text) {
    Waiting& w = task == SCENE_TASK_CALL || task == SCENE_TASK_SAVE ? g.op : g.file;
    if (!w.waiting) return;
    w.waiting = false;
    answer(w.action, w.peer, scene, text);
}

void send_reply(void*, const OscMessage& m) {
    if (g.reply) g.reply(g.user, m);
}

// The answer carries how many values were written back instead of a scene number.
void undo_call_done(void*, bool, int written, const char* text) {
    if (!g.undo_call.waiting) return;
    g.undo_call.waiting = false;
    OscMessage m;
    osc_message_begin(m, g.undo_call.peer, ADDRESSES[OSC_SCENE_UNDO_CALL]);
    osc_add_int(m, written);
    osc_add_text(m, text);
    send_reply(nullptr, m);
}

// Formats one changed parameter as words from its current value in the store and the value the
// compared scene holds; osc_send_id_list calls it for each id.
void compare_words(const void*, ParamId id, char* out, std::size_t cap) {
    const ParamStore& s = *ui_context().store;
    change_words(s, id, param_get(s, id), scene_compare_value(id), out, cap, ui_context().names);
}

// A failed read becomes an error message naming the compare address. Otherwise a header with the
// scene and the count n goes first, then the list of n entries.
void compare_done(void*, int scene, bool ok, const ParamId* ids, int n) {
    if (!g.compare.waiting) return;
    g.compare.waiting = false;
    auto m = std::make_unique<OscMessage>();
    if (!ok) {
        osc_message_begin(*m, g.compare.peer, OSC_ERROR_ADDRESS);
        osc_add_text(*m, "compare failed: the scene could not be read");
        osc_add_text(*m, ADDRESSES[OSC_SCENE_COMPARE]);
        send_reply(nullptr, *m);
        return;
    }
    osc_message_begin(*m, g.compare.peer, ADDRESSES[OSC_SCENE_COMPARE]);
    osc_add_int(*m, scene);
    osc_add_int(*m, n);
    send_reply(nullptr, *m);
    osc_send_id_list(*m, g.compare.peer, "/vorne32/scene/compare/list", ids, n, compare_words,
                     nullptr, send_reply, nullptr);
}

} // namespace

const char* osc_start_scene(OscSceneAction action, int scene, const char* text, const OscPeer& peer,
                            OscSceneReply reply, void* user) {
    g.reply = reply;
    g.user = user;
    // The completion callback is registered on every start, so call, save and transfer completions
    // reach done.
    scene_set_done_cb(done, nullptr);
    switch (action) {
    case OSC_SCENE_RENAME:
        // A rename is answered at once, with the name read back from the engine as stored rather
        // than the text sent.
        scene_rename(scene, QString::fromUtf8(text));
        answer(action, peer, scene, scene_name(*ui_context().engine, scene));
        return nullptr;
    case OSC_SCENE_CALL:
    case OSC_SCENE_SAVE: {
        if (scene_watch_running()) return "a scene call or save is running";
        // The waiter is recorded before the start and cleared again if the start is refused, so no
        // answer goes out for a call that never began.
        g.op = {true, action, peer};
        const bool started =
            action == OSC_SCENE_CALL ? scene_start_call(scene) : scene_start_save(scene);
        if (!started) {
            g.op.waiting = false;
            return "a scene call or save is running";
        }
        return nullptr;
    }
    case OSC_SCENE_EXPORT:
    case OSC_SCENE_IMPORT: {
        if (scene_files_busy()) return "a scene transfer is running";
        g.file = {true, action, peer};
        // The text is a file path, turned into a QString with the local file name encoding.
        const QString path = QFile::decodeName(text);
        const char* why = action == OSC_SCENE_EXPORT ? scene_export_to(scene, path)
                                                     : scene_import_from(scene, path);
        // A refused transfer returns its reason to the caller and leaves no waiter behind.
        if (why) g.file.waiting = false;
        return why;
    }
    case OSC_SCENE_UNDO_CALL: {
        // One undo waiter at a time, judged by this file's own flag.
        if (g.undo_call.waiting) return "an undo of a scene call is running";
        g.undo_call = {true, action, peer};
        const char* why = scene_undo_call_start(undo_call_done, nullptr);
        if (why) g.undo_call.waiting = false;
        return why;
    }
    case OSC_SCENE_COMPARE: {
        // Compare is refused while a scene transfer runs, the same test as export and import.
        if (scene_files_busy()) return "a scene transfer is running";
        g.compare = {true, action, peer};
        const char* why = scene_compare_start(scene, compare_done, nullptr);
        if (why) g.compare.waiting = false;
        return why;
    }
    default:
        return "unknown scene action";
    }
}
