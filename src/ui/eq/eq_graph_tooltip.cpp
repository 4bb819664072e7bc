#include "ui/eq/eq_graph_tooltip.h"

#include "ui/eq/eq_graph.h"

#include <cmath>
#include <cstdio>

void eq_tooltip_text(const EqPoint& p, char (&out)[EQ_TOOLTIP_TEXT_MAX]) {
    const double f = p.freq;
    // A filter dragged below 20 Hz reads "OFF". A low-pass at its top end is
    // off as well, but reads its frequency like any other point; a band is
    // never off, so it always shows where it sits.
    const bool off = p.kind != EQ_POINT_BAND && f < 20;
    int len = 0;
    if (off)
        len = std::snprintf(out, sizeof out, "OFF");
    else if (f < 100)
        len = std::snprintf(out, sizeof out, "F:%.1f", f);
    else if (f < 1000)
        len = std::snprintf(out, sizeof out, "F:%ld", std::lround(f));
    else if (f < 10000)
        len = std::snprintf(out, sizeof out, "F:%.2gk", f / 1000);
    else
        len = std::snprintf(out, sizeof out, "F:%.1fk", f / 1000);
    if (p.kind != EQ_POINT_BAND || len < 0 || static_cast<std::size_t>(len) >= sizeof out) return;
    std::snprintf(out + len, sizeof out - static_cast<std::size_t>(len), "\nG:%.1f\nQ:%.2g", p.gain,
                  p.q);
}

QRect eq_tooltip_rect(const QRect& circle, int label_h, const QRect& plot) {
    QRect box(circle.right() + 1 + label_h / 2, circle.top() + label_h / 2, EQ_TOOLTIP_W,
              3 * label_h);
    if (box.right() > plot.right())
        box.translate(-(circle.width() + label_h + EQ_TOOLTIP_W + 2), 0);
    if (box.bottom() > plot.bottom()) box.translate(0, -(box.height() + 1));
    return box;
}
