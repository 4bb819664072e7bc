/*
 * Gives the custom widgets their small label font and paints the header box. The box is a rounded
 * rect filled flat when active, or with a top-to-bottom grey gradient otherwise, and outlined with
 * a translucent card-border pen.
 */
#include "ui/widgets/widget_style.h"

#include "ui/res/resources.h"
#include "ui/toolkit/colors.h"

#include <QLinearGradient>
#include <QPainterPath>

const QFont& widget_small_font() {
    return font_12();
}

void paint_header_box(QPainter& p, const QRect& r, bool active) {
    // save and restore leave the caller's render hint and pen as they were.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    if (active) {
        p.fillPath(shape, rgb565(ui_color::RAISED_ACTIVE));
    } else {
        QLinearGradient g(0, r.top(), 0, r.bottom());
        g.setColorAt(0, rgb565(ui_color::RAISED_TOP));
        g.setColorAt(1, rgb565(ui_color::RAISED_BOTTOM));
        p.fillPath(shape, g);
    }
    QColor border = widget_color::CARD_BORDER;
    border.setAlpha(102);
    p.setPen(QPen(border, 1));
    p.drawPath(shape);
    p.restore();
}
