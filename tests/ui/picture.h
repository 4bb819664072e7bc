// Helpers of the screenshot tests: colours compared within a tolerance, the
// colour part of the way down a gradient, where a small picture (a knob) was
// drawn inside a grabbed one, and where the ink of a text lies.
#pragma once

#include "ui/toolkit/colors.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

// Every channel of got within tolerance of want.
inline ::testing::AssertionResult colour_near(const QColor& got, const QColor& want,
                                              int tolerance = 0) {
    if (std::abs(got.red() - want.red()) <= tolerance &&
        std::abs(got.green() - want.green()) <= tolerance &&
        std::abs(got.blue() - want.blue()) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << got.name().toStdString() << " is not within "
                                         << tolerance << " of " << want.name().toStdString();
}

// The colour a fraction t of the way from one RGB565 colour to another.
inline QColor colour_between(std::uint16_t from, std::uint16_t to, double t) {
    const QColor a = rgb565(from), b = rgb565(to);
    const auto mix = [t](int x, int y) { return static_cast<int>(x + (y - x) * t + 0.5); };
    return {mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue())};
}

// The top left corner of the first place, row by row inside where, at which
// every opaque pixel of sprite shows unchanged in shot; (-1, -1) if none.
inline QPoint find_sprite(const QImage& shot, const QImage& sprite, const QRect& where) {
    const QImage s = sprite.convertToFormat(QImage::Format_ARGB32);
    const QImage img = shot.convertToFormat(QImage::Format_ARGB32);
    const QRect area =
        where & QRect(0, 0, img.width() - s.width() + 1, img.height() - s.height() + 1);
    for (int top = area.top(); top <= area.bottom(); ++top)
        for (int left = area.left(); left <= area.right(); ++left) {
            bool all = true;
            for (int y = 0; all && y < s.height(); ++y)
                for (int x = 0; all && x < s.width(); ++x) {
                    const QRgb p = s.pixel(x, y);
                    if (qAlpha(p) == 255 &&
                        (img.pixel(left + x, top + y) & 0xFFFFFF) != (p & 0xFFFFFF))
                        all = false;
                }
            if (all) return {left, top};
        }
    return {-1, -1};
}

// The bounding box of the pixels inside region that pass test; empty if none.
template <class Test> QRect pixels_where(const QImage& img, const QRect& region, Test test) {
    QRect box;
    const QRect r = region & img.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (test(img.pixelColor(x, y))) box |= QRect(x, y, 1, 1);
    return box;
}

// Where light text on a dark ground has ink.
inline QRect light_ink(const QImage& img, const QRect& region) {
    return pixels_where(img, region, [](const QColor& c) { return c.lightness() >= 128; });
}

// The width of a text's ink in a font, drawn white on black: what a label
// of that text measures in a picture.
inline int text_ink_width(const QFont& font, const QString& text) {
    const QFontMetrics fm(font);
    QImage img(fm.horizontalAdvance(text) + 8, fm.height() + 4, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(4, 2 + fm.ascent(), text);
    p.end();
    return light_ink(img, img.rect()).width();
}
