/*
 * Builds and drives the FADER view: eight strips in one row, each wired to callbacks that get the
 * DcaFaders record as user data. A callback finds its DCA by matching the widget it received
 * against the strips and their faders. It then writes the store through the page functions and
 * calls dca_faders_show for that DCA, so the strip is drawn from what the store now holds rather
 * than from the gesture. The record is deleted when its box widget is destroyed.
 */
#include "ui/editors/dca_faders.h"

#include "core/channels/channel_table.h"
#include "core/i18n/i18n.h"
#include "core/params/slot_role.h"
#include "core/params/value_kind.h"
#include "core/params/value_step.h"
#include "ui/pages/page_params.h"
#include "ui/res/resources.h"
#include "ui/toolkit/desk_gestures.h"
#include "ui/toolkit/styled_button.h"
#include "ui/widgets/channel_strip.h"
#include "ui/widgets/fader.h"

#include <QBoxLayout>

#include <array>
#include <cstdlib>

namespace {
constexpr int OFF_H = 48, SIDE_PAD = 8, TICK = 8, ROW_GAP = 4;
// The stretch factors are 1, 8 and 1, so spare width splits 8 to 1 to 1; at 1000 pixels that is
// roughly 100, 800 and 100.
constexpr int ROW_SHARE = 8, MARGIN_SHARE = 1; // the row takes 80 percent of the width
} // namespace

// The box is the parent of every strip; each strip is indexed by its DCA number.
struct DcaFaders {
    QWidget* box = nullptr;
    std::array<ChannelStrip*, DCA_COUNT> strips{};
};

namespace {

// Accepts either a strip (from the strip and wheel callbacks) or its fader (from the double
// click). It returns DCA_COUNT when nothing matches, which every caller treats as "ignore".
unsigned dca_of(const DcaFaders* f, const QWidget* strip_or_fader) {
    for (unsigned d = 0; d < DCA_COUNT; ++d)
        if (f->strips[d] == strip_or_fader || f->strips[d]->fader() == strip_or_fader) return d;
    return DCA_COUNT;
}

void strip_event(ChannelStrip* strip, int code, void* user) {
    auto* f = static_cast<DcaFaders*>(user);
    const unsigned d = dca_of(f, strip);
    if (d >= DCA_COUNT) return;
    const ParamId level = role_id(CH_DCA, d, ROLE_LEVEL);
    // Only the OFF button and the fader lead to a write; any other code returns before the redraw.
    switch (code) {
    case CHANNEL_STRIP_OFF:
        page_toggle(role_id(CH_DCA, d, ROLE_DCA_ON));
        break;
    case CHANNEL_STRIP_FADER:
        // The fader's value is turned into a store word by page_level_word before the write.
        page_write(level, page_level_word(level, fader_get_value(strip->fader())));
        break;
    default:
        return;
    }
    dca_faders_show(f, d);
}

// One notch, one step of the fader's scale.
void wheel(QWidget* strip, int steps, void* user) {
    auto* f = static_cast<DcaFaders*>(user);
    const unsigned d = dca_of(f, strip);
    ParamStore* s = page_store();
    if (d >= DCA_COUNT || !s) return;
    // A signed count of notches becomes that many single steps. For example, steps = -3 makes
    // three param_step calls with -1. Zero steps writes nothing but still redraws.
    for (int k = 0; k < std::abs(steps); ++k)
        param_step(*s, role_id(CH_DCA, d, ROLE_LEVEL), steps > 0 ? 1 : -1, STEP_LEVEL);
    dca_faders_show(f, d);
}

void to_zero_db(QWidget* fader, void* user) {
    auto* f = static_cast<DcaFaders*>(user);
    const unsigned d = dca_of(f, fader);
    if (d >= DCA_COUNT) return;
    const ParamId level = role_id(CH_DCA, d, ROLE_LEVEL);
    // level_word_with starts from the word now in the store and puts the 0 dB level into it.
    page_write(level, level_word_with(page_get(level), LEVEL_0DB));
    dca_faders_show(f, d);
}

ChannelStrip* make_strip(QWidget* parent, unsigned d, DcaFaders* f) {
    ChannelStrip* s = channel_strip_create(parent);
    s->setFont(font_20());
    s->set_side_padding(SIDE_PAD);
    channel_strip_set_name(s, QString::fromUtf8(channel_default_label(CH_DCA, d)));
    GradButton* off = channel_strip_add_off(s);
    off->setFixedHeight(OFF_H);
    // The switch reads OFF until dca_faders_show draws the stored state.
    dca_switch_show(off, false);
    channel_strip_add_value_label(s);
    // A DCA strip has no mute or solo, so both buttons are hidden.
    s->mute_button()->hide();
    s->solo_button()->hide();
    Fader* fader = s->fader();
    fader->setFont(font_16());
    fader_set_knob_image(fader, "res/common/img_slider_normal.png");
    FaderLook look = fader->look();
    look.tick_len = TICK;
    look.tick_gap = TICK;
    look.label_gap = TICK;
    fader->set_look(look);
    channel_strip_set_cb(s, strip_event, f);
    wheel_watch(s, wheel, f);
    double_click_watch(fader, to_zero_db, f);
    return s;
}

} // namespace

DcaFaders* dca_faders_create(QWidget* parent) {
    auto* f = new DcaFaders;
    f->box = new QWidget(parent);
    // Ties the record's lifetime to the box, so the caller never deletes a DcaFaders itself.
    QObject::connect(f->box, &QObject::destroyed, [f] { delete f; });
    auto* outer = new QHBoxLayout(f->box);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setSpacing(ROW_GAP);
    for (unsigned d = 0; d < DCA_COUNT; ++d) {
        f->strips[d] = make_strip(f->box, d, f);
        row->addWidget(f->strips[d], 1);
    }
    outer->addStretch(MARGIN_SHARE);
    outer->addLayout(row, ROW_SHARE);
    outer->addStretch(MARGIN_SHARE);
    return f;
}

QWidget* dca_faders_widget(const DcaFaders* f) {
    return f->box;
}

ChannelStrip* dca_faders_strip(const DcaFaders* f, unsigned dca) {
    return dca < DCA_COUNT ? f->strips[dca] : nullptr;
}

void dca_faders_show(DcaFaders* f, unsigned dca) {
    if (dca >= DCA_COUNT) return;
    ChannelStrip* s = f->strips[dca];
    // The stored word goes through the fader kind's conversion to an engineering value before it
    // reaches the strip.
    channel_strip_set_value(s, static_cast<float>(value_to_eng(
                                   KIND_FADER, page_get(role_id(CH_DCA, dca, ROLE_LEVEL)))));
    dca_switch_show(s->off_button(), page_get(role_id(CH_DCA, dca, ROLE_DCA_ON)) != 0);
}

void dca_faders_name(DcaFaders* f, unsigned dca, const QString& name) {
    if (dca < DCA_COUNT) channel_strip_set_name(f->strips[dca], name);
}

void dca_switch_show(GradButton* b, bool on) {
    b->setChecked(on);
    // The label comes from i18n_text, so it follows the current language.
    button_set_text(b, QString::fromUtf8(i18n_text(on ? "ON" : "OFF")));
}
