/*
 * Builds a channel strip as one vertical column and sends every control's action to one callback
 * with its ChannelStripCode. The constructor lays out a hidden name, MUTE, SOLO and a stretching
 * fader box. The channel_strip_add_ functions later insert ENTER, OFF and the value label at
 * places fixed relative to those parts. The column therefore reads name, ENTER, OFF, MUTE, SOLO,
 * fader, value whatever the order of calls. Drags arrive through the fader's callback, which
 * refreshes the label and reports CHANNEL_STRIP_FADER.
 */
#include "ui/widgets/channel_strip.h"

#include "ui/res/resources.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/styled_button.h"
#include "ui/widgets/fader.h"
#include "ui/widgets/strip_value_label.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>

#include <cstdarg>

namespace {
constexpr int PAD = 2, GAP = 8, BUTTON_H = 32, NAME_PAD_TOP = 8;
} // namespace

ChannelStrip::ChannelStrip(QWidget* parent) : StripFrame(parent) {
    // A strip fills the height its page gives it (a button's default policy
    // would hold it at its size hint).
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    setFont(font_16());
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(PAD, PAD, PAD, PAD);
    column_->setSpacing(GAP);

    name_ = new QLabel(this);
    name_->setAlignment(Qt::AlignCenter);
    name_->setContentsMargins(0, NAME_PAD_TOP, 0, 0);
    white_text(name_);
    name_->hide();
    column_->addWidget(name_);

    mute_ = make_button("MUTE", SCHEME_MUTE, true, CHANNEL_STRIP_MUTE);
    solo_ = make_button("SOLO", SCHEME_SOLO, true, CHANNEL_STRIP_SOLO);
    column_->addWidget(mute_);
    column_->addWidget(solo_);

    fader_box_ = new QWidget(this);
    auto* box = new QVBoxLayout(fader_box_);
    box->setContentsMargins(0, 0, 0, 0);
    // The small knob, with tick length 3 and tick gap 1. The margins set next replace the fader's
    // own 16-pixel top and bottom padding with 2, which lengthens the knob's travel.
    fader_ = fader_create_on_strip(fader_box_, {"res/common/img_slider_small.png", 3, 1});
    fader_->setContentsMargins(16, 2, 16, 2);
    fader_->setFont(font_10());
    box->addWidget(fader_);
    // Stretch 1 gives the fader box all the height that the fixed-height buttons and labels leave
    // over.
    column_->addWidget(fader_box_, 1);
    fader_->set_callback(
        [](Fader*, int event, void* strip) {
            // FADER_CLICKED, sent on every release, is not passed on, so the strip's callback
            // hears the fader only as CHANNEL_STRIP_FADER after a drag.
            if (event != FADER_VALUE_CHANGED) return;
            static_cast<ChannelStrip*>(strip)->show_fader_value();
            static_cast<ChannelStrip*>(strip)->report(CHANNEL_STRIP_FADER);
        },
        this);

    resize(sizeHint());
}

GradButton* ChannelStrip::make_button(const char* text, int scheme, bool checkable, int code) {
    auto* b = grad_button_create(this);
    b->setFont(font());
    grad_button_set_scheme(b, scheme);
    b->setCheckable(checkable);
    b->setFixedHeight(BUTTON_H);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button_set_text(b, QString::fromUtf8(text));
    QObject::connect(b, &GradButton::clicked, this, [this, code] { report(code); });
    return b;
}

void ChannelStrip::report(int code) {
    if (cb_) cb_(this, code, user_);
}

void ChannelStrip::set_side_padding(int px) {
    column_->setContentsMargins(px, PAD, px, PAD);
}

void ChannelStrip::show_fader_value() {
    const int mode = fader_get_mode(fader_);
    // The label is refreshed only for the two built-in dB laws; custom and range faders leave it
    // as it was.
    if (value_ && (mode == FADER_MODE_10DB || mode == FADER_MODE_0DB))
        value_->set_text(strip_value_text(fader_get_value(fader_)));
}

bool ChannelStrip::event(QEvent* e) {
    // The buttons and labels write in the strip's font, as pages set it.
    if (e->type() == QEvent::FontChange) {
        // make_button set each button's font explicitly, so each is given the new font here. The
        // null checks cover ENTER and OFF before they are added.
        for (GradButton* b : {enter_, off_, mute_, solo_})
            if (b) b->setFont(font());
        // The label's height was fixed from its size hint, which depends on the font, so it is
        // fixed again.
        if (value_) value_->setFixedHeight(value_->sizeHint().height());
    }
    return StripFrame::event(e);
}

void ChannelStrip::resizeEvent(QResizeEvent* e) {
    StripFrame::resizeEvent(e);
    // 90 % of the width, for example 75 pixels on the 84-pixel default strip, kept in step with
    // every resize.
    if (value_) value_->set_preferred_width(width() * 9 / 10);
}

ChannelStrip* channel_strip_create(QWidget* parent) {
    return new ChannelStrip(parent);
}

void channel_strip_set_cb(ChannelStrip* s, ChannelStripCallback cb, void* user_data) {
    s->cb_ = cb;
    s->user_ = user_data;
}

void channel_strip_set_name(ChannelStrip* s, const QString& text) {
    s->name_->setText(text);
    s->name_->setVisible(!text.isEmpty());
}

void channel_strip_set_name_fmt(ChannelStrip* s, const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    const QString text = QString::vasprintf(format, ap);
    va_end(ap);
    channel_strip_set_name(s, text);
}

GradButton* channel_strip_add_enter(ChannelStrip* s) {
    if (!s->enter_) {
        s->enter_ = s->make_button("ENTER", SCHEME_DEFAULT, false, CHANNEL_STRIP_ENTER);
        // Right after the name label, which is always at index 0. With OFF already at index 1,
        // ENTER still lands at index 1 and pushes OFF down.
        s->column_->insertWidget(s->column_->indexOf(s->name_) + 1, s->enter_);
    }
    return s->enter_;
}

GradButton* channel_strip_add_off(ChannelStrip* s) {
    if (!s->off_) {
        s->off_ = s->make_button("OFF", SCHEME_ON, true, CHANNEL_STRIP_OFF);
        // Just before MUTE, which keeps OFF below ENTER whichever of the two is added first.
        s->column_->insertWidget(s->column_->indexOf(s->mute_), s->off_);
    }
    return s->off_;
}

StripValueLabel* channel_strip_add_value_label(ChannelStrip* s) {
    if (!s->value_) {
        auto* v = s->value_ = new StripValueLabel(s);
        // Starts from the fader's current value, so the label is right before any change arrives.
        v->set_text(strip_value_text(fader_get_value(s->fader_)));
        // Asks for 90 % of the strip. A fixed width would become the
        // strip's minimum and widen it on every layout.
        v->set_preferred_width(s->width() * 9 / 10);
        v->setFixedHeight(v->sizeHint().height());
        // Right after the fader box, centred horizontally, with stretch 0 so it keeps its fixed
        // height.
        s->column_->insertWidget(s->column_->indexOf(s->fader_box_) + 1, v, 0, Qt::AlignHCenter);
    }
    return s->value_;
}

void channel_strip_set_mute(ChannelStrip* s, bool on) {
    s->mute_button()->setChecked(on);
}

void channel_strip_set_solo(ChannelStrip* s, bool on) {
    s->solo_button()->setChecked(on);
}

void channel_strip_set_value(ChannelStrip* s, float db) {
    fader_set_value(s->fader_, db);
    // The label reads what the knob shows: a value arriving during a drag
    // changes neither.
    if (s->value_ && !s->fader_->dragging()) s->value_->set_text(strip_value_text(db));
}
