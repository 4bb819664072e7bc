/*
 * One BusSends holds a strip for each slot of the largest bank and the bus being edited. Choosing
 * a bank binds the used strips to that bank's channels and hides the rest. Each strip reads its
 * word through shown_id and writes through send_into, so the digital pair can show input 33's word
 * while writing input 32's. Strip events, double clicks and wheel steps on a fader all come back
 * through the BusSends pointer passed as user data. bus_sends_on_param redraws only the strips
 * that a written word concerns. The BusSends is deleted together with its box.
 */
#include "ui/editors/bus_sends.h"

#include "core/channels/channel_table.h"
#include "core/i18n/i18n.h"
#include "core/params/param_attr.h"
#include "core/params/slot_role.h"
#include "core/params/value_kind.h"
#include "ui/editors/editor_shell.h"
#include "ui/editors/value_focus.h"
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

// The right half of the digital input pair, whose word the digital strip shows in the cases
// shown_id picks.
constexpr unsigned DIGITAL_RIGHT = 33;
constexpr unsigned LINK_PARTNER = 2; // the send follows the right half's word
// The mode written when the user leaves both L and R unchecked.
constexpr unsigned LINK_NONE_CHECKED = 3;

struct Strip {
    // Strips that are not used stay hidden and keep the channel of an earlier bank, so every
    // lookup checks used first.
    FaderStrip* strip = nullptr;
    bool used = false;
    ChannelRef ch{};
};

// Eight buses share one mode word, two bits each. Bus 10 uses word ID_STEREO_SEND_MODES + 1, bits
// 4 and 5.
ParamId link_mode_id(unsigned bus) {
    return static_cast<ParamId>(ID_STEREO_SEND_MODES + bus / 8);
}
unsigned link_mode(unsigned bus) {
    return (page_get(link_mode_id(bus)) >> (2 * (bus % 8))) & 3u;
}

bool is_digital(const ChannelRef& ch) {
    return is_digital_input(ch.type, ch.index);
}

} // namespace

struct BusSends {
    QWidget* box = nullptr;
    ValueFocus* focus = nullptr;
    // Button n stands for bank n; this is the index bus_sends_choose_bank takes.
    std::vector<GradButton*> banks;
    RadioGroup* bank_group = nullptr;
    std::vector<Strip> strips;
    // Stays 0 until bus_sends_bind sets the bus.
    unsigned bus = 0;
    // Remembered so that binding another bus refills the same bank.
    int bank = 0;
};

namespace {

// Buses below MAIN_LEFT_BUS are the AUX buses; send_into maps the ones from MAIN_LEFT_BUS upwards
// onto the main sends.
bool aux(const BusSends* s) {
    return s->bus < MAIN_LEFT_BUS;
}

// The word a strip shows: the digital input's send into main right, or one
// linked to the right half, is input 33's; writes still go to input 32.
ParamId shown_id(const BusSends* s, const ChannelRef& ch) {
    if (is_digital(ch) &&
        (s->bus == MAIN_RIGHT_BUS || (aux(s) && link_mode(s->bus) == LINK_PARTNER)))
        return send_into(CH_INPUT, DIGITAL_RIGHT, s->bus);
    return send_into(ch.type, ch.index, s->bus);
}

void show_strip(const BusSends* s, const Strip& st) {
    // Bit 15 of the word selects PRE (set) or POS (clear); the level is read through value_to_eng.
    const std::uint16_t w = page_get(shown_id(s, st.ch));
    fader_strip_set_value(st.strip, static_cast<float>(value_to_eng(KIND_SEND, w)));
    const bool pre = (w & 0x8000) != 0;
    st.strip->solo_button()->setChecked(pre);
    st.strip->mute_button()->setChecked(!pre);
    if (is_digital(st.ch) && aux(s)) {
        // Traced: mode 1 checks only L, mode 2 only R, and modes 0 and 3 check both.
        const unsigned mode = link_mode(s->bus);
        st.strip->left_button()->setChecked(mode == 0 || (mode & 1u));
        st.strip->right_button()->setChecked(mode == 0 || (mode & 2u));
    }
}

Strip* strip_of(BusSends* s, const FaderStrip* f) {
    // Only used strips match, so events from hidden strips are dropped.
    for (Strip& st : s->strips)
        if (st.used && st.strip == f) return &st;
    return nullptr;
}

void write_send(BusSends* s, const Strip& st, std::uint16_t word) {
    // Writes always go to the channel's own word, never to the shown one.
    page_write(send_into(st.ch.type, st.ch.index, s->bus), word);
}

// L and R set the link mode's two bits; neither checked is mode 3. The send
// is written again after the mode.
void write_link_mode(BusSends* s, const Strip& st) {
    const bool l = st.strip->left_button()->isChecked(), r = st.strip->right_button()->isChecked();
    // Example on bus 10 with only L checked: mode 1, and bits 4 and 5 of the word become 01 while
    // the other buses' bits are kept.
    const unsigned mode = (l || r) ? (l ? 1u : 0u) | (r ? 2u : 0u) : LINK_NONE_CHECKED;
    const ParamId id = link_mode_id(s->bus);
    const unsigned shift = 2 * (s->bus % 8);
    page_write(id, static_cast<std::uint16_t>((page_get(id) & ~(3u << shift)) | (mode << shift)));
    // shown_id is evaluated after the new mode is stored. A switch to the partner mode therefore
    // copies input 33's word into input 32's.
    write_send(s, st, page_get(shown_id(s, st.ch)));
}

void strip_event(FaderStrip* f, int code, void* user) {
    auto* s = static_cast<BusSends*>(user);
    Strip* st = strip_of(s, f);
    if (!st) return;
    // Every case starts from the shown word, so a change to the level or to PRE/POS keeps the
    // other half of what is on screen.
    const std::uint16_t stored = page_get(shown_id(s, st->ch));
    switch (code) {
    case FADER_STRIP_NAME:
    case FADER_STRIP_FADER_CLICKED:
        value_focus_pick(s->focus, f->name_button());
        // Picking the focus changes no value, so nothing is redrawn.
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
    // The strip is redrawn from the store, so its buttons show what was written, not just what was
    // clicked.
    show_strip(s, *st);
}

void fader_to_default(QWidget* fader, void* user) {
    auto* s = static_cast<BusSends*>(user);
    for (Strip& st : s->strips)
        if (st.used && st.strip->fader() == fader) {
            const ParamId own = send_into(st.ch.type, st.ch.index, s->bus);
            // The default comes from the channel's own word and is merged into the shown word.
            write_send(s, st, level_word_with(page_get(shown_id(s, st.ch)), page_default(own)));
            show_strip(s, st);
        }
}

void fader_stepped(QWidget* fader, int steps, void* user) {
    auto* s = static_cast<BusSends*>(user);
    ParamStore* store = page_store();
    // Without a store, steps are ignored. Each step is a separate param_step of +1 or -1 on the
    // own word (-3 gives three steps of -1). Nothing is redrawn here.
    for (Strip& st : s->strips)
        if (store && st.used && st.strip->fader() == fader)
            for (int k = 0; k < std::abs(steps); ++k)
                param_step(*store, send_into(st.ch.type, st.ch.index, s->bus), steps > 0 ? 1 : -1,
                           0);
}

void bank_chosen(RadioGroup*, QAbstractButton* b, void* user) {
    auto* s = static_cast<BusSends*>(user);
    for (std::size_t n = 0; n < s->banks.size(); ++n)
        if (s->banks[n] == b) bus_sends_choose_bank(s, static_cast<int>(n));
}

} // namespace

ParamId send_into(ChannelType type, unsigned index, unsigned bus) {
    // The main buses are counted from MAIN_LEFT_BUS: that bus gets main send slot 0, the next one
    // slot 1.
    if (bus >= MAIN_LEFT_BUS) return role_id(type, index, ROLE_MAIN_SEND, bus - MAIN_LEFT_BUS);
    return role_id(type, index, ROLE_AUX_SEND, bus);
}

BusSends* bus_sends_create(QWidget* parent, ValueFocus* focus) {
    auto* s = new BusSends;
    s->focus = focus;
    s->box = new QWidget(parent);
    // The BusSends lives exactly as long as its box.
    QObject::connect(s->box, &QObject::destroyed, [s] { delete s; });
    auto* row = new QHBoxLayout(s->box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    auto* picker = new QWidget(s->box);
    picker->setFixedWidth(124);
    auto* picker_l = new QVBoxLayout(picker);
    picker_l->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(QString::fromUtf8(i18n_text("SENDS ON FADERS")), picker);
    title->setFont(font_12());
    title->setWordWrap(true);
    white_text(title);
    picker_l->addWidget(title);
    // The banks of channels: up to the first that ends in a bus or a DCA.
    for (int b = 0; b < BANK_COUNT; ++b) {
        // Reads a bank's last entry, so every bank in this scan has at least one entry. The break
        // means that no bank after the first one ending in a bus or a DCA is offered.
        const BankEntry& last = bank_at(b).entries[bank_at(b).count - 1];
        if (last.type == CH_BUS || last.type == CH_DCA) break;
        GradButton* button = editor_button(picker, "", true, 14);
        button_set_text(button, QString::fromUtf8(bank_at(b).name));
        button->setFixedHeight(32);
        picker_l->addWidget(button);
        s->banks.push_back(button);
    }
    picker_l->addStretch(1);
    // Created empty, then filled with one button per offered bank.
    s->bank_group = radio_group_create(nullptr, 0);
    for (QAbstractButton* b : s->banks)
        radio_group_add(s->bank_group, &b, 1);
    radio_group_set_cb(s->bank_group, bank_chosen, s);
    row->addWidget(picker);
    // Enough strips for the largest bank; each bank shows a prefix of them.
    for (int n = 0; n < bank_max_size(); ++n) {
        Strip st;
        st.strip = fader_strip_create(s->box);
        // With the width ignored and a stretch of 1 each, the visible strips share the row
        // equally.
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
        // L and R start off; bus_sends_choose_bank gives them only to the digital strip on an AUX
        // bus.
        fader_strip_add_lr(st.strip, false);
        value_focus_add(focus, st.strip->name_button());
        row->addWidget(st.strip, 1);
        s->strips.push_back(st);
    }
    return s;
}

QWidget* bus_sends_widget(const BusSends* s) {
    return s->box;
}

void bus_sends_bind(BusSends* s, unsigned bus) {
    s->bus = bus;
    // Refills the strips so that every shown value and focus binding belongs to the new bus.
    bus_sends_choose_bank(s, s->bank);
}

void bus_sends_choose_bank(BusSends* s, int bank) {
    // Out of range, including any index when no bank is offered, changes nothing.
    if (bank < 0 || bank >= static_cast<int>(s->banks.size())) return;
    s->bank = bank;
    radio_group_select(s->bank_group, s->banks[static_cast<std::size_t>(bank)]);
    int used = 0;
    for (int e = 0; e < bank_at(bank).count; ++e) {
        const BankEntry& entry = bank_at(bank).entries[e];
        // Hidden entries, buses and DCAs take no strip; the channels that remain fill the strips
        // from the first one on.
        if (entry.hidden || entry.type == CH_BUS || entry.type == CH_DCA) continue;
        Strip& st = s->strips[static_cast<std::size_t>(used++)];
        st.ch = {entry.type, entry.index};
    }
    for (std::size_t n = 0; n < s->strips.size(); ++n) {
        Strip& st = s->strips[n];
        st.used = static_cast<int>(n) < used;
        st.strip->setVisible(st.used);
        if (!st.used) {
            // Hidden strips are unbound from the focus, so it cannot act on a channel of an
            // earlier bank.
            value_focus_bind(s->focus, st.strip->name_button(), ID_UNDEF);
            continue;
        }
        fader_strip_set_name(st.strip, page_channel_name(st.ch.type, st.ch.index));
        fader_strip_add_lr(st.strip, is_digital(st.ch) && aux(s));
        value_focus_bind(s->focus, st.strip->name_button(),
                         send_into(st.ch.type, st.ch.index, s->bus));
        show_strip(s, st);
    }
}

int bus_sends_bank_count(const BusSends* s) {
    return static_cast<int>(s->banks.size());
}

bool bus_sends_on_param(BusSends* s, ParamId id, std::uint16_t) {
    // The five words from ID_STEREO_SEND_MODES hold the link modes.
    const bool modes = id >= ID_STEREO_SEND_MODES && id <= ID_STEREO_SEND_MODES + 4;
    bool shown = false;
    for (const Strip& st : s->strips) {
        if (!st.used) continue;
        const bool digital = is_digital(st.ch);
        // The digital pair's writes are told as the right half's.
        const bool mine = id == send_into(st.ch.type, st.ch.index, s->bus) ||
                          (digital && (modes || id == send_into(CH_INPUT, DIGITAL_RIGHT, s->bus)));
        if (!mine) continue;
        show_strip(s, st);
        shown = true;
    }
    // A mode word counts as handled even when no digital strip is shown. The value argument is
    // unused because show_strip reads the store.
    return shown || modes;
}

void bus_sends_on_name(BusSends* s, int code, const char* text) {
    for (Strip& st : s->strips)
        if (st.used && static_cast<int>(channel_code(st.ch.type, st.ch.index)) == code)
            fader_strip_set_name(
                st.strip,
                QString::fromUtf8(*text ? text : channel_default_label(st.ch.type, st.ch.index)));
}

FaderStrip* bus_sends_strip(const BusSends* s, ChannelType type, unsigned index) {
    for (const Strip& st : s->strips)
        if (st.used && st.ch.type == type && st.ch.index == index) return st.strip;
    return nullptr;
}
