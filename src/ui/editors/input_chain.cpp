/*
 * Works out, from the record routing words, whether an input channel takes its live input or plays
 * back a recorder track, and which track it feeds. redraw scans the 32 source words and the 32
 * return words for the input's one-based number. It shows the INPUT button as playback when the
 * return track's live word is 0, and binds the INPUT and record buttons in the shared value focus
 * to the matching level words. input_chain_on_param accepts any word in the five blocks and only
 * restarts a 50 ms single-shot timer, so a burst of changes redraws once. A digital input never
 * shows tracks.
 */
#include "ui/editors/input_chain.h"

#include "core/channels/channel_table.h"
#include "core/i18n/i18n.h"
#include "core/params/slot_role.h"
#include "ui/editors/value_focus.h"
#include "ui/pages/page_params.h"
#include "ui/res/resources.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/image_label.h"
#include "ui/toolkit/styled_button.h"

#include <QBoxLayout>
#include <QLabel>
#include <QTimer>

namespace {

// Five consecutive blocks of 32 words: 2533 + 32 = 2565, 2565 + 32 = 2597, and so on up to 2661.
constexpr ParamId REC_SOURCE = 2533, REC_RETURN = 2565, REC_LEVEL = 2597, PLAY_LEVEL = 2629,
                  LIVE = 2661;
constexpr int TRACKS = 32;
// Last live word, 2661 + 31 = 2692. The range 2533 to 2692 therefore covers all five blocks.
constexpr ParamId REC_WORDS_LAST = LIVE + TRACKS - 1;
constexpr int REFRESH_MS = 50;

// The first track whose routing word names the input, or -1.
int track_naming(ParamId first, unsigned input) {
    for (int k = 0; k < TRACKS; ++k)
        if (page_get(static_cast<ParamId>(first + k)) == channel_number(CH_INPUT, input) + 1)
            return k;
    return -1;
}

} // namespace

struct InputChain {
    QWidget* box = nullptr;
    QLabel* source_label = nullptr;
    GradButton* input = nullptr;  // the input, or the track played back
    GradButton* record = nullptr; // the track fed
    GradButton* gain = nullptr;
    QTimer* refresh = nullptr;
    ValueFocus* focus = nullptr;
    unsigned index = 0;
    // Both are recomputed by each redraw; -1 when no track names the input or it is digital.
    int fed = -1, returned = -1; // tracks, -1 none
};

namespace {

// Playback needs a return track whose live word is 0; a live word of 1 means the channel takes its
// live input.
bool playing_back(const InputChain* c) {
    return c->returned >= 0 && page_get(static_cast<ParamId>(LIVE + c->returned)) == 0;
}

// Reads everything from the store rather than from the word that changed. A digital input skips
// both searches, so it shows INPUT and hides the record button.
void redraw(InputChain* c) {
    const bool digital = is_digital_input(CH_INPUT, c->index);
    c->fed = digital ? -1 : track_naming(REC_SOURCE, c->index);
    c->returned = digital ? -1 : track_naming(REC_RETURN, c->index);
    const bool playing = playing_back(c);
    if (playing) {
        const auto level = static_cast<ParamId>(PLAY_LEVEL + c->returned);
        button_set_text(c->input, QStringLiteral("REC%1\nPLAY").arg(c->returned + 1));
        button_set_progress(c->input, page_get(level));
        value_focus_bind(c->focus, c->input, level);
        c->source_label->setText(QStringLiteral("REC%1").arg(c->returned + 1));
    } else {
        button_set_text(c->input, QString::fromUtf8(i18n_text("INPUT")));
        button_set_progress(c->input, -1);
        // Unbinding with ID_UNDEF keeps encoders on this button from stepping a level that no
        // longer applies.
        value_focus_bind(c->focus, c->input, ID_UNDEF);
        const QString where = digital ? QString::fromUtf8(i18n_text("DIGI"))
                                      : QString::number(channel_number(CH_INPUT, c->index) + 1);
        c->source_label->setText(QStringLiteral("MIC/LINE %1").arg(where));
    }
    c->record->setVisible(c->fed >= 0);
    if (c->fed >= 0) {
        const auto level = static_cast<ParamId>(REC_LEVEL + c->fed);
        button_set_text(c->record,
                        QStringLiteral("REC%1\nIN %2%").arg(c->fed + 1).arg(page_get(level)));
        button_set_progress(c->record, page_get(level));
        value_focus_bind(c->focus, c->record, level);
    } else {
        value_focus_bind(c->focus, c->record, ID_UNDEF);
    }
}

GradButton* block(QWidget* parent) {
    auto* b = grad_button_create(parent);
    b->setCheckable(true);
    b->setFont(font_14());
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return b;
}

} // namespace

// Both buttons join the shared focus here but get a parameter only when redraw binds one.
InputChain* input_chain_create(QWidget* parent, ValueFocus* focus) {
    auto* c = new InputChain;
    c->focus = focus;
    c->box = new QWidget(parent);
    QObject::connect(c->box, &QObject::destroyed, [c] { delete c; });
    auto* column = new QVBoxLayout(c->box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    c->source_label = new QLabel(c->box);
    c->source_label->setFont(font_14());
    white_text(c->source_label);
    column->addWidget(c->source_label);
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    c->input = block(c->box);
    c->record = block(c->box);
    auto* arrow = new ImageLabel(c->box);
    arrow->set_image("res/common/img_arrow_right.png", ui_color::WHITE);
    arrow->setFixedWidth(32);
    c->gain = block(c->box);
    c->gain->setCheckable(false);
    button_set_text(c->gain, QString::fromUtf8(i18n_text("GAIN")));
    // Wide blocks take twice the room of narrow ones.
    row->addWidget(c->input, 2);
    row->addWidget(c->record, 2);
    row->addWidget(arrow, 0);
    row->addWidget(c->gain, 1);
    column->addLayout(row, 1);
    value_focus_add(focus, c->input);
    value_focus_add(focus, c->record);
    // Tapping the source switches its track between recording and playback.
    QObject::connect(c->input, &QAbstractButton::clicked, [c] {
        // Without a return track a tap changes nothing; the display follows after the live word
        // arrives and the timer fires.
        if (c->returned >= 0) page_toggle(static_cast<ParamId>(LIVE + c->returned));
    });
    // Single-shot: each start restarts the 50 ms wait, so redraw runs 50 ms after the last
    // accepted word.
    c->refresh = new QTimer(c->box);
    c->refresh->setSingleShot(true);
    c->refresh->setInterval(REFRESH_MS);
    QObject::connect(c->refresh, &QTimer::timeout, [c] { redraw(c); });
    return c;
}

QWidget* input_chain_widget(const InputChain* c) {
    return c->box;
}

// Binding redraws at once instead of waiting for the timer.
void input_chain_bind(InputChain* c, unsigned input) {
    c->index = input;
    redraw(c);
}

// Claims every word in the five blocks so the caller stops dispatching it; the value itself is not
// used.
bool input_chain_on_param(InputChain* c, ParamId id) {
    if (id < REC_SOURCE || id > REC_WORDS_LAST) return false;
    c->refresh->start();
    return true;
}
