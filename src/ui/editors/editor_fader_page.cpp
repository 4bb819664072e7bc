/*
 * Builds the FADER page as a row of fader strips, one for each position a bank can hold, and binds
 * them to the visible channels of the bank that holds the edited channel. A strip's moves reach
 * strip_event, which writes the channel's level, on switch or solo through the page functions and
 * then redraws the strip from the store. on_param and on_name redraw strips after changes made
 * elsewhere. Each Slot's used flag is set by bind and checked by every handler, so strips act only
 * after bind has run.
 */
#include "ui/editors/editor_fader_page.h"

#include "core/channels/channel_table.h"
#include "core/params/param_attr.h"
#include "core/params/slot_role.h"
#include "core/params/value_kind.h"
#include "ui/pages/page_params.h"
#include "ui/toolkit/desk_gestures.h"
#include "ui/toolkit/styled_button.h"
#include "ui/widgets/fader.h"
#include "ui/widgets/fader_strip.h"

#include <QBoxLayout>

#include <vector>

namespace {

// Fewer strips than this leave room on the right.
constexpr int FULL_ROW = 8;

// One strip and the channel it shows; used is false for strips past the bank's visible channels,
// which are hidden and ignored by every handler.
struct Slot {
    FaderStrip* strip = nullptr;
    bool used = false;
    ChannelRef ch{};
};

} // namespace

struct EditorFaderPage {
    QWidget* box = nullptr;
    QHBoxLayout* row = nullptr;
    std::vector<Slot> strips_;
    QWidget* spacer = nullptr;
};

namespace {

Slot* slot_of(EditorFaderPage* p, const FaderStrip* strip) {
    for (Slot& s : p->strips_)
        if (s.strip == strip && s.used) return &s;
    return nullptr;
}

void show_slot(const Slot& s) {
    fader_strip_set_value(s.strip,
                          static_cast<float>(value_to_eng(
                              KIND_FADER, page_get(role_id(s.ch.type, s.ch.index, ROLE_LEVEL)))));
    // The ON word is the channel's on switch, so a zero word lights the mute button.
    fader_strip_set_mute(s.strip, page_get(role_id(s.ch.type, s.ch.index, ROLE_ON)) == 0);
    fader_strip_set_solo(s.strip,
                         solo_word_on(page_get(role_id(s.ch.type, s.ch.index, ROLE_SOLO))));
}

void strip_event(FaderStrip* strip, int code, void* user) {
    Slot* s = slot_of(static_cast<EditorFaderPage*>(user), strip);
    if (!s) return;
    const ParamId level = role_id(s->ch.type, s->ch.index, ROLE_LEVEL);
    switch (code) {
    case FADER_STRIP_FADER:
        page_write(level, page_level_word(level, fader_get_value(strip->fader())));
        break;
    case FADER_STRIP_MUTE:
        page_toggle(role_id(s->ch.type, s->ch.index, ROLE_ON));
        break;
    case FADER_STRIP_SOLO:
        page_write_solo(s->ch.type, s->ch.index, strip->solo_button()->isChecked());
        break;
    default:
        // Other codes return without a redraw.
        return;
    }
    // The redraw reads the store back, so the strip shows the stored words rather than the
    // widget's own state.
    show_slot(*s);
}

// A double-click on a fader gives the channel's level word its default level and redraws; the loop
// goes on past the first match.
void back_to_default(QWidget* fader, void* user) {
    auto* p = static_cast<EditorFaderPage*>(user);
    for (Slot& s : p->strips_)
        if (s.used && s.strip->fader() == fader) {
            const ParamId level = role_id(s.ch.type, s.ch.index, ROLE_LEVEL);
            page_write(level, level_word_with(page_get(level), page_default(level)));
            show_slot(s);
        }
}

} // namespace

EditorFaderPage* editor_fader_page_create(QWidget* parent) {
    auto* p = new EditorFaderPage;
    p->box = new QWidget(parent);
    // The page struct lives as long as its box and is deleted when the box is destroyed, so p must
    // not be used after that.
    QObject::connect(p->box, &QObject::destroyed, [p] { delete p; });
    p->row = new QHBoxLayout(p->box);
    p->row->setContentsMargins(0, 0, 0, 0);
    p->row->setSpacing(4);
    // Every strip is made up front and named CH1, CH2 and so on, until bind renames the ones in
    // use.
    for (int n = 0; n < bank_max_size(); ++n) {
        Slot s;
        s.strip = fader_strip_create(p->box);
        fader_strip_set_name(s.strip, QStringLiteral("CH%1").arg(n + 1));
        fader_strip_set_cb(s.strip, strip_event, p);
        double_click_watch(s.strip->fader(), back_to_default, p);
        p->row->addWidget(s.strip, 1);
        p->strips_.push_back(s);
    }
    p->spacer = new QWidget(p->box);
    p->row->addWidget(p->spacer, 0);
    return p;
}

QWidget* editor_fader_page_widget(const EditorFaderPage* p) {
    return p->box;
}

void editor_fader_page_bind(EditorFaderPage* p, ChannelType type, unsigned index) {
    int bank = 0, position = 0;
    // When the channel is in no bank, used stays 0 and every strip is hidden below.
    const bool located = bank_locate(channel_code(type, index), &bank, &position);
    int used = 0;
    if (located)
        for (int e = 0; e < bank_at(bank).count; ++e) {
            const BankEntry& entry = bank_at(bank).entries[e];
            if (entry.hidden) continue;
            // Visible entries fill the strips in bank order, so strip n shows the n-th unhidden
            // entry, not entry n.
            Slot& s = p->strips_[static_cast<std::size_t>(used++)];
            s.used = true;
            s.ch = {entry.type, entry.index};
            fader_strip_set_name(s.strip, page_channel_name(entry.type, entry.index));
        }
    for (std::size_t n = 0; n < p->strips_.size(); ++n) {
        Slot& s = p->strips_[n];
        // Strips past used are cleared and hidden, so a smaller bank leaves no stale channel
        // behind.
        s.used = static_cast<int>(n) < used;
        s.strip->setVisible(s.used);
        if (s.used) show_slot(s);
    }
    p->spacer->setVisible(used < FULL_ROW);
    // Example: a bank with 5 visible channels gives 5 strips of stretch 1 and a spacer of stretch
    // 3, so each strip keeps an eighth of the row, as in a full row; from 8 strips up the spacer
    // is hidden.
    p->row->setStretchFactor(p->spacer, used < FULL_ROW ? FULL_ROW - used : 0);
}

bool editor_fader_page_on_param(EditorFaderPage* p, ParamId id, std::uint16_t) {
    const ParamAttr a = param_attr(id);
    SlotRole role;
    unsigned k = 0;
    if (!role_of_slot(a.channel_type, a.slot, &role, &k)) return false;
    // Only level, on and solo words change a strip; the value argument goes unused because
    // show_slot rereads the store.
    if (role != ROLE_LEVEL && role != ROLE_ON && role != ROLE_SOLO) return false;
    for (Slot& s : p->strips_)
        if (s.used && s.ch.type == a.channel_type && s.ch.index == a.channel_index) {
            show_slot(s);
            return true;
        }
    return false;
}

// code is compared with channel_code of each shown channel; an empty text puts back the channel's
// default label.
void editor_fader_page_on_name(EditorFaderPage* p, int code, const char* text) {
    for (Slot& s : p->strips_)
        if (s.used && static_cast<int>(channel_code(s.ch.type, s.ch.index)) == code)
            fader_strip_set_name(
                s.strip,
                QString::fromUtf8(*text ? text : channel_default_label(s.ch.type, s.ch.index)));
}

FaderStrip* editor_fader_page_strip(const EditorFaderPage* p, ChannelType type, unsigned index) {
    for (const Slot& s : p->strips_)
        if (s.used && s.ch.type == type && s.ch.index == index) return s.strip;
    return nullptr;
}
