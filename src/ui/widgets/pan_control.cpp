/*
 * Draws the pan control and turns presses and drags into a value between min_ and max_. Each
 * change made by the finger is reported through the callback, while pan_set_value changes the
 * value silently. lay_out derives the track's ends and height from the font and the size. knob_x
 * (value to pixel) and value_at (pixel to value) both measure from the same centre column, so
 * painting and dragging agree. dragging_ is set on a left press and cleared on release, on disable
 * or on hide; while it is set, pan_set_value is ignored.
 */
#include "ui/widgets/pan_control.h"

#include "ui/toolkit/colors.h"
#include "ui/widgets/widget_style.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
const QString LEFT_TEXT = QStringLiteral("L");
const QString RIGHT_TEXT = QStringLiteral("R");
constexpr int LABEL_GAP = 4;
} // namespace

PanControl::PanControl(QWidget* parent) : QWidget(parent) {
    setFont(widget_small_font());
    resize(96, 32);
    // Lays out at once, so the track fields match this size before any resize event is delivered.
    lay_out();
}

PanControl* pan_create(QWidget* parent) {
    return new PanControl(parent);
}

void PanControl::set_callback(PanCallback cb, void* user) {
    cb_ = cb;
    user_ = user;
}

void pan_set_value(PanControl* p, int v) {
    if (p->dragging_) return;
    v = std::clamp(v, p->min_, p->max_);
    if (v == p->value_) return;
    p->value_ = v;
    p->update();
}

int pan_get_value(const PanControl* p) {
    return p->value_;
}

void PanControl::lay_out() {
    const QFontMetrics fm(font());
    track_left_ = fm.horizontalAdvance(LEFT_TEXT) + LABEL_GAP;
    // This is the track's last pixel column: a 96-wide widget with 8-pixel labels gives ends 12
    // and 83.
    track_right_ = width() - fm.horizontalAdvance(RIGHT_TEXT) - LABEL_GAP - 1;
    // A 32-pixel height gives 9.6, rounded to 10.
    track_h_ = static_cast<int>(std::lround(height() * 0.3));
}

int PanControl::knob_x() const {
    const int centre = (track_left_ + track_right_ + 1) / 2;
    // Each side scales to its own half. With ends 12 and 83 (centre 48), 50 lands at 48 +
    // 35*50/100 = 65, and -50 lands at 48 - 36*50/100 = 30.
    if (value_ > 0) return centre + (track_right_ - centre) * value_ / max_;
    if (value_ < 0) return centre - (centre - track_left_) * value_ / min_;
    return centre;
}

int PanControl::value_at(int x) const {
    const int centre = (track_left_ + track_right_ + 1) / 2;
    const int half = std::max(1, (track_right_ - track_left_ + 1) / 2);
    double d = static_cast<double>(x - centre) / half;
    if (d > -0.1 && d < 0.1) d = 0; // dead zone around the centre
    // Maps -1..1 onto half the range either side of 0. With centre 48 and half 36, x = 66 gives d
    // = 0.5 and 50, while x = 50 gives d ≈ 0.06 and falls in the dead zone. Points beyond the
    // track ends clamp to min_ or max_.
    const long v = std::lround((max_ - min_) * d / 2);
    return static_cast<int>(std::clamp<long>(v, min_, max_));
}

void PanControl::drag_to(int x) {
    const int v = value_at(x);
    if (v == value_) return;
    value_ = v;
    update();
    // Only drags report; pan_set_value never calls the callback.
    if (cb_) cb_(this, value_, user_);
}

void PanControl::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    dragging_ = true;
    // A press anywhere, not just on the knob, jumps the value to the pointer.
    drag_to(e->position().toPoint().x());
}

void PanControl::mouseMoveEvent(QMouseEvent* e) {
    if (dragging_) drag_to(e->position().toPoint().x());
}

void PanControl::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) dragging_ = false;
}

void PanControl::changeEvent(QEvent* e) {
    // A control that loses the press (disabled, or hidden under the finger)
    // stops dragging.
    if (e->type() == QEvent::EnabledChange && !isEnabled()) dragging_ = false;
    // The label widths set the track ends, so a new font needs a new layout.
    if (e->type() == QEvent::FontChange) lay_out();
    QWidget::changeEvent(e);
}

void PanControl::hideEvent(QHideEvent*) {
    dragging_ = false;
}

void PanControl::resizeEvent(QResizeEvent*) {
    lay_out();
}

void PanControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(font());
    p.setPen(Qt::white);
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, LEFT_TEXT);
    p.drawText(rect(), Qt::AlignRight | Qt::AlignVCenter, RIGHT_TEXT);

    const int y = (height() - track_h_) / 2;
    const QRect track(track_left_, y, track_right_ - track_left_ + 1, track_h_);
    p.setPen(Qt::NoPen);
    p.setBrush(rgb565(ui_color::PAN_TRACK));
    p.drawRoundedRect(track, track_h_ / 2.0, track_h_ / 2.0);

    const int centre = (track_left_ + track_right_ + 1) / 2;
    const int knob = knob_x();
    // Fills between the centre and the knob in whichever direction the value lies; nothing shows
    // at 0.
    p.fillRect(
        QRect(QPoint(std::min(centre, knob), y), QPoint(std::max(centre, knob), y + track_h_ - 1)),
        rgb565(ui_color::PAN_CENTRE));

    // The knob is as wide as the track is tall and three times as tall, centred vertically on the
    // widget.
    const QRectF knob_rect(knob - track_h_ / 2.0, height() / 2.0 - track_h_ * 1.5, track_h_,
                           track_h_ * 3.0);
    p.setBrush(Qt::white);
    p.drawRoundedRect(knob_rect, track_h_ / 2.0, track_h_ / 2.0);
}
