// Painting of the dynamics graphs: the rounded background, the axis labels,
// the grid, the filled curve with its outline and the two circles. Without
// a plot only the background is drawn.
#include "ui/dyn/dyn_graph.h"

#include "ui/toolkit/colors.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

namespace {

constexpr int FILL_OPA_ON = 153, FILL_OPA_OFF = 76;
constexpr int OUTLINE_WIDTH = 2;

} // namespace

void DynGraph::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(rgb565(dyn_color::BACKGROUND));
    p.drawRoundedRect(QRectF(rect()), radius_, radius_);
    if (!dyn_layout_has_plot(layout_)) return;

    p.setRenderHint(QPainter::Antialiasing, false);
    if (!compact_) draw_labels(p);
    draw_grid(p);
    if (point_count_ == 0) return;
    draw_curve(p);
    if (!compact_) draw_markers(p);
}

void DynGraph::draw_labels(QPainter& p) const {
    const DynLayout& l = layout_;
    p.setFont(font());
    p.setPen(rgb565(dyn_color::TEXT));
    // Line i from the top carries the label of the entry counted from the
    // other end. The bottom label sits above its line, clear of the x
    // labels; the others are centred on theirs.
    const std::size_t count = y_table_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const char* label = y_table_[count - 1 - i].label;
        if (!*label) continue;
        const int y = l.y0 + y_table_[i].position;
        const int top = i == count - 1 ? y - l.label_h : y - l.label_h / 2;
        p.drawText(QRect(DYN_PAD, top, l.label_w, l.label_h), Qt::AlignRight | Qt::AlignVCenter,
                   QString::fromLatin1(label));
    }
    // X labels hang below the plot, centred on their lines.
    const QFontMetrics fm(font());
    for (const DynAxisEntry& e : x_table_) {
        if (!*e.label) continue;
        const QString text = QString::fromLatin1(e.label);
        const int w = fm.horizontalAdvance(text);
        p.drawText(QRect(l.x0 + e.position - w / 2, l.y0 + l.h, w + 1, l.label_h),
                   Qt::AlignLeft | Qt::AlignTop, text);
    }
}

void DynGraph::draw_grid(QPainter& p) const {
    // Inner lines stay inside the frame the first and last lines make.
    const DynLayout& l = layout_;
    const QColor inner = rgb565(dyn_color::GRID_INNER), outer = rgb565(dyn_color::GRID_OUTER);
    for (std::size_t i = 0; i < x_table_.size(); ++i) {
        const int x = l.x0 + x_table_[i].position;
        if (i == 0 || i == x_table_.size() - 1)
            p.fillRect(x, l.y0 - 1, 1, l.h + 2, outer);
        else
            p.fillRect(x, l.y0, 1, l.h, inner);
    }
    for (std::size_t i = 0; i < y_table_.size(); ++i) {
        const int y = l.y0 + y_table_[i].position;
        if (i == 0 || i == y_table_.size() - 1)
            p.fillRect(l.x0 - 1, y, l.w + 2, 1, outer);
        else
            p.fillRect(l.x0, y, l.w, 1, inner);
    }
}

void DynGraph::draw_curve(QPainter& p) const {
    const DynLayout& l = layout_;
    const std::uint16_t colour = enabled_ ? look_.colour : dyn_color::MAIN_GREY;
    // The area under the curve, down to the plot's bottom, inside the frame.
    QPolygon area;
    for (const QPoint& pt : points())
        area << pt;
    const int bottom = l.y0 + l.h;
    area << QPoint(area.last().x(), bottom) << QPoint(area.first().x(), bottom);
    p.save();
    p.setClipRect(l.x0, l.y0, l.w, l.h);
    p.setPen(Qt::NoPen);
    p.setBrush(rgb565(colour, enabled_ ? FILL_OPA_ON : FILL_OPA_OFF));
    p.drawPolygon(area);
    p.restore();
    if (!enabled_) return;

    p.save();
    p.setClipRect(l.x0 - 1, l.y0 - 1, l.w + 2, l.h + 2);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(rgb565(colour), OUTLINE_WIDTH));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(points().data(), static_cast<int>(point_count_));
    p.restore();
}

void DynGraph::draw_markers(QPainter& p) const {
    const int r = layout_.label_h / 2;
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(font());
    const QColor fill = rgb565(enabled_ ? dyn_color::MAIN_ORANGE : dyn_color::MAIN_GREY);
    const QColor text = rgb565(dyn_color::TEXT);
    for (int i = 0; i < 2; ++i) {
        const QPoint c = points_[static_cast<std::size_t>(i + 1)];
        const QRectF circle(c.x() + 0.5 - r, c.y() + 0.5 - r, 2 * r, 2 * r);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawEllipse(circle);
        p.setPen(text);
        p.drawText(circle, Qt::AlignCenter, QString::fromLatin1(look_.marker_names[i]));
    }
}
