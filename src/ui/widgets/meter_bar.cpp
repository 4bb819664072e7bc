/*
 * Draws each bar from two pictures of the same pill: an unlit black one, and a lit one with red,
 * yellow and green segments. paintEvent takes the rows above the level row from the unlit picture
 * and the rows below it from the lit one, and meter_bar_set_value repaints only the rows between
 * the old and new level. The pictures are rendered again after a size change or a new range, and
 * bars with equal width, height, pixel ratio and boundary rows share them through a cache that
 * lives for the whole program.
 */
#include "ui/widgets/meter_bar.h"

#include "ui/toolkit/colors.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <map>
#include <tuple>

namespace {

constexpr std::uint16_t LIT_RED = ui_color::METER_RED, LIT_YELLOW = ui_color::METER_YELLOW,
                        LIT_GREEN = ui_color::METER_GREEN;
// The blend is capped at this many rows, and also at the height of each of the two segments it
// joins.
constexpr int BLEND_MAX = 24; // height of the blend across a colour boundary
constexpr int BORDER_OPA = 178;

struct Segments {
    int red_end, yellow_end; // rows (from the top) where red and yellow stop
};

// Paints the three segments of one picture: flat colours, with a vertical
// blend centred on each boundary so the colour above fades into the one below.
void paint_segments(QPainter& p, int w, int h, Segments s, QColor red, QColor yellow,
                    QColor green) {
    p.fillRect(0, 0, w, s.red_end, red);
    p.fillRect(0, s.red_end, w, s.yellow_end - s.red_end, yellow);
    p.fillRect(0, s.yellow_end, w, h - s.yellow_end, green);
    const auto blend = [&](int row, int upper_h, int lower_h, QColor upper, QColor lower) {
        // With a 10-row red segment above a 50-row yellow one, bh = 10, so the blend covers the
        // rows from 5 above the boundary to 5 below it.
        const int bh = std::min({BLEND_MAX, upper_h, lower_h});
        const int top = row - bh / 2;
        QLinearGradient g(0, top, 0, top + bh);
        g.setColorAt(0, upper);
        g.setColorAt(1, lower);
        p.fillRect(0, top, w, bh, g);
    };
    blend(s.red_end, s.red_end, s.yellow_end - s.red_end, red, yellow);
    blend(s.yellow_end, s.yellow_end - s.red_end, h - s.yellow_end, yellow, green);
}

} // namespace

MeterBar::MeterBar(QWidget* parent) : QWidget(parent) {
    meter_bar_set_range(this, 0, 120);
    resize(sizeHint());
}

int MeterBar::level_row(int value) const {
    // Maps a value to the row its level reaches, counted from the top. A value at max gives row 0;
    // one at min gives the full height. With height 240 and range 0..120, value 60 gives row 120.
    return height() -
           static_cast<int>(static_cast<long long>(value - min_) * height() / (max_ - min_));
}

const QImage& MeterBar::lit_image() const {
    if (images_size_ != size()) render_images();
    return lit_;
}

const QImage& MeterBar::unlit_image() const {
    if (images_size_ != size()) render_images();
    return unlit_;
}

namespace {

// Bars of one size and range look alike: their two pictures are rendered
// once and shared (QImage copies share their pixels).
struct BarImages {
    QImage unlit, lit;
};
using BarKey = std::tuple<int, int, int, int, int>; // w, h, dpr x 100, red row, yellow row
std::map<BarKey, BarImages>& bar_image_cache() {
    static std::map<BarKey, BarImages> cache;
    return cache;
}

} // namespace

void MeterBar::render_images() const {
    images_size_ = size();
    unlit_ = QImage();
    lit_ = QImage();
    const int w = width(), h = height();
    // With the default range 0..120, yellow starts at 70 and red at 110; at a height of 240 those
    // give red_end = 20 and yellow_end = 100.
    const Segments s{level_row(red_), level_row(yellow_)};
    // If the bar is too small for three non-empty segments, both pictures stay null and paintEvent
    // draws nothing. Because images_size_ is already set, no new attempt is made until the size
    // changes.
    if (w <= 0 || h <= 0 || s.red_end <= 0 || s.yellow_end <= s.red_end || h <= s.yellow_end)
        return;
    const qreal dpr = devicePixelRatioF();
    // The pixel ratio is scaled by 100 so that it can serve as an integer part of the key.
    const BarKey key{w, h, static_cast<int>(dpr * 100), s.red_end, s.yellow_end};
    auto& cache = bar_image_cache();
    if (const auto it = cache.find(key); it != cache.end()) {
        unlit_ = it->second.unlit;
        lit_ = it->second.lit;
        return;
    }
    QPainterPath pill;
    const qreal r = std::min(w, h) / 2.0;
    // The rectangle is inset by half a pixel so that the 1 px border stroke lands on whole pixel
    // rows.
    pill.addRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), r, r);
    for (QImage* img : {&unlit_, &lit_}) {
        *img = QImage((QSizeF(w, h) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
        img->setDevicePixelRatio(dpr);
        img->fill(Qt::transparent);
        QPainter p(img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setClipPath(pill);
        if (img == &lit_)
            paint_segments(p, w, h, s, rgb565(LIT_RED), rgb565(LIT_YELLOW), rgb565(LIT_GREEN));
        else
            p.fillRect(0, 0, w, h, Qt::black);
        // The border is drawn without the clip, over the fill, in translucent black.
        p.setClipping(false);
        p.setPen(QPen(rgb565(ui_color::BLACK, BORDER_OPA), 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(pill);
    }
    // The stored images share their pixels with this bar's copies.
    cache[key] = {unlit_, lit_};
}

void MeterBar::paintEvent(QPaintEvent* e) {
    const QImage& lit = lit_image();
    if (lit.isNull()) return;
    // Rows above the level from the unlit picture, the rest from the lit one;
    // only the rows Qt asks for are copied.
    const qreal dpr = lit.devicePixelRatio();
    const int level = level_row(value_);
    const QRect asked = e->rect();
    QPainter p(this);
    const auto copy = [&](const QImage& img, int from, int to) {
        const QRect rows = QRect(0, from, width(), to - from).intersected(asked);
        if (rows.isEmpty()) return;
        // The source rectangle is in image pixels, which are dpr times the widget's units.
        const QRectF src(rows.x() * dpr, rows.y() * dpr, rows.width() * dpr, rows.height() * dpr);
        p.drawImage(QRectF(rows), img, src);
    };
    copy(unlit_, 0, level);
    copy(lit_, level, height());
}

MeterBar* meter_bar_create(QWidget* parent) {
    return new MeterBar(parent);
}

void meter_bar_set_range(MeterBar* bar, int min, int max) {
    if (min >= max) return;
    bar->min_ = min;
    bar->max_ = max;
    // Yellow starts at 7/12 of the range and red at 11/12; for 0..1000 that is 583 and 916.
    bar->yellow_ = min + (max - min) * 7 / 12;
    bar->red_ = min + (max - min) * 11 / 12;
    bar->value_ = std::clamp(bar->value_, min, max);
    // Clearing the recorded size forces the pictures to be rendered again on the next paint,
    // because the boundary rows may have moved.
    bar->images_size_ = QSize();
    bar->update();
}

void meter_bar_set_value(MeterBar* bar, int value) {
    value = std::clamp(value, bar->min_, bar->max_);
    if (value == bar->value_) return;
    // Both rows are taken before the value changes, so only the strip between them is repainted.
    // At height 240 and range 0..120, a move from 60 to 90 repaints rows 60 to 120.
    const int a = bar->level_row(bar->value_), b = bar->level_row(value);
    bar->value_ = value;
    bar->update(QRect(0, std::min(a, b), bar->width(), std::abs(a - b)));
}

void meter_bar_get_range(const MeterBar* bar, int* min, int* max) {
    *min = bar->min_;
    *max = bar->max_;
}

int meter_bar_get_value(const MeterBar* bar) {
    return bar->value_;
}
