// Looks shared by the custom widgets: the colours they take over from the
// graphics library's palette and the gradient box of the editor header.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>

namespace widget_color {
inline const QColor GREY(0x9E, 0x9E, 0x9E);        // the library's grey
inline const QColor CARD_BORDER(0xE0, 0xE0, 0xE0); // grey lightened by 2
inline const QColor BLUE(0x21, 0x96, 0xF3);        // the library's blue
} // namespace widget_color

// The small font of labels inside the custom widgets.
const QFont& widget_small_font();

// The rounded box behind the channel stepper and the bank panels: radius 4,
// the raised grey fading downwards (flat RAISED_ACTIVE when active), and a
// one-pixel border at opacity 102.
void paint_header_box(QPainter& p, const QRect& r, bool active);
