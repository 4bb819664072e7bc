// Scene files: a slot read from the device into a file, a file checked and
// written into a slot, each under the busy overlay with its progress.
#include "core/history/mix_snapshot.h"
#include "core/protocol/engine.h"
#include "core/scene/scene_file.h"
#include "core/scene/scene_transfer.h"
#include "ui/frame/ui_context.h"
#include "ui/scenes/scene_notice.h"
#include "ui/scenes/scene_page.h"
#include "ui/scenes/scene_service.h"
#include "ui/toolkit/confirm_layer.h"
#include "ui/toolkit/overlays.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>

#include <memory>
#include <vector>

namespace {

// Progress is polled every 10 ms while a transfer runs.
constexpr int TICK_MS = 10;
constexpr int WRONG_FILE_MS = 1500;
// A wrong-file refusal stays 1.5 s on screen; other refusals stay 2 s.
constexpr int REFUSED_FILE_MS = 2000;

// The single shared state: one transfer at a time, whose direction, scene, chunk count and image
// live in t.
struct Files {
    std::unique_ptr<SceneTransfer> t = std::make_unique<SceneTransfer>();
    QTimer* timer = nullptr;
    QString export_path; // where the running export goes
    // Starts at -1, and begin sets it to 0; tick redraws the overlay only when the chunk count
    // changes.
    int shown_chunks = -1;
    bool dialog_open = false;
    QString last_folder;
    // A dropped file waiting for its confirmation.
    QString dropped_path;
    int dropped_scene = 0;
    QPointer<ConfirmLayer> confirm;
    // The running compare's listener, and the last compare's outcome.
    SceneCompareDone compare_done = nullptr;
    void* compare_user = nullptr;
    std::vector<ParamId> compare_ids;
    std::vector<std::uint16_t> compare_values;
} g;

Engine& engine() {
    return *ui_context().engine;
}

std::uint32_t now() {
    return engine_now(engine());
}

const char* busy_format() {
    switch (g.t->dir) {
    case SCENE_EXPORT:
        return "EXPORT FROM SCENE %d...";
    case SCENE_IMPORT:
        return "IMPORT TO SCENE %d...";
    default:
        return "COMPARE SCENE %d...";
    }
}

// What a call of the scene read would change; nothing is sent.
void finish_compare(ScenePhase phase) {
    // The image's values are copied even on failure, so scene_compare_value answers after the
    // transfer ends. Differences are counted only on success; otherwise n is 0 and the id list is
    // empty.
    const int scene = g.t->scene;
    const bool ok = phase == SCENE_DONE;
    g.compare_ids.assign(PARAM_COUNT, 0);
    g.compare_values.assign(g.t->image.values, g.t->image.values + PARAM_COUNT);
    const int n =
        ok ? mix_differences(g.t->image.values, *ui_context().store, g.compare_ids.data()) : 0;
    g.compare_ids.resize(static_cast<std::size_t>(n));
    scene_transfer_end(*g.t);
    scene_busy_hide();
    if (!ok) scene_refuse(SCENE_TASK_COMPARE, scene, "COMPARE SCENE FAIL!", 2000);
    // The listener is cleared before it is called, so a compare started from inside the callback
    // keeps its own.
    const SceneCompareDone done = g.compare_done;
    g.compare_done = nullptr;
    if (done) done(g.compare_user, scene, ok, g.compare_ids.data(), n);
}

// Writes the file through a temporary beside it: a failed write leaves the
// old file whole.
bool write_file(const QString& path) {
    std::vector<std::uint8_t> bytes;
    // When the build fails, no file is opened or touched.
    if (!scene_file_build(g.t->image, g.t->scene, bytes)) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const auto n = static_cast<qint64>(bytes.size());
    if (file.write(reinterpret_cast<const char*>(bytes.data()), n) != n) {
        // A short write discards the temporary instead of committing it.
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void finish(ScenePhase phase) {
    // The timer is stopped first, so no further tick runs against a transfer that is ending.
    g.timer->stop();
    if (g.t->dir == SCENE_COMPARE) {
        finish_compare(phase);
        return;
    }
    const int scene = g.t->scene;
    const bool export_ = g.t->dir == SCENE_EXPORT;
    bool ok = phase == SCENE_DONE;
    // An export counts as a success only when the file was also written.
    if (export_ && ok) ok = write_file(g.export_path);
    // The slot's names may have changed with an import.
    if (!export_ && ok) request_scene_names(engine());
    // The transfer ends and the overlay hides before the outcome is reported.
    scene_transfer_end(*g.t);
    g.export_path.clear();
    scene_busy_hide();
    if (export_)
        scene_finish(SCENE_TASK_EXPORT, scene, ok,
                     ok ? "EXPORT SCENE SUCCESS!" : "EXPORT SCENE FAIL!");
    else
        scene_finish(SCENE_TASK_IMPORT, scene, ok,
                     ok ? "IMPORT SCENE SUCCESS!" : "IMPORT SCENE FAIL!");
}

void tick() {
    // Everything stops without reporting anything.
    if (!ui_context().engine) { // the session with the mixer ended
        scene_files_abandon();
        return;
    }
    const ScenePhase phase = scene_transfer_tick(*g.t, engine(), now());
    if (phase == SCENE_DONE || phase == SCENE_FAILED) {
        finish(phase);
        return;
    }
    if (g.t->chunks != g.shown_chunks) {
        g.shown_chunks = g.t->chunks;
        scene_busy_progress(busy_format(), g.t->scene, g.shown_chunks);
    }
}

// The timer is made once, with no parent, and restarted by each transfer.
void begin(SceneDirection dir, int scene) {
    if (!g.timer) {
        g.timer = new QTimer;
        g.timer->setInterval(TICK_MS);
        QObject::connect(g.timer, &QTimer::timeout, tick);
    }
    scene_transfer_begin(*g.t, dir, scene, now());
    g.shown_chunks = 0;
    scene_busy_progress(busy_format(), scene, 0);
    g.timer->start();
}

// A reason text, or null when a transfer may start.
const char* refusal(int scene) {
    if (!ui_context().engine) return "no mixer";
    if (scene < 1 || scene > SCENE_SLOTS) return "scene out of range (1-12)";
    if (scene_transfer_running(*g.t)) return "a scene transfer is running";
    return nullptr;
}

const char* file_refusal_text(SceneFileResult r) {
    switch (r) {
    case SCENE_FILE_WRONG_DEVICE:
        return "WRONG DEVICE CODE!";
    case SCENE_FILE_BAD:
        return "IMPORT FAIL!";
    default:
        return "WRONG SCENE FILE!";
    }
}

QFileDialog* file_dialog(QFileDialog::AcceptMode mode) {
    QWidget* window = ui_top_layer() ? ui_top_layer()->window() : nullptr;
    auto* d = new QFileDialog(window);
    d->setAttribute(Qt::WA_DeleteOnClose);
    // Window-modal to the top layer's window when there is one.
    d->setWindowModality(Qt::WindowModal);
    d->setOption(QFileDialog::DontUseNativeDialog);
    d->setAcceptMode(mode);
    d->setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                   : QFileDialog::ExistingFile);
    d->setNameFilters({QStringLiteral("SCN Files (*.scn)"), QStringLiteral("All Files (*.*)")});
    d->setDefaultSuffix(QStringLiteral("scn"));
    if (!g.last_folder.isEmpty()) d->setDirectory(g.last_folder);
    g.dialog_open = true;
    // Cleared whatever the result; WA_DeleteOnClose frees the dialog after it closes.
    QObject::connect(d, &QFileDialog::finished, [] { g.dialog_open = false; });
    return d;
}

void remember_folder(const QString& path) {
    g.last_folder = QFileInfo(path).absolutePath();
}

// The answer imports into the scene chosen when the file was dropped, not the one selected now.
void dropped_answer(ConfirmLayer* layer, bool yes, void*) {
    layer->deleteLater();
    if (yes) scene_import_from(g.dropped_scene, g.dropped_path);
}

} // namespace

// The listener is dropped without being called, and the busy overlay is left as it is.
void scene_files_abandon() {
    if (g.timer) g.timer->stop();
    g.compare_done = nullptr;
    scene_transfer_end(*g.t);
    g.export_path.clear();
}

void scene_service_wire(Engine& e) {
    // A new engine is a new session: nothing of an earlier one goes on.
    scene_ops_abandon();
    scene_files_abandon();
    EngineHooks& h = e.hooks;
    h.set_scene_key_lock = [](void*, bool on) { set_scene_key_lock(on); };
    h.scene_transfer = [](void*, const std::uint8_t* frame, int n) {
        // Replies are ignored when no transfer is running.
        if (scene_transfer_running(*g.t)) scene_transfer_reply(*g.t, engine(), frame, n, now());
    };
}

// An open file dialog also counts as busy, so a second dialog cannot open over it.
bool scene_files_busy() {
    return scene_transfer_running(*g.t) || g.dialog_open;
}

const char* scene_export_to(int scene, const QString& path) {
    if (const char* why = refusal(scene)) return why;
    if (path.isEmpty()) return "no file named";
    // The path is stored before begin, so finish can write the file.
    g.export_path = path;
    begin(SCENE_EXPORT, scene);
    return nullptr;
}

const char* scene_compare_start(int scene, SceneCompareDone done, void* user) {
    if (!ui_context().engine) return "no mixer";
    if (scene < 1 || scene > SCENE_COUNT) return "scene out of range (1-16)";
    if (scene_transfer_running(*g.t)) return "a scene transfer is running";
    // The listener is set before begin, so finish_compare can reach it.
    g.compare_done = done;
    g.compare_user = user;
    begin(SCENE_COMPARE, scene);
    return nullptr;
}

std::uint16_t scene_compare_value(ParamId id) {
    // 0 for ids past the last compare's values, or before any compare.
    return id < g.compare_values.size() ? g.compare_values[id] : 0;
}

const char* scene_import_from(int scene, const QString& path) {
    if (const char* why = refusal(scene)) return why;
    // Every check passes before the buffer takes anything; a refused file
    // leaves it all zero and sends nothing.
    const SceneFileResult r = scene_file_load(QFile::encodeName(path).constData(), g.t->image);
    if (r != SCENE_FILE_OK) {
        const char* text = file_refusal_text(r);
        // The refusal is reported through scene_refuse with its text and time, so the return stays
        // null.
        scene_refuse(SCENE_TASK_IMPORT, scene, text,
                     r == SCENE_FILE_WRONG ? WRONG_FILE_MS : REFUSED_FILE_MS);
        return nullptr;
    }
    begin(SCENE_IMPORT, scene);
    return nullptr;
}

void scene_export_dialog(int scene) {
    // Refused or busy requests return without any message.
    if (scene_files_busy() || refusal(scene)) return;
    QFileDialog* d = file_dialog(QFileDialog::AcceptSave);
    QObject::connect(d, &QFileDialog::fileSelected, [scene](const QString& path) {
        remember_folder(path);
        scene_export_to(scene, path);
    });
    d->open();
}

void scene_import_dialog(int scene) {
    if (scene_files_busy() || refusal(scene)) return;
    QFileDialog* d = file_dialog(QFileDialog::AcceptOpen);
    QObject::connect(d, &QFileDialog::fileSelected, [scene](const QString& path) {
        remember_folder(path);
        scene_import_from(scene, path);
    });
    d->open();
}

void scene_import_dropped(const QString& path) {
    const int scene = scene_page_selected();
    // 0 means no row is selected; the user is asked to pick one instead.
    if (scene == 0) {
        scene_ask_for_row();
        return;
    }
    // Only one confirmation at a time: the QPointer turns null once the layer is deleted.
    if (scene_files_busy() || g.confirm) return;
    g.dropped_path = path;
    g.dropped_scene = scene;
    g.confirm =
        new ConfirmLayer(ui_top_layer(), "Import the dropped scene file into the selected scene?",
                         dropped_answer, nullptr);
    g.confirm->ask();
}
