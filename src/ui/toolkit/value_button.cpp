/*
 * Paints the value button. The rounded shape is filled with the frame colour, which turns amber
 * while the button is down or checked. The title row and the value box are then filled inside a
 * 1-pixel frame, and both texts are drawn centred over them.
 */
#include "ui/toolkit/value_button.h"

#include "ui/res/resources.h"
#include "ui/toolkit/colors.h"

#include <QPainter>
#include <QPainterPath>

ValueButton::ValueButton(QWidget* parent) : QAbstractButton(parent) {
    setFont(font_16());
    resize(100, 60);
}

ValueButton* value_button_create(QWidget* parent) {
    return new ValueButton(parent);
}

void value_button_set_title(ValueButton* b, const QString& title) {
    b->title_ = title;
    b->update();
}

void value_button_set_value(ValueButton* b, const QString& value) {
    b->value_ = value;
    b->update();
}

void ValueButton::paintEvent(QPaintEvent*) {
    const bool active = isDown() || isChecked();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    const QColor frame = rgb565(active ? ui_color::AMBER : ui_color::VALUE_FRAME);
    p.fillPath(shape, frame);
    p.setClipPath(shape);
    // Title row as high as its text; the value box takes the rest (at least 16).
    const QFontMetrics fm(font());
    // A 60-pixel button with a 19-pixel font line gets a 19-high title and a value box of 60 - 19
    // - 2 = 39. At 30 high, the title shrinks to 30 - 18 = 12, so the box keeps 16.
    const int title_h = qMin(fm.height(), qMax(0, height() - 16 - 2));
    const QRect title_rect(1, 1, width() - 2, title_h);
    const QRect value_rect(1, title_rect.bottom() + 1, width() - 2, height() - title_h - 2);
    p.fillRect(value_rect, rgb565(active ? ui_color::VALUE_FIELD_ACTIVE : ui_color::VALUE_FIELD));
    p.setFont(font());
    p.setPen(active ? Qt::black : Qt::white);
    p.drawText(title_rect, Qt::AlignCenter, title_);
    if (!value_.isEmpty()) {
        p.setPen(Qt::white);
        p.drawText(value_rect, Qt::AlignCenter, value_);
    }
    p.setClipping(false);
    p.setPen(QPen(frame, 1));
    p.drawPath(shape);
}
