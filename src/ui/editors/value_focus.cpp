/*
 * Routes one fader to whichever radio member was picked last, converting between the fader's scale
 * and the focused parameter's raw word. Each member records its button, its parameter and an
 * optional raw maximum. value_focus_pick copies the chosen member's id and max into the focus and
 * sets the fader's range or dB mode; binding or limiting the picked member runs the pick again.
 * Fader moves come in through value_focus_fader_moved, which writes with self_write raised, so
 * value_focus_follow ignores a notification arriving during that write. Other changes to the
 * focused id move the fader through show_value.
 */
#include "ui/editors/value_focus.h"

#include "core/params/param_attr.h"
#include "core/params/slot_role.h"
#include "core/params/value_kind.h"
#include "core/params/value_text.h"
#include "ui/pages/page_params.h"
#include "ui/toolkit/radio_group.h"
#include "ui/widgets/fader.h"
#include "ui/widgets/strip_value_label.h"

#include <QAbstractButton>

#include <algorithm>
#include <cmath>
#include <vector>

struct ValueFocus {
    Fader* fader = nullptr;
    StripValueLabel* label = nullptr;
    RadioGroup* group = nullptr;
    struct Member {
        QAbstractButton* button;
        ParamId id;
        int max; // raw range 0 .. max; -1: the kind's own
    };
    std::vector<Member> members;
    int max = -1; // of the focused member
    // The member last picked; null until the first pick.
    QAbstractButton* picked = nullptr;
    ParamId id = ID_UNDEF;
    // Raised only across page_write in value_focus_fader_moved, so the notification for that write
    // does not move the fader under the user's hand.
    bool self_write = false;
};

namespace {

// The fader and its label show a value of the focused parameter.
void show_value(ValueFocus* f, std::uint16_t raw) {
    const unsigned kind = param_kind(f->id);
    // With an explicit max the fader runs over raw words directly; otherwise the kind's scale
    // converts the word into a fader position.
    fader_set_value(f->fader, f->max >= 0 ? static_cast<float>(raw) : focus_fader_value(kind, raw));
    // The label is left alone while the user drags, since value_focus_fader_moved writes its text
    // itself.
    if (f->label && !f->fader->dragging())
        f->label->set_text(QString::fromUtf8(value_text(kind, raw)));
}

void picked_cb(RadioGroup*, QAbstractButton* member, void* focus) {
    value_focus_pick(static_cast<ValueFocus*>(focus), member);
}

} // namespace

// The set-up is chosen in order. The fader kind, and any kind without a usable step scale, take
// the dB level law. A kind with a value table of more than one entry uses positions 0 .. count-1.
// The rest use step units: min 0, max 100 and step 5 give the range 0 .. 20.
FocusScale focus_scale(unsigned kind) {
    if (kind == KIND_FADER) return {true, 0, 0};
    const ValueTable t = value_table(kind);
    if (t.count > 1) return {false, 0, t.count - 1};
    const ValueDesc& d = value_desc(kind);
    if (d.scale == 0 || d.step <= 0 || d.max <= d.min) return {true, 0, 0};
    return {false, d.min / d.step, d.max / d.step};
}

// Applies the same choice as focus_scale to a raw word: a level becomes fader-kind dB, a table
// kind becomes its table index, and any other kind becomes its value in step units.
float focus_fader_value(unsigned kind, std::uint16_t raw) {
    const FocusScale sc = focus_scale(kind);
    if (sc.level_law) return static_cast<float>(value_to_eng(KIND_FADER, raw));
    if (value_table(kind).count > 1)
        return static_cast<float>(value_table_index(kind, value_to_eng(kind, raw)));
    return static_cast<float>(value_units(kind, raw) / value_desc(kind).step);
}

// The reverse of focus_fader_value. The position is rounded and clamped to the scale's range
// before a table entry or unit count becomes a word, so 20.6 on a range of 0 .. 20 rounds to 21
// and is held at unit 20.
std::uint16_t focus_raw_of(unsigned kind, float fader_value, std::uint16_t stored) {
    const FocusScale sc = focus_scale(kind);
    std::uint16_t raw = 0;
    if (sc.level_law) {
        raw = eng_to_value(KIND_FADER, fader_value);
    } else {
        const int n = std::clamp(static_cast<int>(std::lround(fader_value)), sc.min, sc.max);
        const ValueTable t = value_table(kind);
        raw = t.count > 1 ? eng_to_value(kind, t.values[n])
                          : eng_to_value(kind, value_from_units(kind, n * value_desc(kind).step));
    }
    // For a level kind the new word takes the switches of the stored word.
    return value_kind_is_level(kind) ? level_word_with(stored, raw) : raw;
}

ValueFocus* value_focus_create(Fader* fader, StripValueLabel* label) {
    auto* f = new ValueFocus;
    f->fader = fader;
    f->label = label;
    f->group = radio_group_create(nullptr, 0);
    radio_group_set_cb(f->group, picked_cb, f);
    return f;
}

void value_focus_add(ValueFocus* f, QAbstractButton* member) {
    QAbstractButton* const one[] = {member};
    radio_group_add(f->group, one, 1);
    // A new member focuses nothing and uses the kind's own range until it is bound or limited.
    f->members.push_back({member, ID_UNDEF, -1});
}

void value_focus_bind(ValueFocus* f, QAbstractButton* member, ParamId id) {
    for (auto& m : f->members)
        if (m.button == member) m.id = id;
    // Rebinding the picked member picks it again, so the fader's range and value follow the new
    // parameter at once.
    if (member == f->picked) value_focus_pick(f, member);
}

void value_focus_limit(ValueFocus* f, QAbstractButton* member, int max) {
    for (auto& m : f->members)
        if (m.button == member) m.max = max;
    if (member == f->picked) value_focus_pick(f, member);
}

void value_focus_pick(ValueFocus* f, QAbstractButton* member) {
    const auto it = std::find_if(f->members.begin(), f->members.end(),
                                 [member](const auto& m) { return m.button == member; });
    // A button that was never added is ignored, and the focus stays as it was.
    if (it == f->members.end()) return;
    f->picked = member;
    f->id = it->id;
    f->max = it->max;
    // A member that is already checked, as after a click in the group, is not selected again.
    if (!member->isChecked()) radio_group_select(f->group, member);
    // An unbound member is set up as the fader kind, which takes the level law.
    const unsigned kind = f->id == ID_UNDEF ? unsigned(KIND_FADER) : unsigned(param_kind(f->id));
    const FocusScale sc = focus_scale(kind);
    // An empty range cannot be set: the fader would keep the level law and
    // write a dB figure as a raw word. It rests instead.
    f->fader->setEnabled(f->max != 0);
    // max > 0 sets the range 0 .. max, and max < 0 falls back on the kind's own scale. max == 0
    // leaves the range as it was, with the fader disabled.
    if (f->max > 0)
        fader_set_range(f->fader, 0, f->max);
    else if (f->max < 0 && sc.level_law)
        fader_set_mode(f->fader, FADER_MODE_10DB);
    else if (f->max < 0)
        fader_set_range(f->fader, sc.min, sc.max);
    // The fader shows the stored value only when a parameter is bound.
    if (f->id != ID_UNDEF) show_value(f, page_get(f->id));
}

ParamId value_focus_id(const ValueFocus* f) {
    return f->id;
}

QAbstractButton* value_focus_member(const ValueFocus* f) {
    return f->picked;
}

// When several members are bound to the same id, the first one added is returned.
QAbstractButton* value_focus_member_of(const ValueFocus* f, ParamId id) {
    if (id == ID_UNDEF) return nullptr;
    const auto it = std::find_if(f->members.begin(), f->members.end(),
                                 [id](const auto& m) { return m.id == id; });
    return it == f->members.end() ? nullptr : it->button;
}

void value_focus_fader_moved(ValueFocus* f) {
    // Nothing is written for an unbound focus or an empty range.
    if (f->id == ID_UNDEF || f->max == 0) return;
    const unsigned kind = param_kind(f->id);
    // With an explicit max the fader is read as an integer clamped to 0 .. max. Otherwise
    // focus_raw_of converts its position and keeps a level word's switches.
    const std::uint16_t raw =
        f->max > 0 ? static_cast<std::uint16_t>(std::clamp(fader_get_int(f->fader), 0, f->max))
                   : focus_raw_of(kind, fader_get_value(f->fader), page_get(f->id));
    // An unchanged word is not written again, so a fader move that lands on the same raw value
    // sends nothing.
    if (raw == page_get(f->id)) return;
    f->self_write = true;
    page_write(f->id, raw);
    f->self_write = false;
    // The label is set here because value_focus_follow skips the notification of this write.
    if (f->label) f->label->set_text(QString::fromUtf8(value_text(kind, raw)));
}

void value_focus_follow(ValueFocus* f, ParamId id, std::uint16_t value) {
    if (id != f->id || f->self_write) return;
    show_value(f, value);
}
