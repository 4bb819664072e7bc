/*
 * Draws a rounded background pill, then an indicator pill that starts at the top of the content
 * area and grows downward in proportion to the value's place in the range. The setters keep min <
 * max and the value clamped into the range, so the indicator height stays between 0 and the
 * content height.
 */
#include "ui/widgets/gr_meter.h"

#include "ui/toolkit/colors.h"

#include <QPainter>

#include <algorithm>

namespace {
constexpr std::uint16_t BG_COLOR = ui_color::GR_METER_BG, INDICATOR_COLOR = ui_color::GR_METER_LIT;
} // namespace

GrMeter::GrMeter(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(sizeHint());
}

int GrMeter::indicator_height() const {
    const int content = contentsRect().height();
    // With the default range 0..100, value 50 and a 200 px content area, the result is 50 * 200 /
    // 100 = 100 px. The product is taken in long long, and the divisor is never 0 because
    // set_range rejects min >= max.
    return static_cast<int>(static_cast<long long>(value_ - min_) * content / (max_ - min_));
}

void GrMeter::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF all(rect());
    const qreal r = std::min(width(), height()) / 2.0;
    p.setBrush(rgb565(BG_COLOR));
    p.drawRoundedRect(all, r, r);
    const QRect content = contentsRect();
    const int h = indicator_height();
    // At the minimum, only the background is drawn.
    if (h <= 0) return;
    const QRectF ind(content.x(), content.y(), content.width(), h);
    const qreal ir = std::min(ind.width(), ind.height()) / 2.0;
    p.setBrush(rgb565(INDICATOR_COLOR));
    p.drawRoundedRect(ind, ir, ir);
}

GrMeter* gr_meter_create(QWidget* parent) {
    return new GrMeter(parent);
}

void gr_meter_set_range(GrMeter* g, int min, int max) {
    if (min >= max) return;
    g->min_ = min;
    g->max_ = max;
    // The old value is clamped into the new range.
    g->value_ = std::clamp(g->value_, min, max);
    g->update();
}

void gr_meter_set_value(GrMeter* g, int value) {
    value = std::clamp(value, g->min_, g->max_);
    if (value == g->value_) return;
    g->value_ = value;
    g->update();
}
