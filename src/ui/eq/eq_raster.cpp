#include "ui/eq/eq_raster.h"

#include <algorithm>

namespace {

// The frame's pixels, fetched once per call: QImage::scanLine checks for
// sharing on every call, far too slow per pixel.
struct Pixels {
    QRgb* base;
    qsizetype stride; // in pixels
    explicit Pixels(QImage& frame)
        : base(reinterpret_cast<QRgb*>(frame.bits())), stride(frame.bytesPerLine() / 4) {}
    QRgb* row(int y) const { return base + y * stride; }
};

inline QRgb opaque(QRgb c) {
    return c | 0xFF000000u;
}

inline int blend_weight(int opa) {
    return (std::clamp(opa, 0, 255) + 4) >> 3;
}

// The blend of one colour at one weight over every old channel value,
// tabulated once per drawing call.
struct Blender {
    std::uint8_t r[256], g[256], b[256];
    Blender(QRgb c, int weight) {
        for (int old = 0; old < 256; ++old) {
            r[old] = static_cast<std::uint8_t>(old + (qRed(c) - old) * weight / 32);
            g[old] = static_cast<std::uint8_t>(old + (qGreen(c) - old) * weight / 32);
            b[old] = static_cast<std::uint8_t>(old + (qBlue(c) - old) * weight / 32);
        }
    }
    QRgb operator()(QRgb old) const { return qRgb(r[qRed(old)], g[qGreen(old)], b[qBlue(old)]); }
};

// Sets column x from row a to row b (either order, inclusive), clipped.
void put_run(const Pixels& px, const QRect& clip, int x, int a, int b, QRgb c) {
    if (x < clip.left() || x > clip.right()) return;
    const int from = std::max(std::min(a, b), clip.top());
    const int to = std::min(std::max(a, b), clip.bottom());
    if (from > to) return;
    QRgb* p = px.row(from) + x;
    for (int y = from; y <= to; ++y, p += px.stride)
        *p = c;
}

// Blends, in columns first .. last of the curve, the rows between the
// curve and the baseline. Columns are taken a tile at a time and the tile
// row by row, so that memory is read in whole cache lines.
void fill_columns(const Pixels& px, const QRect& clip, int x0, int bottom,
                  std::span<const std::int32_t> v, int first, int last, int base,
                  const Blender& blend) {
    constexpr int TILE = 16;
    int from[TILE], to[TILE];
    for (int j0 = first; j0 <= last; j0 += TILE) {
        const int count = std::min(TILE, last - j0 + 1);
        int top = clip.bottom() + 1, low = clip.top() - 1;
        for (int k = 0; k < count; ++k) {
            const int x = x0 + j0 + k, r = bottom - v[static_cast<std::size_t>(j0 + k)];
            from[k] = std::max(std::min(r, base), clip.top());
            to[k] = std::min(std::max(r, base), clip.bottom());
            if (x < clip.left() || x > clip.right()) to[k] = from[k] - 1;
            if (from[k] > to[k]) continue;
            top = std::min(top, from[k]);
            low = std::max(low, to[k]);
        }
        for (int y = top; y <= low; ++y) {
            QRgb* row = px.row(y) + x0 + j0;
            for (int k = 0; k < count; ++k)
                if (from[k] <= y && y <= to[k]) row[k] = blend(row[k]);
        }
    }
}

// The step from row prev to row cur between columns x - 1 and x: the rows
// strictly after prev up to cur, the first half of them in column x - 1.
void outline_step(const Pixels& px, const QRect& clip, int x, int prev, int cur, QRgb c) {
    const int d = std::abs(cur - prev);
    if (d < 2) {
        put_run(px, clip, x, cur, cur, c);
        return;
    }
    const int dir = cur > prev ? 1 : -1;
    const int half = d / 2;
    put_run(px, clip, x - 1, prev + dir, prev + dir * half, c);
    put_run(px, clip, x, prev + dir * (half + 1), cur, c);
}

} // namespace

void eq_raster_curve(QImage& frame, const QRect& clip_in, int x0, int bottom,
                     std::span<const std::int32_t> v, int baseline_height,
                     const EqCurveStyle& style) {
    const QRect clip = clip_in & frame.rect();
    if (clip.isEmpty() || v.empty()) return;
    const Pixels px(frame);
    const QRgb c = opaque(style.color);
    // Only the columns inside the clip (and the one before, for the join).
    const int first = std::max(0, clip.left() - x0);
    const int last = std::min(static_cast<int>(v.size()) - 1, clip.right() - x0 + 1);
    if (first > last) return;
    if (style.outline || !style.fill) {
        if (first == 0) put_run(px, clip, x0, bottom - v[0], bottom - v[0], c);
        for (int j = std::max(first, 1); j <= last; ++j)
            outline_step(px, clip, x0 + j, bottom - v[j - 1], bottom - v[j], c);
    }
    if (style.fill)
        fill_columns(px, clip, x0, bottom, v, first, last, bottom - baseline_height,
                     Blender(c, blend_weight(style.opa)));
}

void eq_raster_blend_rect(QImage& frame, const QRect& clip, const QRect& r, QRgb color, int opa) {
    const QRect a = r & clip & frame.rect();
    if (a.isEmpty()) return;
    const Pixels px(frame);
    const Blender blend(color, blend_weight(opa));
    for (int y = a.top(); y <= a.bottom(); ++y) {
        QRgb* row = px.row(y);
        for (int x = a.left(); x <= a.right(); ++x)
            row[x] = blend(row[x]);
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
    QRgb* row = Pixels(frame).row(y);
    const QRgb c = opaque(color);
    for (int x = std::max(x_from, clip.left()); x <= std::min(x_to, clip.right()); ++x)
        if (dash_on(x - x_from, dash, gap)) row[x] = c;
}

void eq_raster_vline(QImage& frame, const QRect& clip_in, int x, int y_from, int y_to, QRgb color,
                     int dash, int gap) {
    const QRect clip = clip_in & frame.rect();
    if (x < clip.left() || x > clip.right()) return;
    const Pixels px(frame);
    const QRgb c = opaque(color);
    for (int y = std::max(y_from, clip.top()); y <= std::min(y_to, clip.bottom()); ++y)
        if (dash_on(y - y_from, dash, gap)) px.row(y)[x] = c;
}
