// Painting of the EQ graph. The background and the axis labels are drawn
// once per layout into a layer of their own; a frame (analyser bars, grid,
// curves, points and tooltip) is composed from it only when something in
// it changed, from the cached curve heights, with the pixel writers of
// eq_raster. Showing the widget again without a change just copies the
// frame.
#include "ui/eq/eq_graph.h"

#include "ui/eq/eq_graph_tooltip.h"
#include "ui/eq/eq_raster.h"
#include "ui/toolkit/colors.h"

#include <QPainter>

#include <cstring>

namespace {

constexpr int TOOLTIP_RADIUS = 3;
constexpr int DASH = 4, GAP = 5;
constexpr int RTA_OPA = 76;
constexpr int SELECTED_CURVE_OPA = 127;
constexpr int BAND_OPA = 153;
constexpr int TOOLTIP_OPA = 76;
constexpr int TEXT_INDENT = 4;

QRgb rgb_of(std::uint16_t c) {
    return rgb565(c).rgb();
}

// The corners outside the rounded background stay as the layer has them,
// whatever the grid drew there.
void restore_corners(QImage& frame, const QImage& layer, int radius) {
    const int w = frame.width(), h = frame.height();
    // Both corner squares of side radius + 1 must fit along each edge; otherwise nothing is
    // restored.
    if (radius <= 0 || w < 2 * (radius + 1) || h < 2 * (radius + 1)) return;
    // Visits the four corner squares. Only pixels the layer left below full opacity are copied
    // back: those outside the rounded background or on its antialiased edge.
    for (int y : {0, h - radius - 1})
        for (int x : {0, w - radius - 1})
            for (int dy = 0; dy <= radius; ++dy) {
                const auto* src = reinterpret_cast<const QRgb*>(layer.constScanLine(y + dy));
                auto* dst = reinterpret_cast<QRgb*>(frame.scanLine(y + dy));
                for (int dx = 0; dx <= radius; ++dx)
                    if (qAlpha(src[x + dx]) != 255) dst[x + dx] = src[x + dx];
            }
}

} // namespace

void EqGraph::paintEvent(QPaintEvent*) {
    // A frame is rebuilt only when marked dirty or when the size changed; otherwise painting just
    // copies the cached image and computes nothing.
    if (frame_dirty_ || frame_.size() != size()) render_frame();
    QPainter p(this);
    p.drawImage(0, 0, frame_);
}

void EqGraph::render_static() {
    if (static_layer_.size() != size())
        static_layer_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    // Transparent fill keeps the pixels outside the rounded rectangle at alpha below 255, which is
    // what restore_corners tests for.
    static_layer_.fill(Qt::transparent);
    QPainter p(&static_layer_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(rgb565(bg_color_));
    p.drawRoundedRect(QRectF(rect()), bg_radius_, bg_radius_);
    // Cleared before the early return, so the compact or plot-less layer is also drawn only once
    // per layout.
    static_dirty_ = false;
    if (compact_ || !eq_layout_has_plot(layout_)) return;

    const EqLayout& l = layout_;
    p.setFont(font());
    p.setPen(rgb565(eq_color::TEXT));
    // Gain lines run from the top; line i carries the label of the entry
    // counted from the other end, so the highest gain is at the top. The
    // bottom label sits above its line, the others are centred on theirs.
    const int count = static_cast<int>(gain_table_.size());
    for (int i = 0; i < count; ++i) {
        const char* label = gain_table_[static_cast<std::size_t>(count - 1 - i)].label;
        // An empty label leaves its line without text.
        if (!*label) continue;
        const int y = l.y0 + gain_table_[static_cast<std::size_t>(i)].position;
        const int top = i == count - 1 ? y - l.label_h : y - l.label_h / 2;
        p.drawText(QRect(pad_.left, top, l.label_w, l.label_h), Qt::AlignRight | Qt::AlignVCenter,
                   QString::fromLatin1(label));
    }
    // Frequency labels hang below the plot, centred on their lines.
    const QFontMetrics fm(font());
    for (const EqAxisEntry& e : freq_table_) {
        if (!*e.label) continue;
        const QString text = QString::fromLatin1(e.label);
        // The text is measured so that its rectangle can be centred on the line's column.
        const int w = fm.horizontalAdvance(text);
        p.drawText(QRect(l.x0 + e.position - w / 2, l.y0 + l.h, w + 1, l.label_h),
                   Qt::AlignLeft | Qt::AlignTop, text);
    }
}

void EqGraph::render_frame() {
    if (static_dirty_ || static_layer_.size() != size()) render_static();
    if (frame_.size() != size()) frame_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    // A plain byte copy works because both images now have the same size and format.
    std::memcpy(frame_.bits(), static_layer_.constBits(),
                static_cast<std::size_t>(static_layer_.sizeInBytes()));
    frame_dirty_ = false;
    if (!eq_layout_has_plot(layout_)) return;

    const EqLayout& l = layout_;
    const QRect plot = eq_layout_plot(l);
    const int bottom = l.y0 + l.h;
    // Drawing order: bars, grid, sum curve, selected curve, points. Each later layer covers the
    // earlier ones.
    if (rta_on_) {
        for (int j = 0; j < EQ_RTA_BANDS; ++j) {
            QRect bar = rta_bars_[static_cast<std::size_t>(j)];
            // Example with h 100: level 40 puts the top 40 rows above the bottom. The max keeps
            // levels above 100 from reaching over the plot.
            bar.setTop(
                std::max(l.y0, bottom - rta_levels_[static_cast<std::size_t>(j)] * l.h / 100));
            eq_raster_blend_rect(frame_, plot, bar, rgb_of(rta_color_), RTA_OPA);
        }
    }
    draw_grid();
    // sum_ holds the heights already cached per column; painting computes no curve.
    eq_raster_curve(frame_, plot, l.x0, bottom, sum_, l.zero_row,
                    {rgb_of(curve_color_), fill_opa_, outline_, true});
    // The size check skips a selected curve that does not have one value per column of sum_. Its
    // centi-dB values become heights here.
    if (selected_ && selected_->curve.size() == sum_.size()) {
        selected_heights_.resize(sum_.size());
        for (std::size_t j = 0; j < sum_.size(); ++j)
            selected_heights_[j] = eq_layout_level_height(l, selected_->curve[j]);
        eq_raster_curve(frame_, plot, l.x0, bottom, selected_heights_, l.zero_row,
                        {rgb_of(eq_color::SELECTED_CURVE), SELECTED_CURVE_OPA, outline_, true});
    }
    if (!compact_) draw_points();
    // Runs last because the edge grid lines reach one pixel outside the plot, into the corners.
    restore_corners(frame_, static_layer_, bg_radius_);
}

void EqGraph::draw_grid() {
    const EqLayout& l = layout_;
    const QRect all = frame_.rect();
    // The frame is the whole image, so the edge lines that sit one pixel outside the plot are not
    // clipped away.
    if (compact_ && !plain_grid_) {
        // The compact form shows only where 0 dB is.
        eq_raster_hline(frame_, eq_layout_plot(l), l.y0 + l.h - l.zero_row, l.x0, l.x0 + l.n - 1,
                        rgb_of(eq_color::ZERO_LINE), 0, 0);
        return;
    }
    // A dash of 0 draws the line solid: with plain_grid_ every inner line is solid as well.
    const int dash = plain_grid_ ? 0 : DASH;
    const QRgb outer = rgb_of(eq_color::GRID_OUTER), inner = rgb_of(eq_color::GRID_INNER);
    const std::size_t last_f = freq_table_.size() - 1, last_g = gain_table_.size() - 1;
    for (std::size_t i = 0; i <= last_f; ++i) {
        const bool edge = i == 0 || i == last_f;
        eq_raster_vline(frame_, all, l.x0 + freq_table_[i].position, l.y0, l.y0 + l.h,
                        edge ? outer : inner, edge ? 0 : dash, GAP);
    }
    for (std::size_t i = 0; i <= last_g; ++i) {
        const bool edge = i == 0 || i == last_g;
        // The top and bottom gain lines reach one pixel further on each side so they meet the edge
        // verticals at -1 and n.
        const int ext = edge ? 1 : 0;
        eq_raster_hline(frame_, all, l.y0 + gain_table_[i].position, l.x0 - ext, l.x0 + l.n + ext,
                        edge ? outer : inner, edge ? 0 : dash, GAP);
    }
}

void EqGraph::draw_points() {
    const EqLayout& l = layout_;
    // The radius is half a label height, the same half width that hit_point uses for its hit box.
    const int r = l.label_h / 2;
    QPainter p(&frame_);
    // The clip keeps circles near the edge from covering the labels around the plot.
    p.setClipRect(eq_layout_plot(l));
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(font());
    const QColor text = rgb565(eq_color::TEXT);
    QRect selected_circle;
    int band_index = 0;
    for_each_point([&](const EqPoint& pt) {
        const QPoint c = eq_layout_point_centre(l, pt.freq, pt.kind == EQ_POINT_BAND ? pt.gain : 0);
        // The 0.5 offset puts the circle's centre on the centre of pixel c.
        const QRectF circle(c.x() + 0.5 - r, c.y() + 0.5 - r, 2 * r, 2 * r);
        QColor fill;
        QString name;
        switch (pt.kind) {
        case EQ_POINT_HIGH_PASS:
            fill = rgb565(eq_color::HIGH_PASS);
            name = QStringLiteral("H");
            break;
        case EQ_POINT_LOW_PASS:
            fill = rgb565(eq_color::LOW_PASS);
            name = QStringLiteral("L");
            break;
        case EQ_POINT_BAND:
            fill = rgb565(eq_color::BAND, BAND_OPA);
            // Bands are numbered 1, 2, 3 ... in drawing order, which follows bands_.
            name = QString::number(++band_index);
            break;
        }
        // The selected point takes the selected colour, whatever its kind.
        if (&pt == selected_) {
            fill = rgb565(eq_color::SELECTED, BAND_OPA);
            selected_circle = QRect(c.x() - r, c.y() - r, 2 * r, 2 * r);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawEllipse(circle);
        p.setPen(text);
        p.drawText(circle, Qt::AlignCenter, name);
    });
    // The tooltip shows only while a point is being dragged.
    if (!selected_ || !dragging_) return;

    const QRect box = eq_tooltip_rect(selected_circle, l.label_h, eq_layout_plot(l));
    p.setPen(Qt::NoPen);
    p.setBrush(rgb565(eq_color::BAND, TOOLTIP_OPA));
    p.drawRoundedRect(box, TOOLTIP_RADIUS, TOOLTIP_RADIUS);
    char tip[EQ_TOOLTIP_TEXT_MAX];
    eq_tooltip_text(*selected_, tip);
    p.setPen(text);
    const int v_align = selected_->kind == EQ_POINT_BAND ? Qt::AlignTop : Qt::AlignVCenter;
    p.drawText(box.adjusted(TEXT_INDENT, 0, 0, 0), Qt::AlignLeft | v_align,
               QString::fromLatin1(tip));
}
