/*
 * Owns the process-wide undo history and kept mix snapshot in one static Service, attaches them to
 * the parameter store, and turns undo and redo requests into toasts or a confirmation question. A
 * scene-call undo restores the snapshot and then polls the store on a timer until no written value
 * is waiting. Meanwhile the busy overlay shows a count, and the undo ends with a toast and the
 * caller's callback. The link functions read the store's waiting and given-up counts and send
 * given-up values again while online. history_service returns null until history_service_attach
 * has run.
 */
#include "ui/history/history_service.h"

#include "core/history/change_words.h"
#include "core/history/mix_snapshot.h"
#include "core/history/undo_history.h"
#include "core/i18n/i18n.h"
#include "core/params/param_store.h"
#include "core/protocol/engine.h"
#include "ui/frame/ui_context.h"
#include "ui/history/input_turns.h"
#include "ui/scenes/scene_service.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/confirm_layer.h"
#include "ui/toolkit/overlays.h"

#include <QDateTime>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace {

constexpr int TOAST_MS = 1500;
constexpr int PROGRESS_MS = 50;

// The history and snapshot exist from static initialisation. store stays null until attach, and
// until then history_service_apply reports UNDO_NOTHING.
struct Service {
    std::unique_ptr<UndoHistory> history = std::make_unique<UndoHistory>();
    std::unique_ptr<MixSnapshot> snapshot = std::make_unique<MixSnapshot>();
    ParamStore* store = nullptr;
    // QPointer becomes null if the layer is destroyed, so a deleted question stops blocking new
    // requests.
    QPointer<ConfirmLayer> confirm;
    // Holds the direction of the open question, because answered gets no other way to know it.
    bool confirm_redo = false;
    // The running restore of a kept mix.
    QTimer* restore_timer = nullptr;
    bool restoring = false;
    SceneUndoDone restore_done = nullptr;
    void* restore_user = nullptr;
} g;

// Reads the engine's link flag, not UiContext::online; a missing engine counts as offline.
bool online() {
    const Engine* e = ui_context().engine;
    return e && e->link_online;
}

void toast(const char* english, std::uint16_t colour) {
    show_toast(QString::fromUtf8(i18n_text(english)), colour, TOAST_MS);
}

void toast_applied(bool redo, const QString& words) {
    show_toast(QString::fromUtf8(i18n_text(redo ? "Redone: " : "Undone: ")) + words,
               ui_color::SUCCESS, TOAST_MS);
}

// deleteLater waits until control is back in the event loop, because this runs from the layer's
// own answer. Clearing g.confirm lets the next press ask again. A YES retries the same direction
// with force true, and only an UNDO_DONE result is toasted.
void answered(ConfirmLayer* layer, bool yes, void*) {
    layer->deleteLater();
    g.confirm.clear();
    if (!yes) return;
    QString words;
    const bool redo = g.confirm_redo;
    if (history_service_apply(redo, true, &words) == UNDO_DONE) toast_applied(redo, words);
}

void surface_apply(bool redo) {
    const Engine* e = ui_context().engine;
    if (g.confirm || (e && e->surface_locked)) return; // already asking; locked
    QString words;
    switch (history_service_apply(redo, false, &words)) {
    case UNDO_DONE:
        toast_applied(redo, words);
        return;
    case UNDO_OFFLINE:
        toast("No mixer connected!", ui_color::FAILURE);
        return;
    // While the question is kept in g.confirm, further presses return early in the check above.
    case UNDO_CHANGED_ELSEWHERE:
        g.confirm_redo = redo;
        g.confirm = new ConfirmLayer(ui_top_layer(),
                                     redo ? "A value was changed elsewhere since. Redo anyway?"
                                          : "A value was changed elsewhere since. Undo anyway?",
                                     answered, nullptr);
        g.confirm->ask();
        return;
    case UNDO_NOTHING:
        return;
    }
}

// Stops the poll, hides the overlay and gives the optional callback the same text that was
// toasted.
void restore_finish(bool ok, int written, const char* text) {
    g.restore_timer->stop();
    g.restoring = false;
    busy_overlay()->hide();
    toast(text, ok ? ui_color::SUCCESS : ui_color::FAILURE);
    if (g.restore_done) g.restore_done(g.restore_user, ok, written, text);
}

// Runs every 50 ms while a restore is running. total is the number of values the restore wrote,
// and the label shows how many no longer wait: 12 written with 3 waiting shows 9 / 12.
void restore_tick() {
    if (!ui_context().store) return;
    const ParamStore& s = *ui_context().store;
    const int total = g.snapshot->restored_count;
    const int waiting = mix_snapshot_waiting(*g.snapshot, s);
    if (waiting > 0) {
        busy_label()->setText(QString::fromUtf8(i18n_text("UNDO SCENE CALL...")) +
                              QStringLiteral("\n%1 / %2").arg(total - waiting).arg(total));
        return;
    }
    // Success needs a given-up count of 0; a single given-up value fails the whole undo.
    const bool ok = mix_snapshot_given_up(*g.snapshot, s) == 0;
    restore_finish(ok, total, ok ? "SCENE CALL UNDONE!" : "UNDO SCENE CALL FAIL!");
}

} // namespace

// history_init and mix_snapshot_init reset both, so attaching again starts fresh. The store then
// records into this history, and input_turns_watch installs its input filter the first time only.
void history_service_attach(ParamStore& store) {
    history_init(*g.history);
    mix_snapshot_init(*g.snapshot);
    g.store = &store;
    store.history = g.history.get();
    input_turns_watch();
}

UndoHistory* history_service() {
    return g.store ? g.history.get() : nullptr;
}

// Works even before attach, because the history object exists from the start.
void history_input_turn(bool may_continue) {
    history_turn(*g.history, may_continue);
}

// Returns UNDO_NOTHING without a store, before attach, or when that direction has nothing left.
UndoResult history_service_apply(bool redo, bool force, QString* words) {
    ParamStore* s = ui_context().store;
    if (!s || !g.store) return UNDO_NOTHING;
    UndoHistory& h = *g.history;
    if (redo ? !history_can_redo(h) : !history_can_undo(h)) return UNDO_NOTHING;
    const std::uint32_t n = redo ? history_redo_target(h) : history_undo_target(h);
    // The words are read before the undo or redo runs, so they describe the entry about to be
    // applied.
    if (words) *words = history_entry_words(n);
    return redo ? history_redo(h, *s, online(), force) : history_undo(h, *s, online(), force);
}

void surface_undo() {
    surface_apply(false);
}

void surface_redo() {
    surface_apply(true);
}

QString history_entry_words(std::uint32_t n) {
    if (!ui_context().store) return {};
    char text[192];
    history_entry_text(*g.history, *ui_context().store, n, text, sizeof text, ui_context().names);
    return QString::fromUtf8(text);
}

// when holds seconds since the epoch; fromSecsSinceEpoch gives local time by default.
QString history_entry_time(std::uint32_t n) {
    const auto when = static_cast<qint64>(history_entry(*g.history, n).when);
    return QDateTime::fromSecsSinceEpoch(when).toString(QStringLiteral("hh:mm:ss"));
}

void history_scene_call_sent(int scene) {
    // Without a store the call keeps nothing and the snapshot stays as it was.
    if (ParamStore* s = ui_context().store) mix_snapshot_keep(*g.snapshot, *s, scene);
}

int scene_undo_call_scene() {
    return g.snapshot->scene;
}

// The checks run in a fixed order: store and link, no other scene operation running, a kept call,
// and a finished read-back. The text of the first failing check is returned and nothing is
// written.
const char* scene_undo_call_start(SceneUndoDone done, void* user) {
    ParamStore* s = ui_context().store;
    if (!s || !online()) return "No mixer connected!";
    if (g.restoring || scene_watch_running() || scene_files_busy())
        return "A scene operation is running!";
    if (!g.snapshot->scene) return "No scene call to undo!";
    // Until the called scene is read back, what differs is not known.
    if (!ui_context().engine->status[STATUS_READ_DONE]) return "The mixer is still being read!";
    const int written = mix_snapshot_restore(*g.snapshot, *s);
    g.restore_done = done;
    g.restore_user = user;
    // The timer is made on the first restore and reused by later ones.
    if (!g.restore_timer) {
        g.restore_timer = new QTimer;
        g.restore_timer->setInterval(PROGRESS_MS);
        QObject::connect(g.restore_timer, &QTimer::timeout, restore_tick);
    }
    g.restoring = true;
    busy_set_colour(ui_color::WHITE);
    busy_overlay()->raise();
    busy_overlay()->show();
    g.restore_timer->start();
    // With nothing written there is nothing to wait for, so the undo finishes at once; otherwise
    // the first tick runs now instead of 50 ms later.
    if (written == 0)
        restore_finish(true, 0, "SCENE CALL UNDONE!");
    else
        restore_tick();
    return nullptr;
}

int link_writes_waiting() {
    const ParamStore* s = ui_context().store;
    return s ? param_pending_count(*s) : 0;
}

int link_writes_given_up() {
    const ParamStore* s = ui_context().store;
    return s ? param_given_up_count(*s) : 0;
}

// Scans identifiers in ascending order and stops at cap: with cap 3 and ids 5, 9, 12 and 40 given
// up, only 5, 9 and 12 are returned.
int link_given_up_ids(ParamId* out, int cap) {
    const ParamStore* s = ui_context().store;
    int n = 0;
    for (unsigned id = 0; s && id < PARAM_COUNT && n < cap; ++id)
        if (param_given_up(*s, id)) out[n++] = static_cast<ParamId>(id);
    return n;
}

QString link_given_up_words(ParamId id) {
    const ParamStore* s = ui_context().store;
    if (!s) return {};
    char text[192];
    change_words_lost(*s, id, text, sizeof text, ui_context().names);
    return QString::fromUtf8(text);
}

bool link_send_again(ParamId id) {
    ParamStore* s = ui_context().store;
    return s && online() && param_send_again(*s, id);
}

// Counts only the identifiers for which param_send_again reports true; offline it returns 0
// without trying any.
int link_send_again_all() {
    ParamStore* s = ui_context().store;
    if (!s || !online()) return 0;
    int n = 0;
    for (unsigned id = 0; id < PARAM_COUNT; ++id)
        if (param_send_again(*s, id)) ++n;
    return n;
}
