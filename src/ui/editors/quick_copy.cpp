/*
 * Holds one shared state record for the held quick copy and for every watched copy.
 * start_quick_copy remembers a source and puts a blinking badge on the top layer.
 * finish_quick_copy checks the family, drops the hold and passes the job to copy_channel_watched.
 * Every watched copy runs through copy_watched: it refuses while the watch still runs or while
 * offline, writes each target through its family's copy function, then starts the write watch.
 * written takes the watch's verdict, collects failures, shows a toast when asked, and calls the
 * copy's own listener and then the outcome callback.
 */
#include "ui/editors/quick_copy.h"

#include "ui/editors/write_watch.h"

#include "core/channels/channel_copy.h"
#include "core/channels/channel_table.h"
#include "core/i18n/i18n.h"
#include "core/params/param_attr.h"
#include "core/params/param_store.h"
#include "ui/frame/ui_context.h"
#include "ui/res/resources.h"
#include "ui/toolkit/box.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/image_label.h"
#include "ui/toolkit/overlays.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int BLINK_MS = 500;
constexpr int TOAST_MS = 1500;
constexpr int BADGE_OPA = 153;

// One state for the whole program, so a second copy started while the first one's watch runs is
// refused rather than allowed to overwrite its targets and listener.
struct Copy {
    bool held = false;
    ChannelRef source{};
    QPointer<Box> badge;
    QTimer* blink = nullptr;
    WriteWatch* watch = nullptr;  // over the last copy's writes
    bool toast = false;           // the outcome is shown as a toast
    CopyOutcomeCb done = nullptr; // the last copy's own listener
    void* done_user = nullptr;
    ChannelType type = CH_INPUT; // the last copy's family and targets
    std::vector<unsigned> targets;
    CopyFailures failures;
    CopyOutcome outcome = COPY_NOTHING;
    CopyOutcomeCb cb = nullptr;
    void* cb_user = nullptr;
} g;

// Sorts each unacknowledged word. A word of a target channel in the copied family records that
// target once, and repeats are skipped. Any other word, such as a group membership word, only sets
// groups.
void find_failures() {
    g.failures = {};
    for (ParamId id : write_watch_failed(g.watch)) {
        const unsigned index = param_channel_index(id);
        const bool own = param_channel_type(id) == g.type &&
                         std::find(g.targets.begin(), g.targets.end(), index) != g.targets.end();
        if (!own) {
            g.failures.groups = true;
        } else if (std::find(g.failures.targets.begin(), g.failures.targets.end(), index) ==
                   g.failures.targets.end()) {
            g.failures.targets.push_back(index);
        }
    }
}

// The watch calls this with its verdict, or copy_watched calls it with true when nothing is left
// to wait for. The outcome and failures are set before the listeners run, so last_copy_outcome and
// last_copy_failures already agree inside them; done runs before cb.
void written(bool acknowledged, void*) {
    g.outcome = acknowledged ? COPY_FINISHED : COPY_UNFINISHED;
    find_failures();
    if (g.toast && acknowledged)
        show_toast(QString::fromUtf8(i18n_text("COPY DONE!")), ui_color::SUCCESS, TOAST_MS);
    else if (g.toast)
        show_toast(QString::fromUtf8(i18n_text("COPY NOT FINISHED!")), ui_color::FAILURE, TOAST_MS,
                   nullptr, true);
    if (g.done) g.done(g.outcome, g.done_user);
    if (g.cb) g.cb(g.outcome, g.cb_user);
}

// Returns false when there is no store or the family has no copy function; otherwise it returns
// whether the family's copy wrote anything.
bool copy_family(ChannelType type, unsigned target, unsigned source) {
    ParamStore* s = ui_context().store;
    if (!s) return false;
    switch (type) {
    case CH_INPUT:
        return copy_input_channel(*s, target, source);
    case CH_EFFECT:
        return copy_return_channel(*s, target, source);
    case CH_BUS:
        return copy_output_channel(*s, target, source);
    default:
        return false;
    }
}

// The timer is stopped before the delete so its lambda stops toggling. Deleting through the
// QPointer leaves it null, so a second call deletes nothing.
void drop_badge() {
    if (g.blink) g.blink->stop();
    delete g.badge;
}

// Rebuilt on every start so it names the current source. It ignores the mouse, so presses reach
// the page beneath it. The blink timer is made once and toggles visibility every 500 ms.
void show_badge() {
    drop_badge();
    QWidget* top = ui_top_layer();
    if (!top) return;
    g.badge = new Box(top);
    g.badge->set_style_record({BADGE_OPA, ui_color::BLACK, 6, 1, ui_color::SUCCESS, 255});
    g.badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* row = new QHBoxLayout(g.badge);
    row->setContentsMargins(8, 4, 8, 4);
    auto* icon = new ImageLabel(g.badge);
    icon->set_image("res/setting/png_icon_copy.png", ui_color::SUCCESS);
    icon->setFixedSize(28, 28);
    row->addWidget(icon);
    auto* label = new QLabel(
        QString::fromUtf8(channel_default_label(g.source.type, g.source.index)), g.badge);
    label->setFont(font_16());
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, rgb565(ui_color::SUCCESS));
    label->setPalette(pal);
    row->addWidget(label);
    g.badge->adjustSize();
    // 12 px in from the bottom-right corner: on an 800x480 top layer, a 150x36 badge lands at
    // (638, 432).
    g.badge->move(top->width() - g.badge->width() - 12, top->height() - g.badge->height() - 12);
    g.badge->show();
    g.badge->raise();
    if (!g.blink) {
        g.blink = new QTimer;
        g.blink->setInterval(BLINK_MS);
        QObject::connect(g.blink, &QTimer::timeout, [] {
            if (g.badge) g.badge->setVisible(!g.badge->isVisible());
        });
    }
    g.blink->start();
}

} // namespace

void start_quick_copy(ChannelType type, unsigned index) {
    g.held = true;
    g.source = {type, static_cast<std::uint8_t>(index)};
    show_badge();
}

void cancel_quick_copy() {
    g.held = false;
    drop_badge();
}

bool quick_copy_source(ChannelType* type, unsigned* index) {
    if (!g.held) return false;
    *type = g.source.type;
    *index = g.source.index;
    return true;
}

CopyOutcome finish_quick_copy(ChannelType type, unsigned target) {
    // A paste without a held source, or into another family, writes nothing and leaves the source
    // held.
    if (!g.held || type != g.source.type) return COPY_NOTHING;
    const unsigned source = g.source.index;
    // The hold ends before the copy, so the badge is gone whatever the outcome.
    cancel_quick_copy();
    return copy_channel_watched(type, target, source);
}

namespace {

// The busy check comes before the offline check, so a running watch reports COPY_BUSY even
// offline. The state that written reads is stored before any write. A target equal to the source
// is skipped, so copying a channel onto itself alone gives COPY_NOTHING.
CopyOutcome copy_watched(ChannelType type, unsigned source, const unsigned* targets, int count,
                         bool toast, CopyOutcomeCb done, void* user) {
    if (!g.watch) g.watch = write_watch_create(written, nullptr);
    const CopyOutcome refused = write_watch_running(g.watch) ? COPY_BUSY
                                : !ui_context().online       ? COPY_OFFLINE
                                                             : COPY_RUNNING;
    if (refused != COPY_RUNNING) {
        if (toast)
            show_toast(QString::fromUtf8(i18n_text(refused == COPY_BUSY ? "A copy is still running!"
                                                                        : "No mixer connected!")),
                       ui_color::FAILURE, TOAST_MS, nullptr, true);
        return refused;
    }
    g.toast = toast;
    g.done = done;
    g.done_user = user;
    g.type = type;
    g.targets.assign(targets, targets + count);
    g.failures = {};
    bool wrote = false;
    for (unsigned target : g.targets)
        if (target != source && copy_family(type, target, source)) wrote = true;
    // Written and already acknowledged, or nothing written at all.
    g.outcome = wrote ? COPY_RUNNING : COPY_NOTHING;
    // When write_watch_start returns false, written runs at once with true, so the returned
    // g.outcome is already COPY_FINISHED and the listeners have fired.
    if (wrote && !write_watch_start(g.watch)) written(true, nullptr);
    return g.outcome;
}

} // namespace

// One target, with a toast and no listener of its own.
CopyOutcome copy_channel_watched(ChannelType type, unsigned target, unsigned source) {
    return copy_watched(type, source, &target, 1, true, nullptr, nullptr);
}

// No toast; an outcome known later reaches only done and the outcome callback.
CopyOutcome copy_channels_watched(ChannelType type, unsigned source, const unsigned* targets,
                                  int count, CopyOutcomeCb done, void* user) {
    return copy_watched(type, source, targets, count, false, done, user);
}

const CopyFailures& last_copy_failures() {
    return g.failures;
}

CopyOutcome last_copy_outcome() {
    return g.outcome;
}

void set_copy_outcome_cb(CopyOutcomeCb cb, void* user) {
    g.cb = cb;
    g.cb_user = user;
}

// Null once the hold ends, even if the QPointer still held a widget.
QWidget* quick_copy_badge() {
    return g.held ? g.badge.data() : nullptr;
}
