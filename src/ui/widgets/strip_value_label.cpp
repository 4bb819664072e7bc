/*
 * Paints a value text centred in white on a rounded box with a vertical grey gradient. The label's
 * height is fixed at the font height plus padding. Its width hint is the preferred width or the
 * text's width, and its minimum width is zero. Both setters ignore equal values, and only a width
 * change asks the layout to recompute.
 */
#include "ui/widgets/strip_value_label.h"

#include "ui/toolkit/colors.h"
#include "ui/toolkit/fit_text.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int PAD_V = 8;
constexpr int PAD_H = 2;
constexpr int RADIUS = 4;
} // namespace

StripValueLabel::StripValueLabel(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void StripValueLabel::set_preferred_width(int width) {
    if (width == preferred_w_) return;
    preferred_w_ = width;
    updateGeometry();
}

void StripValueLabel::set_text(const QString& text) {
    if (text == text_) return;
    text_ = text;
    update();
}

QSize StripValueLabel::sizeHint() const {
    const QFontMetrics fm = fontMetrics();
    const int w = preferred_w_ > 0 ? preferred_w_ : fm.horizontalAdvance(text_);
    return {w, fm.height() + 2 * PAD_V};
}

QSize StripValueLabel::minimumSizeHint() const {
    return {0, sizeHint().height()};
}

void StripValueLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), RADIUS, RADIUS);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, rgb565(ui_color::RAISED_TOP));
    g.setColorAt(1, rgb565(ui_color::RAISED_BOTTOM));
    p.fillPath(box, g);
    p.setPen(Qt::white);
    // Two pixels of padding come off each side, and fitted_font gets the width that is left, so a
    // squeezed label draws its text smaller.
    p.setFont(fitted_font(font(), text_, width() - 2 * PAD_H));
    p.drawText(rect(), Qt::AlignCenter, text_);
}
