// Pixel writers of the EQ graph: curves, translucent rectangles and grid
// lines written straight into a 32-bit frame (QImage::Format_ARGB32_
// Premultiplied, opaque inside the plot), each clipped to a rectangle.
// Translucent pixels blend per 8-bit channel with the same weights as the
// graphics library's 16-bit blend: new = old + (colour - old) * a / 32 with
// a = (opacity + 4) >> 3.
#pragma once

#include <QImage>
#include <QRect>

#include <cstdint>
#include <span>

struct EqCurveStyle {
    QRgb color;
    int opa; // 0 .. 255, for the fill
    bool outline, fill;
};

// Column j of the curve is plot column x0 + j at screen row bottom - v[j],
// where bottom = plot.top() + h; the fill reaches down (or up) to the row of
// baseline_height. The outline joins neighbouring columns with a vertical
// run split half and half between them. Nothing outside clip is touched.
void eq_raster_curve(QImage& frame, const QRect& clip, int x0, int bottom,
                     std::span<const std::int32_t> v, int baseline_height,
                     const EqCurveStyle& style);

void eq_raster_blend_rect(QImage& frame, const QRect& clip, const QRect& r, QRgb color, int opa);

// Lines of one pixel, opaque; with dash > 0 they draw dash pixels, skip gap
// pixels and so on from their first pixel. Ends are inclusive.
void eq_raster_hline(QImage& frame, const QRect& clip, int y, int x_from, int x_to, QRgb color,
                     int dash, int gap);
void eq_raster_vline(QImage& frame, const QRect& clip, int x, int y_from, int y_to, QRgb color,
                     int dash, int gap);
