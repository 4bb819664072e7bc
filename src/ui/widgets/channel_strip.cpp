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
    fader_ = fader_create_on_strip(fader_box_, {"res/common/img_slider_small.png", 3, 1});
    fader_->setContentsMargins(16, 2, 16, 2);
    fader_->setFont(font_10());
    box->addWidget(fader_);
    column_->addWidget(fader_box_, 1);
    fader_->set_callback(
        [](Fader*, int event, void* strip) {
            if (event != FADER_VALUE_CHANGED) return;
            static_cast<ChannelStrip*>(strip)->show_fader_value();
            static_cast<ChannelStrip*>(strip)->report(CHANNEL_STRIP_FADER);
        },
        this);

    resize(sizeHint());
}

GradButton* ChannelStrip::make_button(const char* text, int scheme, bool checkable, int code) {
    auto* b = new GradButton(this);
    b->setFont(font());
    b->set_scheme(scheme);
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

void ChannelStrip::set_callback(ChannelStripCallback cb, void* user_data) {
    cb_ = cb;
    user_ = user_data;
}

void ChannelStrip::set_name(const QString& text) {
    name_->setText(text);
    name_->setVisible(!text.isEmpty());
}

GradButton* ChannelStrip::add_enter() {
    if (!enter_) {
        enter_ = make_button("ENTER", SCHEME_DEFAULT, false, CHANNEL_STRIP_ENTER);
        column_->insertWidget(column_->indexOf(name_) + 1, enter_);
    }
    return enter_;
}

GradButton* ChannelStrip::add_off() {
    if (!off_) {
        off_ = make_button("OFF", SCHEME_ON, true, CHANNEL_STRIP_OFF);
        column_->insertWidget(column_->indexOf(mute_), off_);
    }
    return off_;
}

StripValueLabel* ChannelStrip::add_value_label() {
    if (!value_) {
        value_ = new StripValueLabel(this);
        value_->set_text(strip_value_text(fader_get_value(fader_)));
        // Asks for 90 % of the strip. A fixed width would become the
        // strip's minimum and widen it on every layout.
        value_->set_preferred_width(width() * 9 / 10);
        value_->setFixedHeight(value_->sizeHint().height());
        column_->insertWidget(column_->indexOf(fader_box_) + 1, value_, 0, Qt::AlignHCenter);
    }
    return value_;
}

void ChannelStrip::set_side_padding(int px) {
    column_->setContentsMargins(px, PAD, px, PAD);
}

void ChannelStrip::set_mute(bool on) {
    mute_->setChecked(on);
}
void ChannelStrip::set_solo(bool on) {
    solo_->setChecked(on);
}

void ChannelStrip::set_value(float db) {
    fader_set_value(fader_, db);
    // The label reads what the knob shows: a value arriving during a drag
    // changes neither.
    if (value_ && !fader_->dragging()) value_->set_text(strip_value_text(db));
}

void ChannelStrip::show_fader_value() {
    const int mode = fader_get_mode(fader_);
    if (value_ && (mode == FADER_MODE_10DB || mode == FADER_MODE_0DB))
        value_->set_text(strip_value_text(fader_get_value(fader_)));
}

bool ChannelStrip::event(QEvent* e) {
    // The buttons and labels write in the strip's font, as pages set it.
    if (e->type() == QEvent::FontChange) {
        for (GradButton* b : {enter_, off_, mute_, solo_})
            if (b) b->setFont(font());
        if (value_) value_->setFixedHeight(value_->sizeHint().height());
    }
    return StripFrame::event(e);
}

void ChannelStrip::resizeEvent(QResizeEvent* e) {
    StripFrame::resizeEvent(e);
    if (value_) value_->set_preferred_width(width() * 9 / 10);
}

ChannelStrip* channel_strip_create(QWidget* parent) {
    return new ChannelStrip(parent);
}
void channel_strip_set_cb(ChannelStrip* s, ChannelStripCallback cb, void* user_data) {
    s->set_callback(cb, user_data);
}
void channel_strip_set_name(ChannelStrip* s, const QString& text) {
    s->set_name(text);
}
void channel_strip_set_name_fmt(ChannelStrip* s, const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    const QString text = QString::vasprintf(format, ap);
    va_end(ap);
    s->set_name(text);
}
GradButton* channel_strip_add_enter(ChannelStrip* s) {
    return s->add_enter();
}
GradButton* channel_strip_add_off(ChannelStrip* s) {
    return s->add_off();
}
StripValueLabel* channel_strip_add_value_label(ChannelStrip* s) {
    return s->add_value_label();
}
void channel_strip_set_mute(ChannelStrip* s, bool on) {
    s->set_mute(on);
}
void channel_strip_set_solo(ChannelStrip* s, bool on) {
    s->set_solo(on);
}
void channel_strip_set_value(ChannelStrip* s, float db) {
    s->set_value(db);
}
