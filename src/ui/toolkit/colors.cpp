#include "ui/toolkit/colors.h"

#include <QPalette>
#include <QWidget>

QColor rgb565(std::uint16_t c, int alpha) {
    const int r5 = (c >> 11) & 0x1F, g6 = (c >> 5) & 0x3F, b5 = c & 0x1F;
    return QColor((r5 << 3) | (r5 >> 2), (g6 << 2) | (g6 >> 4), (b5 << 3) | (b5 >> 2), alpha);
}

void white_text(QWidget* w) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    w->setPalette(pal);
    // Inside a button a child would otherwise take the button text colour.
    w->setForegroundRole(QPalette::WindowText);
}
