/*
 * Paints a widget as a rounded box from a BoxStyle record, and gives widgets a flex-like box
 * layout through dynamic properties. ui_style_box sets the style, fixed sizes and size policy and
 * stores a grow weight; ui_style_flex replaces the layout and stores the main and cross
 * placements. ui_flex_add reads these properties back and rebuilds the whole layout each time a
 * child is added. ui_flex_add does nothing unless ui_style_flex has given the parent a box layout
 * first.
 */
#include "ui/toolkit/box.h"

#include "ui/toolkit/colors.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVariant>

namespace {
// Dynamic property keys through which the style calls pass their settings to ui_flex_add.
const char* const GROW = "vorne32_grow";
const char* const MAIN_PLACE = "vorne32_main_place";
const char* const CROSS_PLACE = "vorne32_cross_place";
} // namespace

Box::Box(QWidget* parent) : QWidget(parent) {}

void Box::set_style_record(const BoxStyle& s) {
    style_ = s;
    update();
}

// Nothing is painted when fill opacity and border width are both 0. The rect is inset by half the
// border so the centred stroke stays inside: a 2-pixel border on a 100×50 box draws on a 98×48
// rect from (1,1).
void Box::paintEvent(QPaintEvent*) {
    if (style_.bg_opa == 0 && style_.border_width == 0) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal half = style_.border_width / 2.0;
    const QRectF r = QRectF(rect()).adjusted(half, half, -half, -half);
    QPainterPath path;
    path.addRoundedRect(r, style_.radius, style_.radius);
    if (style_.bg_opa > 0) p.fillPath(path, rgb565(style_.bg_color, style_.bg_opa));
    if (style_.border_width > 0) {
        p.setPen(QPen(rgb565(style_.border_color, style_.border_opa), style_.border_width));
        p.drawPath(path);
    }
}

// A width or height of 0 or more, other than UI_SIZE_CONTENT, fixes that size; a negative one
// makes the box expand with its magnitude as the grow weight, so a width of -2 gives grow 2. If
// both are negative, the height's weight wins. A radius or pad below 0 keeps the current value.
void ui_style_box(Box* box, int width, int height, int pad, int bg_opa, std::uint16_t bg_color,
                  int radius, int border_width) {
    BoxStyle s = box->style_record();
    s.bg_opa = bg_opa;
    s.bg_color = bg_color;
    if (radius >= 0) s.radius = radius;
    s.border_width = border_width;
    box->set_style_record(s);
    if (pad >= 0) box->setContentsMargins(pad, pad, pad, pad);
    QSizePolicy sp = box->sizePolicy();
    int grow = 0;
    if (width >= 0 && width != UI_SIZE_CONTENT) box->setFixedWidth(width);
    if (width < 0) {
        sp.setHorizontalPolicy(QSizePolicy::Expanding);
        grow = -width;
    }
    if (height >= 0 && height != UI_SIZE_CONTENT) box->setFixedHeight(height);
    if (height < 0) {
        sp.setVerticalPolicy(QSizePolicy::Expanding);
        grow = -height;
    }
    box->setSizePolicy(sp);
    box->setProperty(GROW, grow);
}

void ui_style_flex(QWidget* w, int flow, int main_place, int cross_place, int /*track_place*/,
                   int gap) {
    // The old layout is deleted first because a widget holds only one; the widget's content
    // margins move onto the new layout and are zeroed on the widget so the padding is not applied
    // twice.
    delete w->layout();
    auto* layout = new QBoxLayout(
        flow == UI_FLOW_COLUMN ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, w);
    layout->setContentsMargins(w->contentsMargins());
    w->setContentsMargins(0, 0, 0, 0);
    if (gap >= 0) layout->setSpacing(gap);
    w->setProperty(MAIN_PLACE, main_place);
    w->setProperty(CROSS_PLACE, cross_place);
}

namespace {

// For a row the cross axis is vertical, for a column horizontal; any other value gives no
// alignment, so the child fills the cross axis.
Qt::Alignment cross_alignment(int place, bool row) {
    switch (place) {
    case UI_PLACE_END:
        return row ? Qt::AlignBottom : Qt::AlignRight;
    case UI_PLACE_CENTER:
        return row ? Qt::AlignVCenter : Qt::AlignHCenter;
    case UI_PLACE_START:
        return row ? Qt::AlignTop : Qt::AlignLeft;
    default:
        return {};
    }
}

} // namespace

void ui_flex_add(QWidget* parent, QWidget* child) {
    auto* layout = qobject_cast<QBoxLayout*>(parent->layout());
    if (!layout) return;
    // Rebuild the row: stretch items around the children give the start,
    // end, centre and spacing placements; a growing child takes the free
    // space itself, so then no stretch is added.
    QList<QWidget*> children;
    // Every item is taken out; old stretches are deleted and only the widgets are kept, in order,
    // so the stretches can be laid out again.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (item->widget()) children.append(item->widget());
        delete item;
    }
    children.append(child);
    const bool row = layout->direction() == QBoxLayout::LeftToRight;
    const Qt::Alignment cross = cross_alignment(parent->property(CROSS_PLACE).toInt(), row);
    int main = parent->property(MAIN_PLACE).toInt();
    // A single growing child sets main to -1, which matches no placement, so no stretches are
    // added and that child takes the free space.
    for (QWidget* c : children)
        if (c->property(GROW).toInt() > 0) main = -1;
    const bool before = main == UI_PLACE_END || main == UI_PLACE_CENTER ||
                        main == UI_PLACE_SPACE_EVENLY || main == UI_PLACE_SPACE_AROUND;
    const bool after = main == UI_PLACE_START || main == UI_PLACE_CENTER ||
                       main == UI_PLACE_SPACE_EVENLY || main == UI_PLACE_SPACE_AROUND;
    const bool between = main == UI_PLACE_SPACE_EVENLY || main == UI_PLACE_SPACE_AROUND ||
                         main == UI_PLACE_SPACE_BETWEEN;
    if (before) layout->addStretch(1);
    for (int i = 0; i < children.size(); ++i) {
        // SPACE_AROUND puts weight 2 between children and 1 at each end, so the end gaps are half
        // the inner ones: three children get stretches 1, 2, 2, 1. SPACE_EVENLY uses 1 everywhere.
        if (i > 0 && between) layout->addStretch(main == UI_PLACE_SPACE_AROUND ? 2 : 1);
        // The child's grow weight is its stretch factor, and 0 for a child without the property.
        layout->addWidget(children[i], children[i]->property(GROW).toInt(), cross);
    }
    if (after) layout->addStretch(1);
}
