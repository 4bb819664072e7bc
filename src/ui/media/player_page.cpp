/*
 * Builds and runs the player page. create lays out the source selector, the stacked source views
 * and a notice that the module is used elsewhere, then wires buttons and timers and registers the
 * media callbacks, to which player_lists.cpp adds its scan callbacks. The page acts only after it
 * is shown, the module's status has been heard and the parameter read has ended. It then may pick
 * a source and claims the module through MEDIA_CLAIM_ID, renewing the claim each second while
 * shown or scanning. Status frames keep the selector, stack and play icon following the module,
 * and parameter changes can take ownership away.
 */
#include "ui/media/player_page.h"

#include "core/i18n/i18n.h"
#include "core/media/media_commands.h"
#include "core/media/media_scan.h"
#include "ui/frame/ui_context.h"
#include "ui/media/media_service.h"
#include "ui/media/player_state.h"
#include "ui/res/resources.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/overlays.h"
#include "ui/widgets/media_disc.h"
#include "ui/widgets/scroll_list.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// For 3 s after this page sends a source, follow_module leaves the selection alone, so a status
// still naming the old source does not flip it back.
constexpr std::uint32_t LOCAL_SWITCH_MS = 3000;
constexpr int CLAIM_MS = 1000;

// One entry of the selector, in the same order as the stack's views.
struct SourceEntry {
    const char* name;
    // E.g. Coax is 0x200 | MEDIA_SOURCE_DIGITAL: send_source sends the low byte's source with
    // choice 2.
    int type; // the module's source in the low byte; the digital input's choice above
};
constexpr SourceEntry SOURCES[] = {
    {"Player", MEDIA_SOURCE_UDISK},
    {"Recorder", MEDIA_SOURCE_RECORDER},
    {"Bluetooth", MEDIA_SOURCE_BLUETOOTH},
    {"Coax", 0x200 | MEDIA_SOURCE_DIGITAL},
};
constexpr int SOURCE_COUNT = 4;
constexpr int ENTRY_PLAYER = 0, ENTRY_COAX = 3;

// Indexed by the module's format code; only 1 to 5 are shown, and any other code shows nothing.
const char* const FORMATS[] = {"", "MP3", "WAV", "WMA", "APE", "FLAC"};

// The page's state, shared with player_lists.cpp and player_layout.cpp through player().
PlayerState g;

QString tr_text(const char* key) {
    return QString::fromUtf8(i18n_text(key));
}

ParamStore& store() {
    return *ui_context().store;
}

MediaEngine& m() {
    return media_engine();
}

QString two_digits(int a, int b) {
    return QString::asprintf("%02d:%02d", a, b);
}

// True once the link is online and no parameter request is pending.
bool read_done() {
    return ui_context().online && !store().requests.pending;
}

// Every button of the page does nothing while another surface owns the module.
bool may_act() {
    return g.owned && g.started;
}

// Dispatches on the low byte only. The digital input also gets the choice from the bits above it,
// e.g. 0x200 gives 2. An unknown source sends nothing but still starts the local switch window.
void send_source(int type) {
    const std::uint32_t now = media_now();
    switch (type & 0xFF) {
    case MEDIA_SOURCE_UDISK:
        media_select_player(m(), now);
        break;
    case MEDIA_SOURCE_RECORDER:
        media_select_recorder(m(), now);
        break;
    case MEDIA_SOURCE_BLUETOOTH:
        media_select_bluetooth(m(), now);
        break;
    case MEDIA_SOURCE_USB_AUDIO:
        media_select_usb_audio(m(), now);
        break;
    case MEDIA_SOURCE_DIGITAL:
        media_select_digital(m(), type >> 8, now);
        break;
    }
    g.local_switch = true;
    g.local_switch_at = now;
}

// Selector and stack move together. setCurrentIndex does not fire activated, so source_chosen is
// not called back.
void show_entry(int entry) {
    g.parts.source->setCurrentIndex(entry);
    g.parts.stack->setCurrentIndex(entry);
}

// Compares the whole type, so a digital choice that is not in SOURCES gives -1.
int entry_of(int type) {
    for (int k = 0; k < SOURCE_COUNT; ++k)
        if (SOURCES[k].type == type) return k;
    return -1;
}

// Writes 1 to MEDIA_CLAIM_ID each time it is called, including on each renewal.
void claim_now() {
    param_set(store(), MEDIA_CLAIM_ID, 1);
    g.claimed = true;
}

// Always stops the renewal timer, but writes 0 only if this page had claimed.
void release() {
    g.claim->stop();
    if (!g.claimed) return;
    param_set(store(), MEDIA_CLAIM_ID, 0);
    g.claimed = false;
}

void show_notice(bool on) {
    g.parts.notice->setVisible(on);
    if (on) g.parts.notice->raise();
}

// Takes ownership if media_owned allows it, then tests again after claiming. If not owned, the
// notice is shown and renewal stops; otherwise the renewal timer is started unless it already
// runs.
void check_owner() {
    g.owned = media_owned(store());
    if (g.owned) {
        claim_now();
        // The claim is a change of 5212 like any other: with another owner
        // already named, the test fails now, and no later change would say so.
        g.owned = media_owned(store());
    }
    show_notice(!g.owned);
    if (!g.owned) {
        g.claim->stop();
        return;
    }
    if (!g.claim->isActive()) g.claim->start(CLAIM_MS);
}

// The part of showing that chooses and claims: only once the module was
// heard and the read ended, so that preset defaults and "nothing heard yet"
// are never taken for the module's state.
void player_start() {
    if (g.started || !g.alive || !g.parts.page->isVisible() || !g.status_heard || !read_done())
        return;
    g.started = true;
    const int source = media_source(m());
    if (source == MEDIA_SOURCE_DIGITAL) {
        const int entry = entry_of(media_play_state(m()) << 8 | MEDIA_SOURCE_DIGITAL);
        if (entry >= 0) show_entry(entry);
    } else if (source == MEDIA_SOURCE_NONE) {
        const int type = media_device_state(m()) == MEDIA_DEVICE_UDISK ? MEDIA_SOURCE_UDISK
                                                                       : MEDIA_SOURCE_BLUETOOTH;
        send_source(type);
        show_entry(entry_of(type));
    }
    check_owner();
}

// The selection and the play icon follow the module, except just after
// this surface chose.
void follow_module() {
    // The play icon and the disc always follow the module, and the disc turns only when a USB file
    // is playing.
    const bool playing = media_play_state(m()) == MEDIA_PLAYING;
    g.parts.play->setIcon(
        QIcon(res_image(playing ? "res/media/png_icon_pause.png" : "res/media/png_icon_play.png")));
    if (playing && media_source(m()) == MEDIA_SOURCE_UDISK)
        disc_start(g.parts.disc);
    else
        disc_stop(g.parts.disc);
    // Unsigned subtraction stays correct across a clock wrap, e.g. a switch at 10000 and now 12500
    // gives 2500 < 3000, so the selection is kept.
    if (g.local_switch && media_now() - g.local_switch_at < LOCAL_SWITCH_MS) return;
    g.local_switch = false;
    const int source = media_source(m());
    if (source == MEDIA_SOURCE_DIGITAL) {
        // Only digital choice 2 has an entry; any other keeps the current view.
        if (media_play_state(m()) == 2) show_entry(ENTRY_COAX);
        return;
    }
    const int entry = entry_of(source);
    // Sources without an entry fall back to the Player view.
    show_entry(entry >= 0 ? entry : ENTRY_PLAYER);
}

// Shows the chosen view at once, without waiting for the module, then sends the source, which
// opens the local switch window.
void source_chosen(int entry) {
    if (!may_act() || entry < 0 || entry >= SOURCE_COUNT) return;
    g.parts.stack->setCurrentIndex(entry);
    send_source(SOURCES[entry].type);
}

// The recorder's state in words (red while recording, so that nobody takes
// a running recording for a ready one) and its button.
void show_recording(bool on) {
    g.parts.rec_state->setText(tr_text(on ? "Recording" : "Ready"));
    g.parts.rec_state->setStyleSheet(
        QString("color: %1;").arg(rgb565(on ? ui_color::FAILURE : ui_color::WHITE).name()));
    g.parts.record->setText(tr_text(on ? "stop" : "start"));
}

// Clearing the selector resets its index, so the index is restored from the stack, which clear
// leaves alone.
void retranslate() {
    g.parts.source->clear();
    for (const SourceEntry& s : SOURCES)
        g.parts.source->addItem(tr_text(s.name));
    g.parts.source->setCurrentIndex(g.parts.stack->currentIndex());
    g.parts.back->setText(tr_text("Back"));
    g.parts.page_up->setText(tr_text("Pg Up"));
    g.parts.page_down->setText(tr_text("Pg Dn"));
    show_recording(media_play_state(m()) == MEDIA_RECORDING);
    g.parts.notice->setText(
        tr_text("The multimedia player is currently being used by another client."));
}

// ---- media callbacks ----

void on_status_frame(void*, const std::uint8_t*) {
    // Set even when the page is gone, so a page created and shown later can start straight away.
    g.status_heard = true;
    if (!g.alive) return;
    player_start();
    follow_module();
}

// In recorder mode only the recording time is updated. Otherwise the file count is stored for the
// scan counter. The number and count change only while playing or paused. The format and repeat
// icon are redrawn only on change, or when the repeat button still has no icon. A status seen
// while owned and started can then start a scan or adopt the cache.
void on_playback(void*, int count, int current, int minutes, int seconds, int format,
                 bool repeat_one) {
    if (!g.alive) return;
    if (media_source(m()) == MEDIA_SOURCE_RECORDER) {
        if (media_play_state(m()) == MEDIA_RECORDING)
            g.parts.rec_time->setText(two_digits(minutes, seconds));
        return;
    }
    g.module_count = count;
    const int state = media_play_state(m());
    if (state == MEDIA_PLAYING || state == MEDIA_PAUSED) {
        g.parts.number->setText(QString::number(current));
        g.parts.count->setText(QString::number(count));
    }
    g.parts.elapsed->setText(two_digits(minutes, seconds));
    if (format != g.last_format) {
        g.last_format = format;
        g.parts.format->setText(format >= 1 && format <= 5 ? FORMATS[format] : "");
    }
    if (repeat_one != g.repeat_one || g.parts.repeat->icon().isNull()) {
        g.repeat_one = repeat_one;
        g.parts.repeat->setIcon(QIcon(res_image(repeat_one ? "res/media/png_icon_repeat_one.png"
                                                           : "res/media/png_icon_repeat_all.png")));
    }
    if (g.owned && g.started) lists_status(count);
}

// Minutes come from the engine's playing state and seconds from this frame. Progress is integer
// percent, e.g. 1:30 of 3:00 gives 90*100/180 = 50; a zero total leaves the bar unchanged rather
// than dividing by zero.
void on_play_time(void*, int elapsed, int total_min, int total_s, std::uint32_t file) {
    if (!g.alive) return;
    const int minutes = media_playing(m()).minutes; // counted on when the seconds wrap
    g.parts.elapsed->setText(two_digits(minutes, elapsed));
    g.parts.total->setText(two_digits(total_min, total_s));
    const int total = total_min * 60 + total_s;
    if (total > 0) g.parts.progress->setValue((minutes * 60 + elapsed) * 100 / total);
    lists_play_time(file);
}

// Only recording and stopped touch the recorder view; other states leave it as it is.
void on_play_state(void*, int state) {
    if (!g.alive) return;
    if (state == MEDIA_RECORDING) {
        show_recording(true);
    } else if (state == MEDIA_STOPPED) {
        show_recording(false);
        g.parts.rec_time->setText("00:00");
    }
}

// Green "Connected" or white "Disconnected", with the play icon showing pause while the phone
// plays.
void on_bt(void*, bool connected, bool playing) {
    if (!g.alive) return;
    g.parts.bt_play->setIcon(
        QIcon(res_image(playing ? "res/media/png_icon_pause.png" : "res/media/png_icon_play.png")));
    g.parts.bt_state->setText(tr_text(connected ? "Connected" : "Disconnected"));
    g.parts.bt_state->setStyleSheet(
        QString("color: %1;").arg(rgb565(connected ? ui_color::SUCCESS : ui_color::WHITE).name()));
}

// A scan only makes sense on the USB source, so switching to any other source ends it.
void on_source(void*, int source) {
    if (source != MEDIA_SOURCE_UDISK && scan_running(m())) scan_cancel(m());
}

// may_act is checked when clicked, not when wired, so buttons wired at creation obey ownership
// later.
void on_click(QAbstractButton* b, void (*action)()) {
    QObject::connect(b, &QAbstractButton::clicked, [action] {
        if (may_act()) action();
    });
}

void wire_buttons() {
    PlayerParts& p = g.parts;
    on_click(p.repeat, [] { media_repeat(m(), media_now()); });
    on_click(p.previous, [] { media_previous(m(), media_now()); });
    on_click(p.next, [] { media_next(m(), media_now()); });
    on_click(p.play, [] {
        if (media_play_state(m()) == MEDIA_PLAYING)
            media_pause(m(), media_now());
        else
            media_play(m(), media_now());
    });
    on_click(p.record, [] { media_record_toggle(m(), media_now()); });
    on_click(p.bt_previous, [] { media_previous(m(), media_now()); });
    on_click(p.bt_play, [] { media_bt_play_pause(m(), media_now()); });
    on_click(p.bt_next, [] { media_next(m(), media_now()); });
    on_click(p.refresh, lists_refresh);
    on_click(p.back, lists_back);
    on_click(p.page_up, [] { lists_page(true); });
    on_click(p.page_down, [] { lists_page(false); });
    // Only the user's choice: the page's own selection changes fire
    // currentIndexChanged, never activated.
    QObject::connect(p.source, &QComboBox::activated, [](int entry) { source_chosen(entry); });
}

// Resets the whole shared state, then creates the four timers as children of page so they are
// destroyed with it. The layout is built before wire_buttons, because the buttons must already
// exist in parts.
void create(PageFrame* page, int) {
    g = PlayerState{};
    g.claim = new QTimer(page);
    g.hold = new QTimer(page);
    g.play = new QTimer(page);
    g.turning = new QTimer(page);
    g.parts.page = page;
    g.alive = page;
    auto* col = new QVBoxLayout(page);
    col->setContentsMargins(8, 8, 8, 8);
    auto* top = new QHBoxLayout;
    g.parts.source = new QComboBox(page);
    g.parts.source->setFixedSize(200, 44);
    top->addWidget(g.parts.source);
    top->addStretch();
    col->addLayout(top);
    g.parts.stack = new QStackedWidget(page);
    g.parts.stack->addWidget(player_layout_player(g.parts.stack));
    g.parts.stack->addWidget(player_layout_recorder(g.parts.stack));
    g.parts.stack->addWidget(player_layout_bluetooth(g.parts.stack));
    g.parts.stack->addWidget(player_layout_picture(g.parts.stack, "res/media/img_coaxial.png"));
    col->addWidget(g.parts.stack, 1);

    g.parts.notice = player_label(page, "", 28);
    g.parts.notice->setAlignment(Qt::AlignCenter);
    g.parts.notice->setWordWrap(true);
    g.parts.notice->setAutoFillBackground(true);
    g.parts.notice->setStyleSheet(
        QString("color: white; background: %1;").arg(rgb565(ui_color::BLACK).name()));
    g.parts.notice->hide();
    // Clears the pointer so resize_notice never touches a destroyed label.
    QObject::connect(page, &QObject::destroyed, [] { g.parts.notice = nullptr; });

    // Each second while the page is visible or a scan runs, the claim is written again; otherwise
    // it is released, which also stops this timer.
    QObject::connect(g.claim, &QTimer::timeout, [] {
        const bool current = g.alive && g.parts.page->isVisible();
        if (current || scan_running(m()))
            claim_now();
        else
            release();
    });
    wire_buttons();
    retranslate();
    // Shows the Bluetooth state the engine already knows, before any change callback.
    on_bt(nullptr, media_bt_connected(m()), media_bt_playing(m()));

    // A fresh set of callbacks that replaces any earlier ones; lists_wire, called next, copies it
    // and adds the scan callbacks.
    MediaCallbacks cb;
    cb.udisk_plugged = [](void*) { lists_disk(true); };
    cb.udisk_pulled = [](void*) {
        lists_disk(false);
        if (g.alive) g.parts.progress->setValue(0);
    };
    cb.source_changed = on_source;
    cb.play_state_changed = on_play_state;
    cb.bt_changed = on_bt;
    cb.playback_status = on_playback;
    cb.play_time = on_play_time;
    cb.status_frame = on_status_frame;
    media_service_set_callbacks(cb);
    lists_wire();
    // Loads the saved play list so the first matching status can adopt it.
    lists_build_cache();
}

// The notice covers the whole page.
void resize_notice() {
    if (g.parts.notice) g.parts.notice->setGeometry(g.parts.page->rect());
}

// player_start may still decline here, e.g. before any status frame; on_status_frame retries
// later.
void on_show(PageFrame*) {
    retranslate();
    hide_toast();
    resize_notice();
    player_start();
    follow_module();
}

// While a scan runs the claim is kept, and the claim timer releases it once the scan has ended.
void on_hide(PageFrame*) {
    g.started = false;
    if (!scan_running(m())) release();
}

// Ignored when arg is 0 or none, or before the page has started. A module with no source always
// gets the USB player, whatever the argument. Digital choices 0 and 2 are sent without moving the
// selector; other digital choices are dropped.
void on_arg(PageFrame*, std::int32_t arg) {
    if (arg == 0 || arg == PAGE_ARG_NONE || !g.started) return;
    int type = media_source(m()) == MEDIA_SOURCE_NONE ? MEDIA_SOURCE_UDISK : arg;
    if (type == -1) return;
    if ((type & 0xFF) == MEDIA_SOURCE_DIGITAL) {
        if ((type >> 8) == 0 || (type >> 8) == 2) send_source(type);
        return;
    }
    const int entry = entry_of(type);
    if (entry >= 0) show_entry(entry);
    send_source(type);
}

// Reacts to changes of the ownership parameters only while this page owns the module. Losing
// ownership shows the notice and stops renewal, and ownership is taken back only through
// check_owner when the page starts again.
void on_param(PageFrame*, std::uint16_t id, std::uint16_t, std::uint8_t) {
    if (id < MEDIA_OWNER_ID || id > MEDIA_CLAIM_ID || !g.owned) return;
    if (media_owned(store())) return;
    g.owned = false;
    show_notice(true);
    g.claim->stop();
}

} // namespace

// Gives player_lists.cpp and player_layout.cpp access to the page's shared state.
PlayerState& player() {
    return g;
}

const PlayerParts& player_parts() {
    return g.parts;
}

// Registers create, on_hide, on_show, on_arg and on_param for the player page; the remaining slots
// are empty.
const PageDesc PAGE_DESC_PLAYER = {
    PAGE_PLAYER, "player", create,  on_hide,  on_show, on_arg,
    nullptr,     nullptr,  nullptr, on_param, nullptr, nullptr,
};
