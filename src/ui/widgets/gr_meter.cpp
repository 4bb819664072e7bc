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

void GrMeter::set_range(int min, int max) {
    if (min >= max) return;
    min_ = min;
    max_ = max;
    value_ = std::clamp(value_, min, max);
    update();
}

void GrMeter::set_value(int value) {
    value = std::clamp(value, min_, max_);
    if (value == value_) return;
    value_ = value;
    update();
}

int GrMeter::indicator_height() const {
    const int content = contentsRect().height();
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
    g->set_range(min, max);
}
void gr_meter_set_value(GrMeter* g, int value) {
    g->set_value(value);
}
