#include "ui/eq/eq_raster.h"

#include <algorithm>

namespace {

inline QRgb* row_of(QImage& frame, int y) {
    return reinterpret_cast<QRgb*>(frame.scanLine(y));
}

inline QRgb opaque(QRgb c) {
    return c | 0xFF000000u;
}

inline int blend_weight(int opa) {
    return (std::clamp(opa, 0, 255) + 4) >> 3;
}

inline QRgb blend(QRgb old, QRgb c, int a) {
    const int r = qRed(old) + (qRed(c) - qRed(old)) * a / 32;
    const int g = qGreen(old) + (qGreen(c) - qGreen(old)) * a / 32;
    const int b = qBlue(old) + (qBlue(c) - qBlue(old)) * a / 32;
    return qRgb(r, g, b);
}

// Sets column x from row a to row b (either order, inclusive), clipped.
void put_run(QImage& frame, const QRect& clip, int x, int a, int b, QRgb c) {
    if (x < clip.left() || x > clip.right()) return;
    const int from = std::max(std::min(a, b), clip.top());
    const int to = std::min(std::max(a, b), clip.bottom());
    for (int y = from; y <= to; ++y)
        row_of(frame, y)[x] = c;
}

void blend_run(QImage& frame, const QRect& clip, int x, int a, int b, QRgb c, int weight) {
    if (x < clip.left() || x > clip.right()) return;
    const int from = std::max(std::min(a, b), clip.top());
    const int to = std::min(std::max(a, b), clip.bottom());
    for (int y = from; y <= to; ++y) {
        QRgb& p = row_of(frame, y)[x];
        p = blend(p, c, weight);
    }
}

// The step from row prev to row cur between columns x - 1 and x: the rows
// strictly after prev up to cur, the first half of them in column x - 1.
void outline_step(QImage& frame, const QRect& clip, int x, int prev, int cur, QRgb c) {
    const int d = std::abs(cur - prev);
    if (d < 2) {
        put_run(frame, clip, x, cur, cur, c);
        return;
    }
    const int dir = cur > prev ? 1 : -1;
    const int half = d / 2;
    put_run(frame, clip, x - 1, prev + dir, prev + dir * half, c);
    put_run(frame, clip, x, prev + dir * (half + 1), cur, c);
}

} // namespace

void eq_raster_curve(QImage& frame, const QRect& clip_in, int x0, int bottom,
                     std::span<const std::int32_t> v, int baseline_height,
                     const EqCurveStyle& style) {
    const QRect clip = clip_in & frame.rect();
    if (clip.isEmpty() || v.empty()) return;
    const QRgb c = opaque(style.color);
    // Only the columns inside the clip (and the one before, for the join).
    const int first = std::max(0, clip.left() - x0);
    const int last = std::min(static_cast<int>(v.size()) - 1, clip.right() - x0 + 1);
    if (first > last) return;
    if (style.outline || !style.fill) {
        if (first == 0) put_run(frame, clip, x0, bottom - v[0], bottom - v[0], c);
        for (int j = std::max(first, 1); j <= last; ++j)
            outline_step(frame, clip, x0 + j, bottom - v[j - 1], bottom - v[j], c);
    }
    if (style.fill) {
        const int weight = blend_weight(style.opa);
        const int base = bottom - baseline_height;
        for (int j = first; j <= last; ++j)
            blend_run(frame, clip, x0 + j, bottom - v[j], base, c, weight);
    }
}

void eq_raster_blend_rect(QImage& frame, const QRect& clip, const QRect& r, QRgb color, int opa) {
    const QRect a = r & clip & frame.rect();
    if (a.isEmpty()) return;
    const int weight = blend_weight(opa);
    const QRgb c = opaque(color);
    for (int y = a.top(); y <= a.bottom(); ++y) {
        QRgb* row = row_of(frame, y);
        for (int x = a.left(); x <= a.right(); ++x)
            row[x] = blend(row[x], c, weight);
    }
}

namespace {

// Whether pixel i (from the line's first pixel) is drawn.
inline bool dash_on(int i, int dash, int gap) {
    return dash <= 0 || i % (dash + gap) < dash;
}

} // namespace

void eq_raster_hline(QImage& frame, const QRect& clip_in, int y, int x_from, int x_to, QRgb color,
                     int dash, int gap) {
    const QRect clip = clip_in & frame.rect();
    if (y < clip.top() || y > clip.bottom()) return;
    QRgb* row = row_of(frame, y);
    const QRgb c = opaque(color);
    for (int x = std::max(x_from, clip.left()); x <= std::min(x_to, clip.right()); ++x)
        if (dash_on(x - x_from, dash, gap)) row[x] = c;
}

void eq_raster_vline(QImage& frame, const QRect& clip_in, int x, int y_from, int y_to, QRgb color,
                     int dash, int gap) {
    const QRect clip = clip_in & frame.rect();
    if (x < clip.left() || x > clip.right()) return;
    const QRgb c = opaque(color);
    for (int y = std::max(y_from, clip.top()); y <= std::min(y_to, clip.bottom()); ++y)
        if (dash_on(y - y_from, dash, gap)) row_of(frame, y)[x] = c;
}
