#include "ui/widgets/strip_value_label.h"

#include "ui/toolkit/colors.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int PAD_V = 8;
constexpr int RADIUS = 4;
} // namespace

StripValueLabel::StripValueLabel(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void StripValueLabel::set_text(const QString& text) {
    if (text == text_) return;
    text_ = text;
    update();
}

QSize StripValueLabel::sizeHint() const {
    const QFontMetrics fm = fontMetrics();
    return {fm.horizontalAdvance(text_), fm.height() + 2 * PAD_V};
}

void StripValueLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), RADIUS, RADIUS);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, rgb565(0x5AEB));
    g.setColorAt(1, rgb565(0x3186));
    p.fillPath(box, g);
    p.setPen(Qt::white);
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, text_);
}
