/*
 * Builds and runs the frame that each channel editor shares around its own controls. Create builds
 * the left column (name field, VOL, a channel strip and two meters) and the right column (view
 * choice, groups, LINK, COPY and PASTE), then makes the value focus from the strip's fader and
 * value label. Bind records the channel index and shows its name, colour and groups. Deliver
 * replays the channel's stored slots to the page's notifications. Start selects the channel and
 * adds the meter and analyser beats to shared tickers, and stop removes them. The shell lives on
 * the heap and is stopped and deleted when its page is destroyed.
 */
#include "ui/editors/editor_shell.h"

#include "core/channels/channel_colour.h"
#include "core/channels/channel_table.h"
#include "core/channels/meter_levels.h"
#include "core/host/config_block.h"
#include "core/i18n/i18n.h"
#include "core/params/param_attr.h"
#include "core/params/slot_role.h"
#include "core/params/value_kind.h"
#include "core/params/value_text.h"
#include "core/protocol/engine.h"
#include "ui/colour/colour_picker.h"
#include "ui/editors/dyn_pages.h"
#include "ui/editors/editor_groups.h"
#include "ui/editors/peq_page.h"
#include "ui/editors/value_cell.h"
#include "ui/editors/value_focus.h"
#include "ui/entry/text_entry.h"
#include "ui/frame/navigation.h"
#include "ui/frame/page.h"
#include "ui/frame/ui_context.h"
#include "ui/pages/page_params.h"
#include "ui/res/resources.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/desk_gestures.h"
#include "ui/toolkit/overlays.h"
#include "ui/toolkit/press_watch.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/styled_button.h"
#include "ui/toolkit/value_button.h"
#include "ui/widgets/channel_strip.h"
#include "ui/widgets/fader.h"
#include "ui/widgets/meter.h"
#include "ui/widgets/ticker.h"

#include <QBoxLayout>
#include <QLabel>

#include <cstring>

namespace {

// Fixed pixel widths of the left and right columns.
constexpr int LEFT_COLUMN = 132, RIGHT_COLUMN = 216;
// Handed to every meter_set_level call made by the meter beat.
constexpr int METER_FALL = 5;

// Resolved against the shell's current index, so the result follows each rebind; before the first
// bind the index is 0.
ParamId id_of(const EditorShell* s, SlotRole role) {
    return role_id(s->type, s->index, role);
}

// Decides whether the right meter is shown at bind and fed on the meter beat.
bool digital(const EditorShell* s) {
    return is_digital_input(s->type, s->index);
}

// ---- names and colour ------------------------------------------------------------

void rename_done(QWidget*, std::uint16_t, int code, void*, const char* typed) {
    ChannelRef ch;
    // A code that names no channel ends here without storing or announcing anything.
    if (!channel_of_code(static_cast<unsigned>(code), &ch)) return;
    // An empty entry, which ENTRY_ALLOW_EMPTY lets through, becomes the channel's default label,
    // so the name stored and announced is never the empty text.
    const char* name = *typed ? typed : channel_default_label(ch.type, ch.index);
    // Without an engine the name is only announced, not stored on the mixer.
    if (ui_context().engine) set_custom_channel_name(*ui_context().engine, code, name);
    // Everyone who shows the name hears it: the editor, its header, the
    // FADER page.
    announce_channel_name(code, name);
}

void rename_over(EditorShell* s, QWidget* target, const QString& initial) {
    // The channel code is OR'ed into the same 16-bit flags word as ENTRY_TOUCH_ACCEPTS and
    // ENTRY_ALLOW_EMPTY, so it has to fit beside those flags.
    const unsigned code = channel_code(s->type, s->index);
    text_entry_open(rename_done, QRect(), target, ENTRY_CODE_FREE_TEXT,
                    static_cast<std::uint16_t>(ENTRY_TOUCH_ACCEPTS | ENTRY_ALLOW_EMPTY | code),
                    nullptr, initial);
}

void show_colour(EditorShell* s) {
    // The colour is an index read from the page store under the channel's colour id, then turned
    // into a colour for the name button.
    const std::uint16_t index = page_get(channel_colour_id(channel_code(s->type, s->index)));
    grad_button_set_color(s->name, channel_colour(index));
}

void name_clicked(QWidget*, void* shell) {
    auto* s = static_cast<EditorShell*>(shell);
    QWidget* top = ui_top_layer();
    // Without a top layer the picker opens at the origin; otherwise it is anchored at the name
    // button's bottom-left corner, in top-layer coordinates.
    const QPoint at = top ? s->name->mapTo(top, QPoint(0, s->name->height())) : QPoint();
    colour_picker_open(at, s->type, s->index);
}

void name_held(QWidget*, void* shell) {
    auto* s = static_cast<EditorShell*>(shell);
    // A long press on the name starts the entry from the page's channel name.
    rename_over(s, s->name, page_channel_name(s->type, s->index));
}

void vol_held(QWidget*, void* shell) {
    auto* s = static_cast<EditorShell*>(shell);
    // A long press on VOL starts from VOL's title, which editor_shell_show_name keeps equal to the
    // name field.
    rename_over(s, s->vol, s->vol->title());
}

// ---- the strip ---------------------------------------------------------------------

void strip_event(ChannelStrip*, int code, void* shell) {
    // Mute toggles the channel's ON word, and solo writes the solo button's current checked state.
    // Fader moves go to the value focus, because the strip's fader is the focus's fader (see
    // editor_shell_create).
    auto* s = static_cast<EditorShell*>(shell);
    switch (code) {
    case CHANNEL_STRIP_MUTE:
        page_toggle(id_of(s, ROLE_ON));
        break;
    case CHANNEL_STRIP_SOLO:
        page_write_solo(s->type, s->index, s->strip->solo_button()->isChecked());
        break;
    case CHANNEL_STRIP_FADER:
        value_focus_fader_moved(s->focus);
        break;
    default:
        break;
    }
}

void fader_to_default(QWidget*, void* shell) {
    // A double click on the fader resets whichever parameter the value focus holds at that moment.
    const ParamId id = value_focus_id(static_cast<EditorShell*>(shell)->focus);
    // Nothing focused: nothing is written.
    if (id == ID_UNDEF) return;
    const std::uint16_t def = page_default(id);
    // For a level kind, the word is rebuilt from the current word with level_word_with; any other
    // kind takes the default word as it is.
    page_write(id, value_kind_is_level(param_kind(id)) ? level_word_with(page_get(id), def) : def);
}

// One per value button, freed with the button. It holds the role, not the id, so each step
// resolves the id against the channel shown at that moment.
struct WheelStep {
    EditorShell* shell;
    SlotRole role;
};

void value_stepped(QWidget* button, int steps, void* user) {
    const auto* w = static_cast<WheelStep*>(user);
    ParamStore* s = page_store();
    const ParamId id = id_of(w->shell, w->role);
    // The wheel is ignored with no store, with a role this channel lacks, or over a disabled
    // button.
    if (!s || id == ID_UNDEF || !button->isEnabled()) return;
    // Each notch is one step call: steps of -3 make three calls with -1.
    for (int k = 0; k < std::abs(steps); ++k)
        param_step(*s, id, steps > 0 ? 1 : -1, 0);
}

void typed_value(QWidget* button, void* user) {
    const auto* w = static_cast<WheelStep*>(user);
    value_entry_open(button, id_of(w->shell, w->role));
}

// ---- beats -------------------------------------------------------------------------

void show_meter(ParamStore& store, Meter* m, ChannelType type, unsigned index) {
    // A channel with no meter source is skipped. Otherwise the stored level is shown and a fresh
    // read is requested, so the next beat has new data.
    MeterSource src;
    if (!meter_source(type, index, &src)) return;
    meter_set_level(m, meter_byte(store, src), METER_FALL);
    param_request(store, src.id);
}

void meter_beat(std::uint32_t, void* shell) {
    auto* s = static_cast<EditorShell*>(shell);
    ParamStore* store = page_store();
    // The offline hook runs on every beat while the mixer is offline, not just once.
    if (!ui_context().online && s->hooks.offline) s->hooks.offline(s->hooks.user);
    // frame is a QPointer, so it is null once the page is gone.
    if (!store || !ui_context().online || !s->frame) return;
    show_meter(*store, s->meter, s->type, s->index);
    // The digital input's right meter reads channel index + 1.
    if (digital(s)) show_meter(*store, s->meter_right, s->type, s->index + 1);
    if (s->comp) comp_page_show_meters(s->comp);
    // The compressor meter word is requested on every online beat, whether or not a compressor
    // page is set.
    param_request(*store, METER_COMP_ID);
}

void rta_beat(std::uint32_t, void* shell) {
    auto* s = static_cast<EditorShell*>(shell);
    ParamStore* store = page_store();
    Engine* e = ui_context().engine;
    // The analyser is fed only with a store, an engine, a live frame and a PEQ page, the analyser
    // switched on, this channel selected, and no pending skip.
    const bool source = store && e && s->frame && s->peq && page_get(ID_ANALYSER_ON) != 0 &&
                        is_selected(*store, s->type, s->index) && !s->rta_skip;
    // The skip is cleared on every beat, so only the first beat after start is blanked.
    s->rta_skip = false;
    if (!s->frame || !s->peq) return;
    if (!source) {
        // A null source feeds the PEQ page no levels.
        peq_page_feed_rta(s->peq, nullptr, ANALYSER_LEVELS);
        return;
    }
    peq_page_feed_rta(s->peq, e->status, ANALYSER_LEVELS);
    // The next analyser frame is requested only while online; offline, the last status bytes are
    // fed again.
    if (ui_context().online) request_analyser(*e);
}

// ---- building -----------------------------------------------------------------------

void build_left(EditorShell* s, QWidget* page) {
    // The strip, fader and meters made here must exist before editor_shell_create builds the value
    // focus from them.
    s->left = new QWidget(page);
    s->left->setFixedWidth(LEFT_COLUMN);
    QBoxLayout* l = editor_layout(s->left, QBoxLayout::TopToBottom, 4);
    s->name = editor_button(s->left, "", false);
    s->name->setFixedHeight(36);
    click_watch(s->name, name_clicked, s);
    long_press_watch(s->name, name_held, s);
    l->addWidget(s->name);
    s->vol = editor_value_button(s->left, "", "0dB");
    s->vol->setFixedHeight(56);
    long_press_watch(s->vol, vol_held, s);
    // VOL's wheel and double click work on the channel's level.
    editor_shell_value_gestures(s, s->vol, ROLE_LEVEL);
    l->addWidget(s->vol);
    auto* strip_row = new QHBoxLayout;
    strip_row->setSpacing(2);
    s->strip = channel_strip_create(s->left);
    channel_strip_set_name(s->strip, QString());
    channel_strip_add_value_label(s->strip);
    channel_strip_set_cb(s->strip, strip_event, s);
    double_click_watch(s->strip->fader(), fader_to_default, s);
    strip_row->addWidget(s->strip, 1);
    s->meter = meter_create(s->left);
    // The right meter is built for every type; bind shows it only for the digital input.
    s->meter_right = meter_create(s->left);
    for (Meter* m : {s->meter, s->meter_right}) {
        m->setFixedWidth(14);
        strip_row->addWidget(m);
    }
    l->addLayout(strip_row, 1);
}

void view_chosen(RadioGroup*, QAbstractButton* b, void* shell) {
    auto* s = static_cast<EditorShell*>(shell);
    // The editor's hook learns whether FADER (true) or PARAMETERS (false) was chosen.
    if (s->hooks.view) s->hooks.view(s->hooks.user, b == s->fader_view);
}

void build_right(EditorShell* s, QWidget* page) {
    s->right = new QWidget(page);
    s->right->setFixedWidth(RIGHT_COLUMN);
    s->right_column = editor_layout(s->right, QBoxLayout::TopToBottom, 6);
    auto* select = new QLabel(QString::fromUtf8(i18n_text("SELECT")), s->right);
    select->setFont(font_14());
    white_text(select);
    s->right_column->addWidget(select);
    auto* views = new QHBoxLayout;
    s->parameters = editor_button(s->right, "PARAMETERS", true, 12);
    s->fader_view = editor_button(s->right, "FADER", true, 12);
    for (GradButton* b : {s->parameters, s->fader_view}) {
        b->setFixedHeight(34);
        views->addWidget(b);
    }
    QAbstractButton* const view_buttons[] = {s->parameters, s->fader_view};
    s->view_group = radio_group_create(view_buttons, 2);
    radio_group_set_cb(s->view_group, view_chosen, s);
    // PARAMETERS again goes back from a detail page.
    QObject::connect(s->parameters, &QAbstractButton::clicked, [s] {
        // This runs on every click of PARAMETERS, in addition to the group callback, so the view
        // hook also gets false when PARAMETERS is already checked.
        if (s->hooks.view) s->hooks.view(s->hooks.user, false);
    });
    s->right_column->addLayout(views);
    s->groups = editor_groups_create(s->right);
    s->right_column->addWidget(editor_groups_widget(s->groups));
    auto* actions = new QHBoxLayout;
    actions->setSpacing(4);
    s->link = editor_button(s->right, "LINK", true, 12);
    s->copy = editor_button(s->right, "COPY", false, 12);
    s->paste = editor_button(s->right, "PASTE", false, 12);
    for (GradButton* b : {s->link, s->copy, s->paste}) {
        b->setFixedHeight(40);
        actions->addWidget(b);
    }
    using Action = void (*)(void*);
    // Member pointers pair each button with its hook. The hook is read at click time, so a null
    // hook leaves its button without effect.
    const std::pair<GradButton*, Action EditorShellHooks::*> acts[] = {
        {s->link, &EditorShellHooks::link},
        {s->copy, &EditorShellHooks::copy},
        {s->paste, &EditorShellHooks::paste}};
    for (const auto& [b, hook] : acts)
        QObject::connect(b, &QAbstractButton::clicked, [s, hook] {
            if (s->hooks.*hook) (s->hooks.*hook)(s->hooks.user);
        });
    s->right_column->addLayout(actions);
}

} // namespace

QBoxLayout* editor_layout(QWidget* w, int direction, int gap) {
    // The int direction is cast to QBoxLayout::Direction, and the layout is installed on w.
    auto* l = new QBoxLayout(static_cast<QBoxLayout::Direction>(direction), w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(gap);
    return l;
}

QLabel* editor_label(QWidget* parent, const QString& text, int font_size) {
    auto* l = new QLabel(text, parent);
    l->setFont(font_of_size(font_size));
    l->setAlignment(Qt::AlignCenter);
    white_text(l);
    return l;
}

namespace {
struct PreviewTarget {
    void (*open)(int);
    int which;
};
} // namespace

// The graph takes the row's spare space with stretch 1.
void editor_preview(QBoxLayout* row, QWidget* graph, void (*open)(int which), int which) {
    graph->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    graph->setCursor(Qt::PointingHandCursor);
    row->addWidget(graph, 1);
    // The heap target is freed when the graph is destroyed, so the click callback never outlives
    // its data.
    auto* target = new PreviewTarget{open, which};
    QObject::connect(graph, &QObject::destroyed, [target] { delete target; });
    click_watch(
        graph,
        [](QWidget*, void* t) {
            const auto* p = static_cast<PreviewTarget*>(t);
            p->open(p->which);
        },
        target);
}

GradButton* editor_button(QWidget* parent, const char* label, bool checkable, int font_size) {
    auto* b = grad_button_create(parent);
    b->setCheckable(checkable);
    b->setFont(font_of_size(font_size));
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Every label goes through the language table before it is shown.
    button_set_text(b, QString::fromUtf8(i18n_text(label)));
    return b;
}

ValueButton* editor_value_button(QWidget* parent, const char* title, const char* initial) {
    ValueButton* b = value_button_create(parent);
    b->setCheckable(true);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    value_button_set_title(b, QString::fromUtf8(i18n_text(title)));
    value_button_set_value(b, QString::fromUtf8(initial));
    return b;
}

void editor_shell_value_gestures(EditorShell* s, QWidget* button, unsigned role) {
    // One WheelStep per call, deleted with the button.
    auto* step = new WheelStep{s, static_cast<SlotRole>(role)};
    QObject::connect(button, &QObject::destroyed, [step] { delete step; });
    wheel_watch(button, value_stepped, step);
    double_click_watch(button, typed_value, step);
}

EditorShell* editor_shell_create(PageFrame* page, ChannelType type, const EditorShellHooks& hooks) {
    auto* s = new EditorShell;
    s->type = type;
    s->frame = page;
    s->hooks = hooks;
    build_left(s, page);
    build_right(s, page);
    // The focus needs the strip from build_left, so it is made after both columns.
    s->focus = value_focus_create(s->strip->fader(), s->strip->value_label());
    value_focus_add(s->focus, s->vol);
    radio_group_select(s->view_group, s->parameters);
    // The beats never outlive the page.
    QObject::connect(page, &QObject::destroyed, [s] {
        editor_shell_stop(s);
        delete s;
    });
    return s;
}

void editor_shell_bind(EditorShell* s, unsigned index) {
    s->index = index;
    // From here on, notifications and renames reach this shell; before the first bind they are
    // ignored.
    s->bound = true;
    editor_shell_show_name(s, page_channel_name(s->type, index));
    s->meter_right->setVisible(digital(s));
    // VOL drives the channel's level through the value focus.
    value_focus_bind(s->focus, s->vol, id_of(s, ROLE_LEVEL));
    editor_groups_bind(s->groups, s->type, index);
    show_colour(s);
}

void editor_shell_deliver(EditorShell* s) {
    ParamStore* store = page_store();
    unsigned first = 0, last = 0;
    // family_slots gives an inclusive range: first 0 and last 2 make three notifications.
    if (!store || !family_slots(s->type, &first, &last)) return;
    for (unsigned slot = first; slot <= last; ++slot)
        notify_page(*store, param_id(s->type, s->index, slot));
}

void editor_shell_start(EditorShell* s) {
    // Selecting the channel makes it the source of the analyser and of the compressor meters.
    if (ParamStore* store = page_store()) select_channel(*store, s->type, s->index);
    // The engine's analyser bytes are zeroed, and the first beat is skipped, so no levels of the
    // previous channel appear.
    if (Engine* e = ui_context().engine) std::memset(e->status, 0, ANALYSER_LEVELS);
    s->rta_skip = true;
    if (s->peq) peq_page_feed_rta(s->peq, nullptr, ANALYSER_LEVELS);
    editor_meter_ticker().add(meter_beat, s);
    s->meters_running = true;
    // The meter beats run even when the analyser is disabled or no PEQ page is set.
    if (config_block.analyser_enabled == 0 || !s->peq) return;
    peq_page_set_rta(s->peq, true);
    rta_ticker().add(rta_beat, s);
    s->rta_running = true;
}

void editor_shell_stop(EditorShell* s) {
    // Both removals run even if the analyser beat was never added.
    editor_meter_ticker().remove(meter_beat, s);
    rta_ticker().remove(rta_beat, s);
    // The PEQ page is touched only while the frame lives, since stop also runs from the page's
    // destroyed handler.
    if (s->frame && s->peq) peq_page_set_rta(s->peq, false);
    s->meters_running = s->rta_running = false;
}

void editor_shell_show_view(EditorShell* s, bool faders) {
    radio_group_select(s->view_group, faders ? s->fader_view : s->parameters);
}

bool editor_shell_on_param(EditorShell* s, ParamId id, std::uint16_t v) {
    // Before the first bind every word is left to the editor.
    if (!s->bound) return false;
    if (editor_groups_on_param(s->groups, id)) return true;
    // Every channel's colour word is consumed here; only this channel's repaints the name field.
    if (channel_colour_code(id) >= 0) {
        if (channel_colour_code(id) == static_cast<int>(channel_code(s->type, s->index)))
            show_colour(s);
        return true;
    }
    // Only a switch to on, with the analyser enabled in the config block, reselects this channel.
    if (id == ID_ANALYSER_ON && v != 0 && config_block.analyser_enabled) {
        // Switched on: this channel becomes the analyser's source.
        if (ParamStore* store = page_store()) select_channel(*store, s->type, s->index);
        return false; // the PEQ page shows it too
    }
    const ParamAttr a = param_attr(id);
    // Words of other channels go back to the editor unhandled.
    if (a.channel_type != s->type || a.channel_index != s->index) return false;
    // The focus follows before the specific checks, so any focused parameter of this channel
    // tracks its word.
    value_focus_follow(s->focus, id, v);
    if (id == id_of(s, ROLE_LEVEL)) {
        value_button_set_value(s->vol, QString::fromUtf8(value_text(KIND_FADER, v)));
        return true;
    }
    if (id == id_of(s, ROLE_ON)) {
        // An ON word of 0 shows as muted.
        channel_strip_set_mute(s->strip, v == 0);
        return true;
    }
    if (id == page_solo_id(s->type, s->index)) {
        channel_strip_set_solo(s->strip, solo_word_on(v));
        return true;
    }
    return false;
}

void editor_shell_on_name(EditorShell* s, int code, const char* text) {
    // Names of other channels, or names arriving before the first bind, are ignored; an empty text
    // shows the default label.
    if (!s->bound || code != static_cast<int>(channel_code(s->type, s->index))) return;
    editor_shell_show_name(
        s, QString::fromUtf8(*text ? text : channel_default_label(s->type, s->index)));
}

void editor_shell_show_name(EditorShell* s, const QString& name) {
    // VOL's title carries the name as well, and vol_held starts a rename from it.
    button_set_text(s->name, name);
    value_button_set_title(s->vol, name);
}
