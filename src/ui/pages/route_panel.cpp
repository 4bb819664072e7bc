/*
 * Builds the ROUTE panel: a title and three groups (AUX, FX, MAIN), each of rows pairing a
 * RouteSlider with a name label. A slider holds a fraction from 0 to 1, paints a track, a fill and
 * a knob, and reports drags to the panel's slider_moved. slider_moved finds the slider's group and
 * row and passes them on to the panel's callback. set_row pushes a stored send word into a slider,
 * unless the user is dragging it.
 */
#include "ui/pages/route_panel.h"

#include "core/params/slot_role.h"
#include "core/params/value_kind.h"
#include "ui/res/resources.h"
#include "ui/toolkit/colors.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {
// Indexed by the same group numbers as groups_, sliders_ and labels_, so ROUTE_AUX, ROUTE_FX and
// ROUTE_MAIN serve as the indices 0 to 2.
constexpr int ROWS[3] = {ROUTE_AUX_ROWS, ROUTE_FX_ROWS, ROUTE_MAIN_ROWS};
// The knob radius, also the track's inset at each end so the knob never leaves the widget.
constexpr int KNOB_R = 6;
} // namespace

// Called while the user drags, on every change, with the new position.
using RouteSliderCallback = void (*)(RouteSlider* slider, double fraction, void* user);

class RouteSlider : public QWidget {
  public:
    explicit RouteSlider(QWidget* parent);
    void set_callback(RouteSliderCallback cb, void* user);
    void set_fraction(double f);
    double fraction() const { return fraction_; }
    void set_pre_fader(bool pre);
    bool dragging() const { return dragging_; }

  protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    void drag_to(int x);
    double fraction_ = 0.5;
    bool pre_ = false;
    bool dragging_ = false;
    RouteSliderCallback cb_ = nullptr;
    void* user_ = nullptr;
};

RouteSlider::RouteSlider(QWidget* parent) : QWidget(parent) {
    // 14 pixels: the knob's diameter plus 2.
    setMinimumHeight(2 * KNOB_R + 2);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void RouteSlider::set_callback(RouteSliderCallback cb, void* user) {
    cb_ = cb;
    user_ = user;
}

// Clamps to 0 to 1 and does not call the callback, so values set from the store never echo back as
// writes.
void RouteSlider::set_fraction(double f) {
    f = f < 0 ? 0 : f > 1 ? 1 : f;
    if (f == fraction_) return;
    fraction_ = f;
    update();
}

void RouteSlider::set_pre_fader(bool pre) {
    if (pre == pre_) return;
    pre_ = pre;
    update();
}

// Example: width 112 gives span 100, so x 56 gives (56 - 6) / 100 = 0.5. The callback runs only
// when the clamped fraction changes.
void RouteSlider::drag_to(int x) {
    const int span = width() - 2 * KNOB_R;
    const double f = span > 0 ? static_cast<double>(x - KNOB_R) / span : 0;
    const double clamped = f < 0 ? 0 : f > 1 ? 1 : f;
    if (clamped == fraction_) return;
    fraction_ = clamped;
    update();
    if (cb_) cb_(this, fraction_, user_);
}

// Any press starts a drag and jumps the knob to the pointer.
void RouteSlider::mousePressEvent(QMouseEvent* e) {
    dragging_ = true;
    drag_to(e->position().toPoint().x());
}

void RouteSlider::mouseMoveEvent(QMouseEvent* e) {
    if (dragging_) drag_to(e->position().toPoint().x());
}

// The repaint shrinks the knob back from its dragging size.
void RouteSlider::mouseReleaseEvent(QMouseEvent*) {
    dragging_ = false;
    update();
}

void RouteSlider::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = rgb565(pre_ ? ui_color::SEND_PRE_FADER : ui_color::AMBER);
    const QRectF track(KNOB_R, height() / 2.0 - 3, width() - 2 * KNOB_R, 6);
    p.setPen(QPen(rgb565(ui_color::LIGHT_BORDER, 76), 1));
    p.setBrush(colour.darker(250));
    p.drawRoundedRect(track, 3, 3);
    // The knob's centre on the track, matching drag_to's mapping.
    const qreal x = KNOB_R + (width() - 2 * KNOB_R) * fraction_;
    p.setBrush(colour);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(track.left(), track.top(), x - track.left(), track.height()), 3, 3);
    p.setBrush(Qt::white);
    // The knob grows by one pixel while dragged.
    const qreal r = dragging_ ? KNOB_R + 1 : KNOB_R;
    p.drawEllipse(QPointF(x, height() / 2.0), r, r);
}

RoutePanel::RoutePanel(QWidget* parent) : QWidget(parent) {
    setFont(font_14());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 6, 4, 6);
    column->setSpacing(7);
    title_ = new QLabel(QStringLiteral("ROUTE"), this);
    title_->setFont(font_20());
    title_->setAlignment(Qt::AlignCenter);
    white_text(title_);
    column->addWidget(title_);
    for (int g = 0; g < 3; ++g) {
        groups_[g] = new QWidget(this);
        auto* rows = new QVBoxLayout(groups_[g]);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(2);
        for (int r = 0; r < ROWS[g]; ++r) {
            auto* row = new QHBoxLayout;
            row->setContentsMargins(7, 0, 0, 0);
            row->setSpacing(6);
            // Each slider is given the panel as its user pointer, so its callback reaches
            // slider_moved.
            auto* s = new RouteSlider(groups_[g]);
            s->set_callback(
                [](RouteSlider* slider, double f, void* panel) {
                    static_cast<RoutePanel*>(panel)->slider_moved(slider, f);
                },
                this);
            auto* label = new QLabel(
                g == ROUTE_MAIN ? QString(r == 0 ? "L" : "R") : QString::number(r + 1), groups_[g]);
            label->setFont(font_12());
            white_text(label);
            label->setFixedWidth(44);
            row->addWidget(s, 1);
            row->addWidget(label);
            rows->addLayout(row);
            sliders_[g].push_back(s);
            labels_[g].push_back(label);
        }
        column->addWidget(groups_[g]);
    }
    column->addStretch(1);
}

void RoutePanel::set_callback(RoutePanelCallback cb, void* user) {
    cb_ = cb;
    user_ = user;
}

// Searches each group for the slider; the callback runs only when one is found and a callback is
// set.
void RoutePanel::slider_moved(const RouteSlider* s, double fraction) {
    for (int g = 0; g < 3; ++g) {
        const auto& row = sliders_[g];
        const auto it = std::find(row.begin(), row.end(), s);
        if (it != row.end() && cb_)
            cb_(this, g, static_cast<int>(it - row.begin()), fraction, user_);
    }
}

void RoutePanel::set_title(const QString& title) {
    title_->setText(title);
}
QString RoutePanel::title() const {
    return title_->text();
}
// No bounds checks here or in the row accessors below; group and row must lie within ROWS.
void RoutePanel::show_group(int group, bool shown) {
    groups_[group]->setVisible(shown);
}

void RoutePanel::set_row_name(int group, int row, const QString& name) {
    labels_[group][static_cast<std::size_t>(row)]->setText(name);
}

// A slider being dragged is skipped so reports of its own writes don't pull the knob from under
// the pointer; the position is read as out of 100, and bit 15 of the word picks the pre-fader
// colour.
void RoutePanel::set_row(int group, int row, std::uint16_t v) {
    RouteSlider* s = sliders_[group][static_cast<std::size_t>(row)];
    if (s->dragging()) return;
    s->set_fraction(value_position(KIND_SEND, v) / 100.0);
    s->set_pre_fader((v & 0x8000) != 0);
}

QWidget* RoutePanel::slider(int group, int row) const {
    return sliders_[group][static_cast<std::size_t>(row)];
}

double RoutePanel::row_fraction(int group, int row) const {
    return sliders_[group][static_cast<std::size_t>(row)]->fraction();
}

// The panel paints its own rounded background, as it has no style record.
void RoutePanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(rgb565(ui_color::CARD_BG));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(rect()), 4, 4);
}
