/*
 * Builds a channel editor's send strips, one for each aux send, each effect send and the two main
 * sends, and binds them to the edited channel's send words. A send word holds a level and, in bit
 * 15, the PRE flag; strip_event writes either and then redraws from the store. On a digital stereo
 * input the left half owns the strips, but some sends are held by the right half.
 * editor_send_target picks that word from the main right send or from the aux send's link mode,
 * and both the redraw and the value focus go through it. bind decides which strips exist; on_param
 * keeps them current.
 */
#include "ui/editors/editor_sends.h"

#include "core/channels/channel_table.h"
#include "core/params/param_attr.h"
#include "core/params/slot_role.h"
#include "core/params/value_kind.h"
#include "ui/editors/value_focus.h"
#include "ui/pages/page_params.h"
#include "ui/res/resources.h"
#include "ui/toolkit/desk_gestures.h"
#include "ui/toolkit/styled_button.h"
#include "ui/widgets/fader.h"
#include "ui/widgets/fader_strip.h"

#include <QBoxLayout>

#include <array>
#include <vector>

namespace {

constexpr int LINK_MODE_PARTNER = 2; // the send follows the digital input's right half

struct Send {
    FaderStrip* strip = nullptr;
    SlotRole role = ROLE_AUX_SEND;
    unsigned k = 0;        // element of the role
    ChannelRef dest{};     // the bus or effect it feeds
    ParamId id = ID_UNDEF; // this channel's own send word
};

// The mode has two bits, bit 0 for the L button and bit 1 for R; with no store it reads as 0, so
// every send stays on its own word.
unsigned link_mode(unsigned send) {
    ParamStore* s = page_store();
    return s ? stereo_send_mode(*s, send) : 0;
}

} // namespace

struct EditorSends {
    QWidget* box = nullptr;
    ValueFocus* focus = nullptr;
    std::vector<Send> sends;
    ChannelType type = CH_INPUT;
    unsigned index = 0;
};

namespace {

bool digital(const EditorSends* s) {
    return is_digital_input(s->type, s->index);
}

// The word a strip shows: the digital input's main right send and its sends
// linked in mode 2 are its right half's.
ParamId shown_id(const EditorSends* s, const Send& send) {
    return editor_send_target(s->type, s->index, send.id);
}

void show_send(EditorSends* s, Send& send) {
    const std::uint16_t w = page_get(shown_id(s, send));
    fader_strip_set_value(send.strip, static_cast<float>(value_to_eng(KIND_SEND, w)));
    // Bit 15 set means PRE: the SOLO button lights for PRE and the MUTE button, labelled POS, for
    // post, so exactly one of them is on.
    const bool pre = (w & 0x8000) != 0;
    send.strip->solo_button()->setChecked(pre);
    send.strip->mute_button()->setChecked(!pre);
    // The L and R buttons are set only on aux sends, and only for a digital input.
    if (digital(s) && send.role == ROLE_AUX_SEND) {
        const unsigned mode = link_mode(send.k);
        send.strip->left_button()->setChecked(mode & 1u);
        send.strip->right_button()->setChecked(mode & 2u);
    }
}

void set_link_mode(const Send& send, unsigned bit, bool on) {
    const ParamId id = stereo_send_mode_id(send.k);
    const unsigned mode = link_mode(send.k);
    // Only this send's bit changes, and stereo_send_mode_word is handed the stored word to put the
    // new mode into. Example: mode 1 (L) with R turned on gives 3; turning L off then gives 2, the
    // mode in which the send follows the right half.
    page_write(id, stereo_send_mode_word(page_get(id), send.k,
                                         on ? mode | (1u << bit) : mode & ~(1u << bit)));
}

void strip_event(FaderStrip* strip, int code, void* user) {
    auto* s = static_cast<EditorSends*>(user);
    Send* send = nullptr;
    for (Send& x : s->sends)
        if (x.strip == strip) send = &x;
    // Hidden strips, whose channel has no such send, ignore their events.
    if (!send || send->id == ID_UNDEF) return;
    // Every write goes to the word the strip shows, which on a digital input may be the right
    // half's.
    const ParamId target = shown_id(s, *send);
    const std::uint16_t stored = page_get(target);
    switch (code) {
    case FADER_STRIP_NAME:
    case FADER_STRIP_FADER_CLICKED:
        // A tap on the name or the fader makes this send the value focus.
        value_focus_pick(s->focus, strip->name_button());
        break;
    case FADER_STRIP_FADER:
        page_write(target, level_word_with(
                               stored, eng_to_value(KIND_SEND, fader_get_value(strip->fader()))));
        break;
    case FADER_STRIP_MUTE: // POS
        // POS clears bit 15 and PRE sets it; the level bits are kept.
        page_write(target, static_cast<std::uint16_t>(stored & ~0x8000u));
        break;
    case FADER_STRIP_SOLO: // PRE
        page_write(target, static_cast<std::uint16_t>(stored | 0x8000u));
        break;
    case FADER_STRIP_LEFT:
        // Link changes write only the mode word; the focus binding follows when that word's change
        // comes back through on_param.
        set_link_mode(*send, 0, strip->left_button()->isChecked());
        break;
    case FADER_STRIP_RIGHT:
        set_link_mode(*send, 1, strip->right_button()->isChecked());
        break;
    }
    // The redraw rereads both the send word and the link mode, so the strip shows what was stored.
    show_send(s, *send);
}

// A double-click gives the shown word its default level and redraws the strip.
void back_to_default(QWidget* fader, void* user) {
    auto* s = static_cast<EditorSends*>(user);
    for (Send& send : s->sends)
        if (send.strip->fader() == fader && send.id != ID_UNDEF) {
            const ParamId target = shown_id(s, send);
            page_write(target, level_word_with(page_get(target), page_default(target)));
            show_send(s, send);
        }
}

QString dest_name(const ChannelRef& d) {
    return page_channel_name(d.type, d.index);
}

} // namespace

EditorSends* editor_sends_create(QWidget* parent, ValueFocus* focus) {
    auto* s = new EditorSends;
    s->focus = focus;
    s->box = new QWidget(parent);
    QObject::connect(s->box, &QObject::destroyed, [s] { delete s; });
    auto* row = new QHBoxLayout(s->box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    struct Group {
        SlotRole role;
        int count;
        ChannelType dest_type;
        unsigned first_dest;
    };
    // Strips are laid out in this order: 14 aux sends to buses 0 to 13, one per effect, then main
    // left and main right, the main right send being element k = 1.
    const Group groups[] = {{ROLE_AUX_SEND, 14, CH_BUS, 0},
                            {ROLE_FX_SEND, EFFECT_COUNT, CH_EFFECT, 0},
                            {ROLE_MAIN_SEND, 2, CH_BUS, MAIN_LEFT_BUS}};
    for (const Group& g : groups)
        for (int k = 0; k < g.count; ++k) {
            Send send;
            send.strip = fader_strip_create(s->box);
            send.role = g.role;
            send.k = static_cast<unsigned>(k);
            send.dest = {g.dest_type, static_cast<std::uint8_t>(g.first_dest + unsigned(k))};
            fader_set_mode(send.strip->fader(), FADER_MODE_0DB);
            button_set_text(send.strip->mute_button(), QStringLiteral("POS"));
            button_set_text(send.strip->solo_button(), QStringLiteral("PRE"));
            // The name button is checkable and is the member the value focus holds for this send.
            send.strip->name_button()->setCheckable(true);
            // Twenty strips share the editor's width, whatever their parts ask.
            send.strip->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            for (QWidget* b : {static_cast<QWidget*>(send.strip->mute_button()),
                               static_cast<QWidget*>(send.strip->solo_button())})
                b->setFont(font_10());
            fader_strip_set_name(send.strip, dest_name(send.dest));
            fader_strip_set_cb(send.strip, strip_event, s);
            double_click_watch(send.strip->fader(), back_to_default, s);
            // Only aux sends get L and R buttons; bind sets them again for each bound channel.
            if (g.role == ROLE_AUX_SEND) fader_strip_add_lr(send.strip, false);
            value_focus_add(focus, send.strip->name_button());
            row->addWidget(send.strip, 1);
            s->sends.push_back(send);
        }
    return s;
}

QWidget* editor_sends_widget(const EditorSends* s) {
    return s->box;
}

void editor_sends_bind(EditorSends* s, ChannelType type, unsigned index) {
    s->type = type;
    s->index = index;
    for (Send& send : s->sends) {
        // role_id gives ID_UNDEF when this channel has no such send; that strip is hidden and its
        // focus member bound to no word.
        send.id = role_id(type, index, send.role, send.k);
        send.strip->setVisible(send.id != ID_UNDEF);
        if (send.role == ROLE_AUX_SEND) fader_strip_add_lr(send.strip, digital(s));
        value_focus_bind(s->focus, send.strip->name_button(),
                         send.id == ID_UNDEF ? ID_UNDEF : shown_id(s, send));
        fader_strip_set_name(send.strip, dest_name(send.dest));
        if (send.id != ID_UNDEF) show_send(s, send);
    }
}

bool editor_sends_on_param(EditorSends* s, ParamId id, std::uint16_t) {
    // A change of any link-mode word can move an aux send between the two halves, so every aux
    // strip is rebound and redrawn; for a channel that is not a digital input it changes nothing
    // here.
    if (id >= ID_STEREO_SEND_MODES && id < ID_STEREO_SEND_MODES + STEREO_SEND_MODE_WORDS) {
        if (!digital(s)) return false;
        for (Send& send : s->sends)
            if (send.role == ROLE_AUX_SEND) {
                value_focus_bind(s->focus, send.strip->name_button(), shown_id(s, send));
                show_send(s, send);
            }
        return true;
    }
    bool shown = false;
    for (Send& send : s->sends) {
        if (send.id == ID_UNDEF) continue;
        // The digital pair: a write to the left half is told as the right
        // half's, so either redraws the strip from what it shows.
        const bool mine = id == send.id || id == shown_id(s, send) ||
                          (digital(s) && id == role_id(CH_INPUT, s->index + 1, send.role, send.k));
        if (!mine) continue;
        show_send(s, send);
        shown = true;
    }
    // The value argument goes unused because strips reread the store; the result tells whether any
    // strip was redrawn.
    return shown;
}

void editor_sends_on_name(EditorSends* s, int code, const char* text) {
    for (Send& send : s->sends)
        if (static_cast<int>(channel_code(send.dest.type, send.dest.index)) == code)
            fader_strip_set_name(
                send.strip,
                QString::fromUtf8(*text ? text
                                        : channel_default_label(send.dest.type, send.dest.index)));
}

// Returns own, except for a digital input's main right send (k = 1) or an aux send whose link mode
// is exactly 2, which map to the same role and element on the next input. Example: aux send 3 in
// mode 2 on input i gives role_id(CH_INPUT, i + 1, ROLE_AUX_SEND, 3); in mode 3 it stays own.
ParamId editor_send_target(ChannelType type, unsigned index, ParamId own) {
    if (!is_digital_input(type, index)) return own;
    const ParamAttr a = param_attr(own);
    SlotRole role;
    unsigned k = 0;
    // A word with no role on this channel is returned unchanged.
    if (!role_of_slot(type, a.slot, &role, &k)) return own;
    const bool partner = (role == ROLE_MAIN_SEND && k == 1) ||
                         (role == ROLE_AUX_SEND && link_mode(k) == LINK_MODE_PARTNER);
    return partner ? role_id(CH_INPUT, index + 1, role, k) : own;
}
