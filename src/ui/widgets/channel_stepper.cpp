/*
 * Draws a header-style box with a chevron at the left and right edges and centred text between
 * them. A short left click on an arrow becomes a callback that carries that arrow's direction. A
 * press records which arrow it hit, if any, and when. The release fires the callback only if it
 * lands on the same arrow before LONG_PRESS_MS has passed. set_checked changes only how the box is
 * painted.
 */
#include "ui/widgets/channel_stepper.h"

#include "ui/res/resources.h"
#include "ui/toolkit/press_watch.h"
#include "ui/toolkit/ui_clock.h"
#include "ui/widgets/widget_style.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int ARROW_SIZE = 24;

// The two arrow pictures live in the program: white chevrons drawn once.
const QPixmap& arrow_picture(int direction) {
    static QPixmap pictures[2];
    QPixmap& pm = pictures[direction];
    // Each chevron is painted on first use into a transparent 24-pixel pixmap, which every stepper
    // then reuses.
    if (pm.isNull()) {
        pm = QPixmap(ARROW_SIZE, ARROW_SIZE);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath tri;
        if (direction == STEPPER_LEFT) {
            tri.moveTo(16, 5);
            tri.lineTo(7, 12);
            tri.lineTo(16, 19);
        } else {
            tri.moveTo(8, 5);
            tri.lineTo(17, 12);
            tri.lineTo(8, 19);
        }
        tri.closeSubpath();
        p.fillPath(tri, Qt::white);
    }
    return pm;
}

} // namespace

ChannelStepper::ChannelStepper(QWidget* parent) : QWidget(parent) {
    setFont(font_16());
    resize(120, 60);
}

ChannelStepper* stepper_create(QWidget* parent) {
    return new ChannelStepper(parent);
}

void ChannelStepper::set_callback(StepperCallback cb, void* user) {
    cb_ = cb;
    user_ = user;
}

void ChannelStepper::set_text(const QString& text) {
    text_ = text;
    update();
}

void ChannelStepper::set_checked(bool on) {
    checked_ = on;
    update();
}

QRect ChannelStepper::arrow_rect(int direction) const {
    // The arrows are centred vertically: in a 60-high stepper they span y 18 to 41.
    const int y = (height() - ARROW_SIZE) / 2;
    return direction == STEPPER_LEFT ? QRect(0, y, ARROW_SIZE, ARROW_SIZE)
                                     : QRect(width() - ARROW_SIZE, y, ARROW_SIZE, ARROW_SIZE);
}

int ChannelStepper::arrow_at(QPoint pos) const {
    if (arrow_rect(STEPPER_LEFT).contains(pos)) return STEPPER_LEFT;
    if (arrow_rect(STEPPER_RIGHT).contains(pos)) return STEPPER_RIGHT;
    return -1;
}

void ChannelStepper::mousePressEvent(QMouseEvent* e) {
    pressed_arrow_ = e->button() == Qt::LeftButton ? arrow_at(e->position().toPoint()) : -1;
    pressed_ms_ = ui_now_ms();
}

void ChannelStepper::mouseReleaseEvent(QMouseEvent* e) {
    const int arrow = pressed_arrow_;
    pressed_arrow_ = -1;
    if (arrow < 0 || e->button() != Qt::LeftButton) return;
    if (arrow_at(e->position().toPoint()) != arrow) return; // slid off the arrow
    // A press held as long as a long press is no short click.
    if (ui_now_ms() - pressed_ms_ >= LONG_PRESS_MS) return;
    if (cb_) cb_(this, arrow, user_);
}

void ChannelStepper::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paint_header_box(p, rect(), checked_);
    p.drawPixmap(arrow_rect(STEPPER_LEFT), arrow_picture(STEPPER_LEFT));
    p.drawPixmap(arrow_rect(STEPPER_RIGHT), arrow_picture(STEPPER_RIGHT));
    p.setFont(font());
    p.setPen(Qt::white);
    // The text is centred in the band between the two arrows.
    const QRect label(ARROW_SIZE, 0, width() - 2 * ARROW_SIZE, height());
    p.drawText(label, Qt::AlignCenter, text_);
}
