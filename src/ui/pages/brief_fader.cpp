/*
 * Runs the fader overview page: two panels of channel faders (two banks each), a sends panel whose
 * strips show each source's send to one aux bus or effect, and a side column with the page button,
 * the destination buttons and the main left and right faders. A radio group over those buttons
 * picks what the stack shows: the page button (destination type 0) flips between the channel
 * panels, while a destination button tags the send strips with that destination's sources.
 * Presses, wheel and encoder steps write through the fader helpers, and the strip is then redrawn
 * from the store. on_param redraws single strips, and bursts of mode, colour and link changes lead
 * to one delayed refresh. A fader still held when its strip changes meaning is released first.
 */
#include "ui/pages/brief_fader.h"

#include "core/channels/channel_colour.h"
#include "core/channels/channel_table.h"
#include "core/i18n/i18n.h"
#include "core/params/param_attr.h"
#include "core/params/slot_role.h"
#include "core/params/value_kind.h"
#include "ui/frame/navigation.h"
#include "ui/pages/brief_fader_look.h"
#include "ui/pages/brief_fader_words.h"
#include "ui/pages/meter_bridge.h"
#include "ui/pages/page_params.h"
#include "ui/res/resources.h"
#include "ui/toolkit/box.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/desk_gestures.h"
#include "ui/toolkit/page_stack.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/styled_button.h"
#include "ui/widgets/fader.h"
#include "ui/widgets/fader_strip.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

#include <array>
#include <vector>

namespace {

constexpr int CHANNEL_STRIPS = CHANNEL_CODE_COUNT; // the four channel banks and the main pair
// Two rows of SEND_ROW (19) strips: slots 0–18 above, 19–37 below.
constexpr int SEND_STRIPS = 38;
constexpr int SEND_ROW = SEND_STRIPS / 2;
// The first fourteen destination buttons are buses 0 to 13; the effects follow.
constexpr int AUX_DESTS = 14;
constexpr std::uint8_t NO_STRIP = 0xFF;
// The delayed refresh waits this long; each id of a burst restarts it, so refresh runs 50 ms after
// the last one.
constexpr int REFRESH_MS = 50;
constexpr int SIDE_WIDTH = 180;
constexpr int DEST_BUTTON_H = 28;

struct Strip {
    FaderStrip* w = nullptr;
    bool send = false;
    ChannelRef ch{}; // the channel, or the source of a send; type 0: none
};

struct DestButton {
    GradButton* b = nullptr;
    FaderDest dest{};
};

struct Page {
    QVBoxLayout* column = nullptr;
    PageStack* stack = nullptr;
    std::array<QWidget*, 3> panels{};
    int channel_panel = FADER_PANEL_INPUTS; // the channel panel last shown
    std::array<Strip, CHANNEL_STRIPS> channels{};
    // The next free entry of channels; the panels' strips come first in build order, the main pair
    // last.
    int channel_count = 0;
    std::array<Strip, SEND_STRIPS> sends{};
    QHBoxLayout* lower_sends = nullptr;
    QWidget* lower_pad = nullptr; // evens the lower row's strips with the upper's
    // Indexed by channel code: every code a name or a colour may come for.
    std::array<std::uint8_t, CHANNEL_CODE_COUNT> channel_of_code{};
    std::array<std::uint8_t, CHANNEL_CODE_COUNT> send_of_code{};
    GradButton* page_button = nullptr;
    std::vector<DestButton> dests; // the aux buses, then the effect returns
    RadioGroup* dest_group = nullptr;
    RadioGroup* strip_group = nullptr;
    // The strip the encoder steps; null when none.
    Strip* selected = nullptr;
    // Type 0 means a channel panel is shown; otherwise the destination whose sends fill the sends
    // panel.
    FaderDest dest{};
    QTimer* refresh_timer = nullptr;
    // Counts refresh runs; brief_fader_refresh_count returns it.
    int refreshes = 0;
} g;

// Used by on_name to leave the main pair's L and R labels alone.
bool is_main(ChannelRef ch) {
    return ch.type == CH_BUS && (ch.index == MAIN_LEFT_BUS || ch.index == MAIN_RIGHT_BUS);
}

// Null for a code out of range or one with no channel strip.
Strip* channel_strip(unsigned code) {
    if (code >= CHANNEL_CODE_COUNT || g.channel_of_code[code] == NO_STRIP) return nullptr;
    return &g.channels[g.channel_of_code[code]];
}
Strip* send_strip(unsigned code) {
    if (code >= CHANNEL_CODE_COUNT || g.send_of_code[code] == NO_STRIP) return nullptr;
    return &g.sends[g.send_of_code[code]];
}

// Visits the channel strips built so far, then every send strip whose widget exists, tagged or
// not.
template <class F> void each_strip(F f) {
    for (int i = 0; i < g.channel_count; ++i)
        f(g.channels[static_cast<std::size_t>(i)]);
    for (Strip& s : g.sends)
        if (s.w) f(s);
}

// --- showing the store ----------------------------------------------------

void show_channel(const Strip& s) {
    // Only level, mute and solo; the solo word read is the one page_solo_id names for this
    // channel.
    const ChannelRef c = s.ch;
    fader_strip_set_value(s.w, static_cast<float>(value_to_eng(
                                   KIND_FADER, page_get(role_id(c.type, c.index, ROLE_LEVEL)))));
    fader_strip_set_mute(s.w, page_get(role_id(c.type, c.index, ROLE_ON)) == 0);
    fader_strip_set_solo(s.w, solo_word_on(page_get(page_solo_id(c.type, c.index))));
}

void show_send(const Strip& s) {
    // One word carries both the send level and the pre-fader bit; fader_send_shown_id picks which
    // word to read for this source and destination.
    const std::uint16_t w = page_get(fader_send_shown_id(s.ch, g.dest));
    fader_strip_set_value(s.w, static_cast<float>(value_to_eng(KIND_SEND, w)));
    const bool pre = (w & SEND_PRE_FADER) != 0;
    // The solo button stands for PRE and the mute button for POS, so exactly one is checked.
    s.w->solo_button()->setChecked(pre);
    s.w->mute_button()->setChecked(!pre);
    // L and R show only for sources with sides at this destination, and their states come from the
    // destination.
    if (fader_send_has_sides(s.ch, g.dest)) {
        const SendSides sides = fader_send_sides(g.dest);
        s.w->left_button()->setChecked(sides.left);
        s.w->right_button()->setChecked(sides.right);
    }
}

void show(const Strip& s) {
    // Untagged strips show nothing.
    if (!s.ch.type) return;
    s.send ? show_send(s) : show_channel(s);
}

void show_colour(const Strip& s) {
    if (!s.ch.type) return;
    const ParamId id = channel_colour_id(channel_code(s.ch.type, s.ch.index));
    grad_button_set_color(s.w->name_button(), channel_colour(page_get(id)));
}

// Every strip from the store: after a destination change, on a new
// argument, and once after a burst of link-mode or colour changes.
void refresh() {
    ++g.refreshes;
    each_strip([](Strip& s) {
        // With no destination the send strips are untagged and hidden, so only channels are drawn.
        if (s.send && !g.dest.type) return;
        show(s);
        show_colour(s);
    });
}

// --- the user's controls ----------------------------------------------------

// A fader still held when its strip changes meaning (or goes from screen)
// lets go: what the hand does next must not write to the new meaning.
void let_go(Fader* f) {
    // Only a fader mid-drag gets the release, sent at its knob centre, so the fader's own mouse
    // handling ends the drag.
    if (!f->dragging()) return;
    const QPointF at = f->knob_rect().center();
    QMouseEvent up(QEvent::MouseButtonRelease, at, f->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QCoreApplication::sendEvent(f, &up);
}

void let_go_all() {
    // Covers hidden strips too, so a drag on a panel just left is also ended.
    each_strip([](Strip& s) { let_go(s.w->fader()); });
}

void select_strip(Strip* s) {
    // Selecting the same strip does nothing; the old strip is unchecked by hand, and null leaves
    // no strip checked.
    if (g.selected == s) return;
    if (g.selected) g.selected->w->setChecked(false);
    g.selected = s;
    if (s) radio_group_select(g.strip_group, s->w);
}

void channel_event(const Strip& s, int code) {
    const ChannelRef c = s.ch;
    switch (code) {
    case FADER_STRIP_FADER:
        // The channel itself is passed, so inputs, buses and the main pair all go through one
        // call.
        fader_level_set(c, fader_get_value(s.w->fader()));
        break;
    case FADER_STRIP_MUTE:
        // Mute toggles the stored on word; show then resets the button to what the store holds.
        page_toggle(role_id(c.type, c.index, ROLE_ON));
        break;
    case FADER_STRIP_SOLO:
        // Solo writes the button's checked state, which the click has already flipped.
        page_write_solo(c.type, c.index, s.w->solo_button()->isChecked());
        break;
    default:
        break;
    }
}

void send_event(const Strip& s, int code) {
    switch (code) {
    case FADER_STRIP_FADER:
        fader_send_set_level(s.ch, g.dest, fader_get_value(s.w->fader()));
        break;
    case FADER_STRIP_MUTE: // POS
        // The mute button stands for POS, so it writes pre off; the solo button writes pre on.
        fader_send_set_pre(s.ch, g.dest, false);
        break;
    case FADER_STRIP_SOLO: // PRE
        fader_send_set_pre(s.ch, g.dest, true);
        break;
    case FADER_STRIP_LEFT:
    case FADER_STRIP_RIGHT:
        // Both sides are written together from the two buttons' current states.
        fader_send_set_sides(s.ch, g.dest,
                             {s.w->left_button()->isChecked(), s.w->right_button()->isChecked()});
        break;
    default:
        break;
    }
}

// Every control of a strip: the name opens the channel's editor; the rest
// write and the strip is redrawn from the store (a press the store turned
// down, or a drag the link lost, shows what the mixer keeps).
void strip_event(FaderStrip*, int code, void* user) {
    Strip& s = *static_cast<Strip*>(user);
    // Presses on untagged send strips are ignored.
    if (!s.ch.type) return;
    if (code == FADER_STRIP_NAME) {
        open_editor(s.ch.type, s.ch.index);
        return;
    }
    // Any press but the name makes the strip the encoder's target.
    select_strip(&s);
    s.send ? send_event(s, code) : channel_event(s, code);
    show(s);
}

// Steps the level, or the send to the current destination, then redraws; wheel and encoder share
// it.
void step(Strip& s, int steps) {
    if (!s.ch.type) return;
    s.send ? fader_send_step(s.ch, g.dest, steps) : fader_level_step(s.ch, steps);
    show(s);
}

void wheeled(QWidget*, int steps, void* user) {
    step(*static_cast<Strip*>(user), steps);
}

void to_default(QWidget*, void* user) {
    Strip& s = *static_cast<Strip*>(user);
    if (!s.ch.type) return;
    // A double-click on the fader restores the default level or send.
    s.send ? fader_send_to_default(s.ch, g.dest) : fader_level_to_default(s.ch);
    show(s);
}

// A click through the group only records the selection, as the group has already checked the
// member.
void strip_clicked(RadioGroup*, QAbstractButton* member, void*) {
    each_strip([member](Strip& s) {
        if (s.w == member) g.selected = &s;
    });
}

// --- destinations -------------------------------------------------------------

int visible_entries(int bank, ChannelType type) {
    // Counts a bank's non-hidden entries, of every type when type is 0; a bank of 16 with 2 hidden
    // gives 14.
    int n = 0;
    const Bank& b = bank_at(bank);
    for (int e = 0; e < b.count; ++e)
        n += !b.entries[e].hidden && (type == 0 || b.entries[e].type == type) ? 1 : 0;
    return n;
}

void name_page_button() {
    // The label names the panel now shown: the visible inputs of banks 0 and 1 together, or the
    // visible buses of bank 3.
    if (g.channel_panel == FADER_PANEL_INPUTS)
        button_set_text_fmt(g.page_button, i18n_text("CH1-CH%d"),
                            visible_entries(0, CH_INPUT) + visible_entries(1, CH_INPUT));
    else
        button_set_text_fmt(g.page_button, i18n_text("STEREO-FX-AUX%d"),
                            visible_entries(3, CH_BUS));
}

void untag_sends() {
    // Every send strip loses its source, hides and drops its L/R column, and the code map is
    // cleared, so send_strip finds nothing until tag_sends.
    for (Strip& s : g.sends) {
        s.ch = {};
        s.w->hide();
        if (s.w->lr_column()) fader_strip_add_lr(s.w, false);
    }
    g.send_of_code.fill(NO_STRIP);
}

// The sources of a destination in order: the inputs with the digital pair
// as one (input 32), then, for an aux bus, the effect returns.
int sources_of(FaderDest dest, std::array<ChannelRef, SEND_STRIPS>& out) {
    int n = 0;
    const auto add = [&](ChannelType type, unsigned index) {
        // Hidden channels are skipped and the list stops at SEND_STRIPS.
        if (!channel_hidden(channel_code(type, index)) && n < SEND_STRIPS)
            out[static_cast<std::size_t>(n++)] = {type, static_cast<std::uint8_t>(index)};
    };
    // Inputs 0 to 32 inclusive: 33 sources before hidden ones drop out.
    for (unsigned i = 0; i <= 32; ++i)
        add(CH_INPUT, i);
    // Effect returns are added only for bus destinations; an effect destination gets inputs alone.
    if (dest.type == CH_BUS)
        for (unsigned e = 0; e < EFFECT_COUNT; ++e)
            add(CH_EFFECT, e);
    return n;
}

// The first half of the sources in the upper row, the rest below.
void tag_sends(FaderDest dest) {
    untag_sends();
    std::array<ChannelRef, SEND_STRIPS> src{};
    const int n = sources_of(dest, src);
    // The upper row takes the larger half: n = 37 puts 19 above in slots 0–18 and 18 below in
    // 19–36; n = 33 puts 17 above in 0–16 and 16 below from slot 19.
    const int upper = (n + 1) / 2;
    for (int i = 0; i < n; ++i) {
        const int slot = i < upper ? i : SEND_ROW + i - upper;
        Strip& s = g.sends[static_cast<std::size_t>(slot)];
        s.ch = src[static_cast<std::size_t>(i)];
        g.send_of_code[channel_code(s.ch.type, s.ch.index)] = static_cast<std::uint8_t>(slot);
        fader_strip_set_name(s.w, page_channel_name(s.ch.type, s.ch.index));
        if (fader_send_has_sides(s.ch, dest)) fader_strip_add_lr(s.w, true);
        s.w->show();
    }
    // The pad's stretch is the difference between the rows, so lower strips keep the upper strips'
    // width; with an even n it is 0 and hidden.
    g.lower_sends->setStretchFactor(g.lower_pad, upper - (n - upper));
    g.lower_pad->setVisible(upper > n - upper);
}

void dest_clicked(RadioGroup*, QAbstractButton* member, void*) {
    // Held faders are released and the selection cleared before the strips change meaning.
    let_go_all();
    select_strip(nullptr);
    if (member == g.page_button) {
        // From the channels the button turns to the other channel panel;
        // from the sends it returns to the one left.
        if (!g.dest.type)
            g.channel_panel =
                g.channel_panel == FADER_PANEL_INPUTS ? FADER_PANEL_SECOND : FADER_PANEL_INPUTS;
        // Either way of the page button, the destination is cleared and the send strips untagged.
        g.dest = {};
        name_page_button();
        untag_sends();
        page_stack_show(g.stack, g.panels[static_cast<std::size_t>(g.channel_panel)]);
    } else {
        // The matching button's destination is taken; each button holds a different one.
        for (const DestButton& d : g.dests)
            if (d.b == member) g.dest = d.dest;
        tag_sends(g.dest);
        page_stack_show(g.stack, g.panels[FADER_PANEL_SENDS]);
    }
    // Redraws every strip, now read for the new meaning.
    refresh();
}

// --- building ---------------------------------------------------------------

QBoxLayout* bare(QBoxLayout* l, int gap) {
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(gap);
    return l;
}

Strip& new_channel_strip(QWidget* parent, ChannelRef ch) {
    // Appends to channels and maps the channel's code to the new entry.
    Strip& s = g.channels[static_cast<std::size_t>(g.channel_count)];
    g.channel_of_code[channel_code(ch.type, ch.index)] = static_cast<std::uint8_t>(g.channel_count);
    ++g.channel_count;
    s.w = fader_strip_create(parent);
    s.ch = ch;
    return s;
}

void watch_strip(Strip& s) {
    // The user pointer is the Strip's address inside the static g, which stays the same across the
    // reset in create.
    fader_strip_set_cb(s.w, strip_event, &s);
    wheel_watch(s.w, wheeled, &s);
    double_click_watch(s.w->fader(), to_default, &s);
}

// A row per bank; a shorter row is padded to the width of the first bank's
// strips.
QWidget* channel_panel(int first_bank) {
    auto* panel = new QWidget;
    QBoxLayout* rows = bare(new QVBoxLayout(panel), 4);
    // Every row is padded to bank 0's count of visible entries: with 16 there and 8 shown in bank
    // 1, the pad gets stretch 8, so each strip takes a sixteenth of either row.
    const int full = visible_entries(0, 0);
    for (int bank = first_bank; bank < first_bank + 2; ++bank) {
        QBoxLayout* row = bare(new QHBoxLayout, 3);
        const Bank& b = bank_at(bank);
        int shown = 0;
        for (int e = 0; e < b.count; ++e) {
            if (b.entries[e].hidden) continue;
            Strip& s = new_channel_strip(panel, {b.entries[e].type, b.entries[e].index});
            fader_look_channel(s.w);
            fader_strip_set_name(s.w, page_channel_name(s.ch.type, s.ch.index));
            watch_strip(s);
            row->addWidget(s.w, 1);
            ++shown;
        }
        if (shown < full) {
            auto* pad = new QWidget(panel);
            // Ignored size policy lets the pad take only its stretch share.
            pad->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
            row->addWidget(pad, full - shown);
        }
        rows->addLayout(row, 1);
    }
    return panel;
}

QWidget* sends_panel() {
    auto* panel = new QWidget;
    QBoxLayout* rows = bare(new QVBoxLayout(panel), 4);
    for (int r = 0; r < 2; ++r) {
        auto* row = static_cast<QHBoxLayout*>(bare(new QHBoxLayout, 2));
        // Row r holds slots r*19 to r*19+18; every strip starts hidden and untagged.
        for (int i = r * SEND_ROW; i < (r + 1) * SEND_ROW; ++i) {
            Strip& s = g.sends[static_cast<std::size_t>(i)];
            s.w = fader_strip_create(panel);
            s.send = true;
            fader_look_send(s.w);
            watch_strip(s);
            s.w->hide();
            row->addWidget(s.w, 1);
        }
        if (r == 1) {
            g.lower_sends = row;
            g.lower_pad = new QWidget(panel);
            g.lower_pad->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
            // The pad starts at stretch 0; tag_sends sets it.
            row->addWidget(g.lower_pad, 0);
        }
        rows->addLayout(row, 1);
    }
    return panel;
}

QLabel* title(QWidget* parent, const char* text) {
    auto* l = new QLabel(QString::fromUtf8(i18n_text(text)), parent);
    l->setFont(font_16());
    white_text(l);
    return l;
}

GradButton* dest_button(QWidget* parent, const QString& text) {
    GradButton* b = grad_button_create(parent);
    b->setCheckable(true);
    b->setFont(font_16());
    b->setFixedHeight(DEST_BUTTON_H);
    // The ignored horizontal policy lets two buttons share the 180 px column evenly.
    b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    button_set_text(b, text);
    return b;
}

// The right column: the page button, the destinations two a row, and the
// main pair.
QWidget* side_column(QWidget* parent) {
    auto* side = new QWidget(parent);
    side->setFixedWidth(SIDE_WIDTH);
    QBoxLayout* col = bare(new QVBoxLayout(side), 3);
    col->addWidget(title(side, "PAGE SELECTION"));
    // name_page_button fills the text for the panel shown first.
    g.page_button = dest_button(side, QString());
    name_page_button();
    col->addWidget(g.page_button);
    col->addWidget(title(side, "SENDS ON FADERS"));
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(3);
    // k below 14 is bus k, then effect k − 14, two per grid row: k = 5 is row 2, column 1.
    for (unsigned k = 0; k < AUX_DESTS + EFFECT_COUNT; ++k) {
        const FaderDest d = k < AUX_DESTS
                                ? FaderDest{CH_BUS, static_cast<std::uint8_t>(k)}
                                : FaderDest{CH_EFFECT, static_cast<std::uint8_t>(k - AUX_DESTS)};
        GradButton* b = dest_button(side, page_channel_name(d.type, d.index));
        // Hidden channels' buttons stay in the grid and the group, only invisible.
        b->setVisible(!channel_hidden(channel_code(d.type, d.index)));
        grid->addWidget(b, static_cast<int>(k / 2), static_cast<int>(k % 2));
        g.dests.push_back({b, d});
    }
    col->addLayout(grid);
    auto* mains = new Box(side);
    mains->set_style_record({255, ui_color::CARD_BG, 4, 0, ui_color::WHITE, 255});
    QBoxLayout* pair = bare(new QHBoxLayout(mains), 4);
    pair->setContentsMargins(4, 4, 4, 4);
    // The main pair goes last in channels, after both channel panels.
    for (const unsigned bus : {MAIN_LEFT_BUS, MAIN_RIGHT_BUS}) {
        Strip& s = new_channel_strip(mains, {CH_BUS, static_cast<std::uint8_t>(bus)});
        fader_look_main(s.w, QString::fromUtf8(i18n_text(bus == MAIN_LEFT_BUS ? "L" : "R")));
        watch_strip(s);
        pair->addWidget(s.w, 1);
    }
    col->addWidget(mains, 1);
    return side;
}

void make_groups(PageFrame* page) {
    // The page button comes first and starts selected, matching the empty destination.
    std::vector<QAbstractButton*> dests{g.page_button};
    for (const DestButton& d : g.dests)
        dests.push_back(d.b);
    g.dest_group = radio_group_create(dests.data(), static_cast<int>(dests.size()));
    radio_group_set_cb(g.dest_group, dest_clicked, nullptr);
    radio_group_select(g.dest_group, g.page_button);
    std::vector<QAbstractButton*> strips;
    // One group over every channel strip and all send strips, so only one strip is checked across
    // the panels.
    each_strip([&strips](Strip& s) { strips.push_back(s.w); });
    g.strip_group = radio_group_create(strips.data(), static_cast<int>(strips.size()));
    radio_group_set_cb(g.strip_group, strip_clicked, nullptr);
    RadioGroup* groups[] = {g.dest_group, g.strip_group};
    // The groups are freed when the page object is destroyed; the array is captured by value.
    QObject::connect(page, &QObject::destroyed, [groups] {
        for (RadioGroup* r : groups)
            radio_group_delete(r);
    });
}

void create(PageFrame* page, int) {
    g = Page{};
    // Zero-filled after the reset, the maps would send every code to entry 0.
    g.channel_of_code.fill(NO_STRIP);
    g.send_of_code.fill(NO_STRIP);
    g.column = static_cast<QVBoxLayout*>(bare(new QVBoxLayout(page), 8));
    QBoxLayout* top = bare(new QHBoxLayout, 4);
    g.stack = page_stack_create(page);
    // Built in order: banks 0 and 1, banks 2 and 3, then the sends; the FADER_PANEL_* values index
    // this array.
    g.panels = {channel_panel(0), channel_panel(2), sends_panel()};
    for (QWidget* p : g.panels)
        page_stack_add(g.stack, p);
    page_stack_show(g.stack, g.panels[FADER_PANEL_INPUTS]);
    top->addWidget(g.stack, 1);
    // Built after the panels, so the main strips come last in channels.
    top->addWidget(side_column(page));
    g.column->addLayout(top, 1);
    make_groups(page);
    g.refresh_timer = new QTimer(page);
    // Single-shot, so a restart during a burst pushes the one refresh back.
    g.refresh_timer->setSingleShot(true);
    g.refresh_timer->setInterval(REFRESH_MS);
    QObject::connect(g.refresh_timer, &QTimer::timeout, [] { refresh(); });
}

// --- page hooks ---------------------------------------------------------------

// The meter bridge runs along the bottom of whichever page shows it.
void on_show(PageFrame* page) {
    QWidget* bridge = meter_bridge_object();
    // The shared meter bridge moves to the foot of this page when another page holds it.
    if (bridge && bridge->parentWidget() != page) {
        bridge->setParent(page);
        g.column->addWidget(bridge);
        bridge->show();
    }
}

void on_hide(PageFrame*) {
    // A drag left going while the page hides must not write later.
    let_go_all();
}

void on_arg(PageFrame*, std::int32_t) {
    // Every showing redraws all strips; the argument is not used.
    refresh();
}

void on_param(PageFrame*, std::uint16_t id, std::uint16_t, std::uint8_t) {
    // Link modes, colours and the bus links (which solo word an odd linked
    // bus shows) come in bursts: one refresh once they settle.
    if (fader_send_is_mode_id(id) || channel_colour_code(id) >= 0 || id == ID_BUS_LINKS) {
        // Starting a running timer restarts it, so a burst gives one refresh.
        g.refresh_timer->start();
        return;
    }
    ChannelRef src;
    // A send word of the current destination redraws only its source's send strip.
    if (fader_send_source(id, g.dest, &src)) {
        if (Strip* s = send_strip(channel_code(src.type, src.index))) show_send(*s);
        return;
    }
    const ParamAttr a = param_attr(id);
    SlotRole role;
    unsigned k = 0;
    // Only input to bus types with a role for the slot go on.
    if (a.channel_type < CH_INPUT || a.channel_type > CH_BUS ||
        !role_of_slot(a.channel_type, a.slot, &role, &k))
        return;
    // Only the roles a channel strip shows.
    if (role != ROLE_LEVEL && role != ROLE_ON && role != ROLE_SOLO && role != ROLE_SOLO_RIGHT)
        return;
    // The store tells a change of the digital pair as its second half's.
    const unsigned index = is_digital_input_second(a.channel_type, a.channel_index)
                               ? a.channel_index - 1u
                               : a.channel_index;
    // A change to the pair's second half, index k + 1, redraws the strip of input k.
    if (Strip* s = channel_strip(channel_code(a.channel_type, index))) show_channel(*s);
}

void on_name(PageFrame*, int code, const char* text) {
    ChannelRef ch;
    // Codes that are not channels, and the main pair, are left alone.
    if (code < 0 || !channel_of_code(static_cast<unsigned>(code), &ch) || is_main(ch)) return;
    const QString name = text && *text
                             ? QString::fromUtf8(text)
                             : QString::fromUtf8(channel_default_label(ch.type, ch.index));
    if (Strip* s = channel_strip(static_cast<unsigned>(code))) fader_strip_set_name(s->w, name);
    if (Strip* s = send_strip(static_cast<unsigned>(code))) fader_strip_set_name(s->w, name);
    // Destination buttons carry channel names too.
    for (const DestButton& d : g.dests)
        if (d.dest.type == ch.type && d.dest.index == ch.index) button_set_text(d.b, name);
}

void on_encoder(PageFrame*, int, int delta) {
    // A zero delta, or no selected strip, does nothing.
    if (g.selected && delta != 0) step(*g.selected, delta);
}

} // namespace

// The page hooks create, on_hide, on_show, on_arg, on_encoder, on_param and on_name; every other
// slot is null.
const PageDesc PAGE_DESC_BRIEF_FADER = {
    PAGE_BRIEF_FADER, "brief_fader", create,  on_hide,  on_show, on_arg,
    nullptr,          on_encoder,    nullptr, on_param, on_name, nullptr,
};

FaderStrip* brief_fader_channel_strip(int code) {
    const Strip* s = code < 0 ? nullptr : channel_strip(static_cast<unsigned>(code));
    return s ? s->w : nullptr;
}

FaderStrip* brief_fader_send_strip(int code) {
    const Strip* s = code < 0 ? nullptr : send_strip(static_cast<unsigned>(code));
    return s ? s->w : nullptr;
}

GradButton* brief_fader_page_button() {
    return g.page_button;
}

GradButton* brief_fader_dest_button(ChannelType type, unsigned index) {
    for (const DestButton& d : g.dests)
        if (d.dest.type == type && d.dest.index == index) return d.b;
    return nullptr;
}

int brief_fader_panel() {
    // The sends panel whenever a destination is chosen, else the channel panel last shown.
    return g.dest.type ? FADER_PANEL_SENDS : g.channel_panel;
}

FaderStrip* brief_fader_selected() {
    return g.selected ? g.selected->w : nullptr;
}

int brief_fader_refresh_count() {
    return g.refreshes;
}
