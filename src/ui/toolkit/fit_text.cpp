/*
 * Makes a text fit a width, either by shrinking the font or by eliding the line. LineFit keeps its
 * inputs and result between calls, so it measures again only after a change.
 */
#include "ui/toolkit/fit_text.h"

#include "ui/res/resources.h"

#include <QFontInfo>
#include <QFontMetrics>

namespace {

constexpr int SMALLEST_PX = 8;

// The text to draw in width pixels, and the alignment to draw it with.
QString fitted_line(const QFont& font, const QString& text, int width, Qt::Alignment* align) {
    const QFontMetrics fm(font);
    if (fm.horizontalAdvance(text) <= width) {
        *align = Qt::AlignCenter;
        return text;
    }
    *align = Qt::AlignLeft | Qt::AlignVCenter;
    return fm.elidedText(text, Qt::ElideRight, width);
}

} // namespace

QFont fitted_font(const QFont& font, const QString& text, int width) {
    if (QFontMetrics(font).horizontalAdvance(text) <= width) return font;
    // A font set in points has no pixel size, so the size is read from the font as resolved.
    const int size = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    // A 20-pixel font that is too wide tries 19 down to 9; size 8 is returned unmeasured when none
    // fits.
    for (int px = size - 1; px > SMALLEST_PX; --px) {
        const QFont& smaller = font_of_size(px);
        if (QFontMetrics(smaller).horizontalAdvance(text) <= width) return smaller;
    }
    return font_of_size(SMALLEST_PX);
}

void LineFit::fit(const QFont& font, const QString& text, int width, int inset) {
    if (text == text_ && width == width_ && inset == inset_ && font == font_) return;
    text_ = text;
    font_ = font;
    width_ = width;
    inset_ = inset;
    line_ = fitted_line(font, text, width, &align_);
    used_inset_ = 0;
    // Only a cut text is fitted again, in the room less inset on both sides: width 100 and inset 6
    // leave 88 pixels.
    if (line_ != text) {
        used_inset_ = inset;
        line_ = fitted_line(font, text, width - 2 * inset, &align_);
    }
}
