#include "host/osc/osc_scene.h"

#include "core/protocol/engine.h"
#include "ui/frame/ui_context.h"
#include "ui/scenes/scene_service.h"

#include <QFile>

namespace {

constexpr const char* ADDRESSES[] = {"/vorne32/scene/call", "/vorne32/scene/save",
                                     "/vorne32/scene/rename", "/vorne32/scene/export",
                                     "/vorne32/scene/import"};

// Who waits for the watched operation and for the file transfer.
struct Waiting {
    bool waiting = false;
    OscSceneAction action = OSC_SCENE_CALL;
    OscPeer peer{};
};

struct Port {
    Waiting op, file;
    OscSceneReply reply = nullptr;
    void* user = nullptr;
} g;

void answer(OscSceneAction action, const OscPeer& peer, int scene, const char* text) {
    OscMessage m;
    osc_message_begin(m, peer, ADDRESSES[action]);
    osc_add_int(m, scene);
    osc_add_text(m, text);
    if (g.reply) g.reply(g.user, m);
}

void done(void*, SceneTask task, int scene, bool, const char* text) {
    Waiting& w = task == SCENE_TASK_CALL || task == SCENE_TASK_SAVE ? g.op : g.file;
    if (!w.waiting) return;
    w.waiting = false;
    answer(w.action, w.peer, scene, text);
}

} // namespace

const char* osc_start_scene(OscSceneAction action, int scene, const char* text, const OscPeer& peer,
                            OscSceneReply reply, void* user) {
    g.reply = reply;
    g.user = user;
    scene_set_done_cb(done, nullptr);
    switch (action) {
    case OSC_SCENE_RENAME:
        scene_rename(scene, QString::fromUtf8(text));
        answer(action, peer, scene, scene_name(*ui_context().engine, scene));
        return nullptr;
    case OSC_SCENE_CALL:
    case OSC_SCENE_SAVE: {
        if (scene_watch_running()) return "a scene call or save is running";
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
        const QString path = QFile::decodeName(text);
        const char* why = action == OSC_SCENE_EXPORT ? scene_export_to(scene, path)
                                                     : scene_import_from(scene, path);
        if (why) g.file.waiting = false;
        return why;
    }
    default:
        return "unknown scene action";
    }
}
