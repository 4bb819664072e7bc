/*
 * A row of fader strips showing the sends of one bank of channels into a destination, which is
 * either a bus or an effect. A picker of bank buttons chooses the bank; send_row_choose_bank hands
 * the bank's shown channels to the leading strips and hides the rest. An effect destination also
 * keeps two fixed strips for the main left and right buses. Each strip reads through shown_id and
 * writes through write_id; for the digital input the two can differ. Bit 15 of a send word marks
 * PRE and the level lives in the rest. The SendRow is deleted together with its widget.
 */
#include "ui/editors/send_row.h"

#include "core/channels/channel_table.h"
#include "core/i18n/i18n.h"
#include "core/params/param_attr.h"
#include "core/params/slot_role.h"
#include "core/params/value_kind.h"
#include "ui/editors/editor_shell.h"
#include "ui/editors/value_focus.h"
#include "ui/frame/navigation.h"
#include "ui/pages/page_params.h"
#include "ui/res/resources.h"
#include "ui/toolkit/desk_gestures.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/styled_button.h"
#include "ui/widgets/fader.h"
#include "ui/widgets/fader_strip.h"

#include <QBoxLayout>
#include <QLabel>

#include <vector>

namespace {

constexpr unsigned DIGITAL_RIGHT = 33;
constexpr unsigned LINK_PARTNER = 2; // the send follows the right half's word
constexpr unsigned AUX_BUSES = 14;

struct Strip {
    FaderStrip* strip = nullptr;
    bool used = false;
    bool fixed = false; // the effect's main-pair strips
    ChannelRef ch{};
};

// Gives 0 when there is no store; show_strip treats mode 0 as both L and R checked.
unsigned link_mode(unsigned bus) {
    ParamStore* s = page_store();
    return s ? stereo_send_mode(*s, bus) : 0;
}

bool is_digital(const ChannelRef& ch) {
    return is_digital_input(ch.type, ch.index);
}

} // namespace

struct SendRow {
    QWidget* box = nullptr;
    ValueFocus* focus = nullptr;
    ChannelType dest_type = CH_BUS;
    unsigned dest = 0;
    std::vector<GradButton*> banks;
    RadioGroup* bank_group = nullptr;
    std::vector<Strip> strips;
    int bank = 0;
};

namespace {

bool into_bus(const SendRow* s) {
    return s->dest_type == CH_BUS;
}

// Aux buses are the buses below MAIN_LEFT_BUS; only they have a link mode and L/R buttons.
bool aux(const SendRow* s) {
    return into_bus(s) && s->dest < MAIN_LEFT_BUS;
}

// The word a strip writes.
ParamId write_id(const SendRow* s, const ChannelRef& ch) {
    // Into a bus, the strip writes its channel's send into dest. Into an effect, an input writes
    // its FX send numbered by the effect index.
    if (into_bus(s)) return send_into(ch.type, ch.index, s->dest);
    if (ch.type == CH_INPUT) return role_id(CH_INPUT, ch.index, ROLE_FX_SEND, s->dest);
    // A bus strip shows the effect's own send into that bus.
    if (ch.type == CH_BUS && (ch.index < AUX_BUSES || ch.index >= MAIN_LEFT_BUS))
        return send_into(CH_EFFECT, s->dest, ch.index);
    // Any other family, and bus indexes from AUX_BUSES up to MAIN_LEFT_BUS, have no word;
    // show_strip then disables the strip.
    return ID_UNDEF;
}

// The word a strip shows: the digital input's send into main right, or one
// linked to the right half, is input 33's; writes still go to input 32.
ParamId shown_id(const SendRow* s, const ChannelRef& ch) {
    // For a digital strip, dest MAIN_RIGHT_BUS, or an aux bus with link mode 2, shows input 33's
    // word. Link modes 1 and 3 show the strip's own word.
    if (into_bus(s) && is_digital(ch) &&
        (s->dest == MAIN_RIGHT_BUS || (aux(s) && link_mode(s->dest) == LINK_PARTNER)))
        return send_into(CH_INPUT, DIGITAL_RIGHT, s->dest);
    return write_id(s, ch);
}

// The identifier the store tells when the digital input's word changes.
ParamId told_id(const SendRow* s, const ChannelRef& ch) {
    // For a digital strip this is input 33's own write word, so a change the store reports under
    // input 33 still reaches the strip.
    if (!is_digital(ch)) return ID_UNDEF;
    const ChannelRef right{CH_INPUT, DIGITAL_RIGHT};
    return write_id(s, right);
}

// PRE lights the solo button; POS, the mute button, lights when bit 15 is clear. Link mode 0
// checks both L and R.
void show_strip(const SendRow* s, const Strip& st) {
    const ParamId id = shown_id(s, st.ch);
    const std::uint16_t w = page_get(id);
    st.strip->setEnabled(id != ID_UNDEF);
    fader_strip_set_value(st.strip, static_cast<float>(value_to_eng(KIND_SEND, w)));
    const bool pre = (w & 0x8000) != 0;
    st.strip->solo_button()->setChecked(pre);
    st.strip->mute_button()->setChecked(!pre);
    if (is_digital(st.ch) && aux(s)) {
        const unsigned mode = link_mode(s->dest);
        st.strip->left_button()->setChecked(mode == 0 || (mode & STEREO_SEND_LEFT));
        st.strip->right_button()->setChecked(mode == 0 || (mode & STEREO_SEND_RIGHT));
    }
}

// Only used strips match, so a hidden strip's events are ignored.
Strip* strip_of(SendRow* s, const FaderStrip* f) {
    for (Strip& st : s->strips)
        if (st.used && st.strip == f) return &st;
    return nullptr;
}

void write_send(SendRow* s, const Strip& st, std::uint16_t word) {
    const ParamId id = write_id(s, st.ch);
    if (id != ID_UNDEF) page_write(id, word);
}

// L and R set the link mode's two bits; neither checked is mode 3. The send
// is written again after the mode.
void write_link_mode(SendRow* s, const Strip& st) {
    const bool l = st.strip->left_button()->isChecked(), r = st.strip->right_button()->isChecked();
    const unsigned mode =
        (l || r) ? (l ? STEREO_SEND_LEFT : 0u) | (r ? STEREO_SEND_RIGHT : 0u) : STEREO_SEND_BOTH;
    const ParamId id = stereo_send_mode_id(s->dest);
    page_write(id, stereo_send_mode_word(page_get(id), s->dest, mode));
    // The send is rewritten from the word shown before the mode change, so the level and PRE/POS
    // in view carry over to the word the new mode uses.
    write_send(s, st, page_get(shown_id(s, st.ch)));
}

void strip_event(FaderStrip* f, int code, void* user) {
    auto* s = static_cast<SendRow*>(user);
    Strip* st = strip_of(s, f);
    if (!st) return;
    // Read before handling, so each case builds its new word from the shown word.
    const std::uint16_t stored = page_get(shown_id(s, st->ch));
    // Done before the switch, so any press on the strip moves the value focus to it.
    value_focus_pick(s->focus, f->name_button());
    switch (code) {
    case FADER_STRIP_NAME:
        // Into an effect, the name leads to the channel's own editor.
        if (!into_bus(s) && !st->fixed) open_editor(st->ch.type, st->ch.index);
        return;
    case FADER_STRIP_FADER:
        write_send(s, *st,
                   level_word_with(stored, eng_to_value(KIND_SEND, fader_get_value(f->fader()))));
        break;
    case FADER_STRIP_MUTE: // POS
        write_send(s, *st, static_cast<std::uint16_t>(stored & ~0x8000u));
        break;
    case FADER_STRIP_SOLO: // PRE
        write_send(s, *st, static_cast<std::uint16_t>(stored | 0x8000u));
        break;
    case FADER_STRIP_LEFT:
    case FADER_STRIP_RIGHT:
        write_link_mode(s, *st);
        break;
    default:
        return;
    }
    // The name case returned above, so only a write refreshes the strip here.
    show_strip(s, *st);
}

// A double click sets the level to the default of the strip's own write word and combines it with
// the shown word.
void fader_to_default(QWidget* fader, void* user) {
    auto* s = static_cast<SendRow*>(user);
    for (Strip& st : s->strips)
        if (st.used && st.strip->fader() == fader && write_id(s, st.ch) != ID_UNDEF) {
            const ParamId own = write_id(s, st.ch);
            write_send(s, st, level_word_with(page_get(shown_id(s, st.ch)), page_default(own)));
            show_strip(s, st);
        }
}

// A wheel turn steps the write word once per notch in the turn's direction: -3 gives three steps
// of -1.
void fader_stepped(QWidget* fader, int steps, void* user) {
    auto* s = static_cast<SendRow*>(user);
    ParamStore* store = page_store();
    for (Strip& st : s->strips) {
        if (!store || !st.used || st.strip->fader() != fader) continue;
        const ParamId id = write_id(s, st.ch);
        for (int k = 0; id != ID_UNDEF && k < std::abs(steps); ++k)
            param_step(*store, id, steps > 0 ? 1 : -1, 0);
    }
}

// Maps the clicked button back to its bank index.
void bank_chosen(RadioGroup*, QAbstractButton* b, void* user) {
    auto* s = static_cast<SendRow*>(user);
    for (std::size_t n = 0; n < s->banks.size(); ++n)
        if (s->banks[n] == b) send_row_choose_bank(s, static_cast<int>(n));
}

// Used only to label a bank STEREO in an effect row.
bool bank_holds_digital(int bank) {
    for (int e = 0; e < bank_at(bank).count; ++e)
        if (is_digital({bank_at(bank).entries[e].type, bank_at(bank).entries[e].index}))
            return true;
    return false;
}

// Into a bus: a channel with a send of its own. Into an effect: any but
// an effect channel.
bool shows(const SendRow* s, const BankEntry& e) {
    // Hidden entries and DCAs are never shown.
    if (e.hidden || e.type == CH_DCA) return false;
    return into_bus(s) ? e.type != CH_BUS : e.type != CH_EFFECT;
}

void build_picker(SendRow* s, QBoxLayout* row) {
    auto* picker = new QWidget(s->box);
    picker->setFixedWidth(124);
    auto* picker_l = new QVBoxLayout(picker);
    picker_l->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(QString::fromUtf8(i18n_text("SENDS ON FADERS")), picker);
    title->setFont(font_12());
    title->setWordWrap(true);
    white_text(title);
    picker_l->addWidget(title);
    s->bank_group = radio_group_create(nullptr, 0);
    for (int b = 0; b < BANK_COUNT; ++b) {
        const BankEntry& last = bank_at(b).entries[bank_at(b).count - 1];
        // The loop stops rather than skipping, so a button's position in banks is its bank number.
        // The first bank ending in a DCA, or in a bus for a bus row, ends the picker.
        if (last.type == CH_DCA || (into_bus(s) && last.type == CH_BUS)) break;
        GradButton* button = editor_button(picker, "", true, 14);
        const bool stereo = !into_bus(s) && bank_holds_digital(b);
        button_set_text(button, QString::fromUtf8(stereo ? i18n_text("STEREO") : bank_at(b).name));
        button->setFixedHeight(32);
        picker_l->addWidget(button);
        s->banks.push_back(button);
        QAbstractButton* const one[] = {button};
        radio_group_add(s->bank_group, one, 1);
    }
    picker_l->addStretch(1);
    radio_group_set_cb(s->bank_group, bank_chosen, s);
    row->addWidget(picker);
}

// Mute and solo become POS and PRE. L/R start hidden; show_used shows them only for the digital
// input in an aux row.
Strip make_strip(SendRow* s, QBoxLayout* row) {
    Strip st;
    st.strip = fader_strip_create(s->box);
    st.strip->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    fader_set_mode(st.strip->fader(), FADER_MODE_0DB);
    button_set_text(st.strip->mute_button(), QStringLiteral("POS"));
    button_set_text(st.strip->solo_button(), QStringLiteral("PRE"));
    for (GradButton* b : {st.strip->mute_button(), st.strip->solo_button()})
        b->setFont(font_10());
    st.strip->name_button()->setCheckable(true);
    fader_strip_set_cb(st.strip, strip_event, s);
    double_click_watch(st.strip->fader(), fader_to_default, s);
    wheel_watch(st.strip->fader(), fader_stepped, s);
    fader_strip_add_lr(st.strip, false);
    value_focus_add(s->focus, st.strip->name_button());
    row->addWidget(st.strip, 1);
    return st;
}

// A hidden strip is unbound from the focus so it cannot be edited.
void show_used(SendRow* s, Strip& st) {
    st.strip->setVisible(st.used);
    if (!st.used) {
        value_focus_bind(s->focus, st.strip->name_button(), ID_UNDEF);
        return;
    }
    fader_strip_set_name(st.strip, page_channel_name(st.ch.type, st.ch.index));
    fader_strip_add_lr(st.strip, is_digital(st.ch) && aux(s));
    value_focus_bind(s->focus, st.strip->name_button(), write_id(s, st.ch));
    show_strip(s, st);
}

} // namespace

ParamId send_into(ChannelType type, unsigned index, unsigned bus) {
    // Main buses are numbered from MAIN_LEFT_BUS: MAIN_LEFT_BUS itself is main send 0.
    if (bus >= MAIN_LEFT_BUS) return role_id(type, index, ROLE_MAIN_SEND, bus - MAIN_LEFT_BUS);
    return role_id(type, index, ROLE_AUX_SEND, bus);
}

SendRow* send_row_create(QWidget* parent, ValueFocus* focus, ChannelType dest_type) {
    auto* s = new SendRow;
    s->focus = focus;
    s->dest_type = dest_type;
    s->box = new QWidget(parent);
    // The row lives exactly as long as its widget; s must not be used after the box is destroyed.
    QObject::connect(s->box, &QObject::destroyed, [s] { delete s; });
    auto* row = new QHBoxLayout(s->box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    build_picker(s, row);
    for (int n = 0; n < bank_max_size(); ++n)
        s->strips.push_back(make_strip(s, row));
    if (!into_bus(s))
        for (unsigned bus : {MAIN_LEFT_BUS, MAIN_RIGHT_BUS}) {
            Strip st = make_strip(s, row);
            st.fixed = st.used = true;
            st.ch = {CH_BUS, static_cast<std::uint8_t>(bus)};
            s->strips.push_back(st);
        }
    return s;
}

QWidget* send_row_widget(const SendRow* s) {
    return s->box;
}

// Keeps the current bank and reassigns its channels for the new destination.
void send_row_bind(SendRow* s, unsigned dest_index) {
    s->dest = dest_index;
    send_row_choose_bank(s, s->bank);
}

void send_row_choose_bank(SendRow* s, int bank) {
    // Out-of-range banks, including those the picker never offered, are ignored.
    if (bank < 0 || bank >= static_cast<int>(s->banks.size())) return;
    s->bank = bank;
    radio_group_select(s->bank_group, s->banks[static_cast<std::size_t>(bank)]);
    // A focused strip that changes its channel no longer focuses anything.
    for (const Strip& st : s->strips)
        if (!st.fixed && value_focus_member(s->focus) == st.strip->name_button())
            value_focus_bind(s->focus, st.strip->name_button(), ID_UNDEF);
    // Shown entries fill the strips in order, stopping at the fixed strips. A bank of 8 with 2
    // hidden entries uses 6 strips and hides the rest.
    std::size_t used = 0;
    for (int e = 0; e < bank_at(bank).count; ++e) {
        const BankEntry& entry = bank_at(bank).entries[e];
        if (!shows(s, entry) || used >= s->strips.size() || s->strips[used].fixed) continue;
        s->strips[used++].ch = {entry.type, entry.index};
    }
    for (std::size_t n = 0; n < s->strips.size(); ++n) {
        Strip& st = s->strips[n];
        // The fixed strips stay in use whatever the bank.
        if (!st.fixed) st.used = n < used;
        show_used(s, st);
    }
}

bool send_row_on_param(SendRow* s, ParamId id, std::uint16_t) {
    // In a bus row, any stereo send mode word refreshes the digital strips and counts as shown
    // even when no strip matched.
    const bool modes = into_bus(s) && id >= ID_STEREO_SEND_MODES &&
                       id < ID_STEREO_SEND_MODES + STEREO_SEND_MODE_WORDS;
    bool shown = false;
    for (const Strip& st : s->strips) {
        if (!st.used) continue;
        // The digital pair's writes are told as the right half's.
        const bool mine = id == write_id(s, st.ch) || id == shown_id(s, st.ch) ||
                          (is_digital(st.ch) && (modes || id == told_id(s, st.ch)));
        // Skipping ID_UNDEF stops an undefined id from matching strips that have no word.
        if (!mine || id == ID_UNDEF) continue;
        show_strip(s, st);
        shown = true;
    }
    return shown || modes;
}

void send_row_on_name(SendRow* s, int code, const char* text) {
    for (Strip& st : s->strips)
        if (st.used && static_cast<int>(channel_code(st.ch.type, st.ch.index)) == code)
            fader_strip_set_name(
                st.strip,
                QString::fromUtf8(*text ? text : channel_default_label(st.ch.type, st.ch.index)));
}

// Only strips in use are searched; gives null when the channel is not on a strip.
FaderStrip* send_row_strip(const SendRow* s, ChannelType type, unsigned index) {
    for (const Strip& st : s->strips)
        if (st.used && st.ch.type == type && st.ch.index == index) return st.strip;
    return nullptr;
}
