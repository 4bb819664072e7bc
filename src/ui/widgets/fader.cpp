/*
 * Draws and drives a vertical fader whose knob position, from 0 to FADER_POS_MAX, maps to a value
 * through a table law or an integer range. layout_geometry computes the geometry lazily, and the
 * card, track, ticks and labels are cached in a pixmap. relayout drops both whenever size,
 * margins, font, look, knob or law change, and paintEvent then adds only the fill, the glow and
 * the knob. Mouse events grab the knob, and drag_to turns the pointer's y into a value that is
 * reported; values set through the fader_ functions are not.
 */
#include "ui/widgets/fader.h"

#include "ui/res/resources.h"
#include "ui/toolkit/colors.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr int GLOW_WIDTH = 24; // spread of the glow, both sides together
constexpr std::uint16_t KNOB_FALLBACK_COLOR = ui_color::FADER_KNOB_FALLBACK;

// Round to the nearest integer, half away from zero, kept inside int.
int round_to_int(float v) {
    // Clamping to ±1e9 keeps lround's result inside int, so huge finite values saturate instead of
    // overflowing.
    return static_cast<int>(std::lround(std::clamp(v, -1e9f, 1e9f)));
}

// A soft halo around a rounded rectangle: rings of falling opacity, so the
// colour fades out over half the glow width.
void draw_glow(QPainter& p, const QRectF& r, qreal radius, const QColor& color) {
    QColor c = color;
    c.setAlpha(20);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // Twelve rings from 12 pixels out down to 1, each at alpha 20. A point just outside r lies
    // under all twelve and gets the most colour; the outermost ring lies under only one.
    for (int d = GLOW_WIDTH / 2; d >= 1; --d)
        p.drawRoundedRect(r.adjusted(-d, -d, d, d), radius + d, radius + d);
}

} // namespace

Fader::Fader(QWidget* parent) : QWidget(parent) {
    setContentsMargins(16, 16, 16, 16);
    resize(sizeHint());
    set_knob_image("res/common/img_slider_normal.png");
    compute_marks();
}

void Fader::set_callback(FaderCallback cb, void* user) {
    cb_ = cb;
    user_ = user;
}

void Fader::report(int event) {
    if (cb_) cb_(this, event, user_);
}

void Fader::set_look(const FaderLook& look) {
    look_ = look;
    relayout();
}

void Fader::set_knob_image(const char* path) {
    knob_ = res_image(path);
    // A null image gives a zero knob size, so the knob's travel then spans the whole padded
    // height.
    knob_w_ = knob_.isNull() ? 0 : knob_.width();
    knob_h_ = knob_.isNull() ? 0 : knob_.height();
    relayout();
}

void Fader::set_law(const float* table, int count) {
    // Built-in laws are recognised by the table's address and count, not by its contents, so a
    // copy of one becomes a custom law.
    if (!table || (table == FADER_LAW_10DB.values && count == FADER_LAW_10DB.count)) {
        law_ = FADER_LAW_10DB;
        mode_ = FADER_MODE_10DB;
    } else if (table == FADER_LAW_0DB.values && count == FADER_LAW_0DB.count) {
        law_ = FADER_LAW_0DB;
        mode_ = FADER_MODE_0DB;
    } else {
        // A law needs two entries to have a slope; a shorter one is refused.
        if (count < 2) return;
        law_ = {table, count};
        mode_ = FADER_MODE_CUSTOM;
    }
    // compute_marks returns early for a custom law, so its ticks stay those of the previous
    // built-in law.
    compute_marks();
    relayout();
}

int Fader::position() const {
    if (mode_ == FADER_MODE_RANGE) return fader_range_position(value_int_, range_min_, range_max_);
    return fader_law_position(law_, value_);
}

int Fader::knob_y(int position) const {
    const FaderGeometry& g = layout_geometry();
    // Position 0 puts the knob centre on bottom, and larger positions move it up in proportion;
    // the integer division truncates toward bottom.
    return g.bottom - (g.bottom - g.top + 1) * position / FADER_POS_MAX;
}

QRect Fader::knob_rect() const {
    const FaderGeometry& g = layout_geometry();
    const int cx = (g.x1 + g.x2 + 1) / 2;
    const int cy = knob_y(position());
    return {cx - knob_w_ / 2, cy - knob_h_ / 2, knob_w_, knob_h_};
}

bool Fader::labels_drawn() const {
    return look_.show_labels && (mode_ == FADER_MODE_10DB || mode_ == FADER_MODE_0DB);
}

void Fader::compute_marks() {
    // Only the built-in laws have a scale; the others keep the last one.
    if (mode_ != FADER_MODE_10DB && mode_ != FADER_MODE_0DB) return;
    const float* marks = nullptr;
    // Takes the full MARKS table for the 10 dB law and only its first eight entries, -120 to 0,
    // for the 0 dB law. Each mark is placed through the current law.
    mark_count_ = fader_law_marks(static_cast<FaderMode>(mode_), &marks);
    for (int i = 0; i < mark_count_; ++i) {
        mark_db_[i] = marks[i];
        mark_pos_[i] = fader_law_position(law_, marks[i]);
    }
}

void Fader::relayout() {
    // An invalid QSize never equals a widget's size, so the next layout_geometry call recomputes.
    // The null pixmap makes the next paint redraw the static part.
    geo_size_ = QSize();
    static_ = QPixmap();
    update();
}

const FaderGeometry& Fader::layout_geometry() const {
    if (geo_size_ != size()) compute_geometry();
    return geo_;
}

void Fader::compute_geometry() const {
    const QMargins pad = contentsMargins();
    FaderGeometry g;
    // The width of "-00" is measured only when labels are drawn; otherwise no room is kept for
    // them.
    g.label_w = labels_drawn() ? fontMetrics().horizontalAdvance(QStringLiteral("-00")) : 0;
    // Uncentred, the track sits mid-way in the room right of the labels and their gap: width 130,
    // label_w 20 and label_gap 4 give 77.
    g.centre_x = look_.centred ? width() / 2 : (g.label_w + width() + look_.label_gap) / 2;
    if (look_.tick_gap >= 0) {
        g.tick_gap = look_.tick_gap;
    } else {
        // Makes the ticks end at the knob's edges: knob 30, ticks 10 and track 4 give 8. A result
        // below 5 becomes 4.
        g.tick_gap = (knob_w_ - look_.tick_len - look_.track_w) / 2;
        if (g.tick_gap < 5) g.tick_gap = 4;
    }
    g.x1 = g.centre_x + look_.x_offset - look_.track_w / 2;
    g.x2 = g.x1 + look_.track_w - 1;
    g.y1 = pad.top();
    g.y2 = height() - pad.bottom() - 1;
    // The knob centre stops half a knob inside the padding, so the whole knob stays within the
    // padded area.
    g.top = knob_h_ / 2 + pad.top();
    g.bottom = height() - pad.bottom() - knob_h_ / 2;
    geo_ = g;
    geo_size_ = size();
}

bool Fader::event(QEvent* e) {
    if (e->type() == QEvent::ContentsRectChange || e->type() == QEvent::FontChange) relayout();
    return QWidget::event(e);
}

void Fader::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    relayout();
}

void Fader::update_knob_column() {
    const FaderGeometry& g = layout_geometry();
    // A value change moves the knob and the fill only, up and down one
    // column that does not depend on the value: repaint that column.
    const QRect k = knob_rect();
    // Widened on each side by half the glow width plus glow_radius, and at least 2. It spans the
    // full height, so one call repaints both the old and the new place of the knob and fill.
    const int margin = std::max(GLOW_WIDTH / 2 + look_.glow_radius, 2);
    update(QRect(std::min(k.left(), g.x1) - margin, 0,
                 std::max(k.width(), g.x2 - g.x1 + 1) + 2 * margin, height()));
}

void Fader::render_static() {
    const FaderGeometry& g = layout_geometry();
    const qreal dpr = devicePixelRatioF();
    // Sized in device pixels with the ratio set, so the cached picture stays sharp on high-density
    // screens.
    static_ = QPixmap((QSizeF(size()) * dpr).toSize());
    static_.setDevicePixelRatio(dpr);
    static_.fill(Qt::transparent);
    QPainter p(&static_);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal half = look_.border_width / 2.0;
    // Inset by half the border width, so the pen's stroke falls wholly inside the widget.
    const QRectF card = QRectF(rect()).adjusted(half, half, -half, -half);
    p.setPen(look_.border_width > 0 ? QPen(rgb565(look_.border_color), look_.border_width)
                                    : QPen(Qt::NoPen));
    p.setBrush(rgb565(look_.bg_color, look_.bg_opa));
    p.drawRoundedRect(card, look_.radius, look_.radius);

    const QRectF track(g.x1, g.y1, look_.track_w, g.y2 - g.y1 + 1);
    const qreal pill = look_.track_w / 2.0;
    p.setPen(Qt::NoPen);
    p.setBrush(rgb565(look_.track_color));
    p.drawRoundedRect(track, pill, pill);

    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor tick = rgb565(look_.tick_color);
    const int left_end = g.x1 - g.tick_gap; // one past the left tick
    const int right_start = g.x2 + 1 + g.tick_gap;
    const bool labels = labels_drawn();
    const QFontMetrics fm = fontMetrics();
    p.setFont(font());
    for (int i = 0; i < mark_count_; ++i) {
        const int y = knob_y(mark_pos_[i]);
        p.fillRect(left_end - look_.tick_len, y, look_.tick_len, 1, tick);
        p.fillRect(right_start, y, look_.tick_len, 1, tick);
        if (!labels) continue;
        const QString text =
            mark_db_[i] <= -120.0f ? QStringLiteral("-\u221e") : QString::number(int(mark_db_[i]));
        const int right = left_end - look_.tick_len - look_.label_gap;
        // The label box runs from the left edge to label_gap short of the left tick and is
        // right-aligned, so each label ends next to its tick.
        const QRect box(0, y - fm.height() / 2, right, fm.height());
        p.setPen(tick);
        p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, text);
    }
}

void Fader::paintEvent(QPaintEvent*) {
    const FaderGeometry& g = layout_geometry();
    // A pixmap of the wrong size, after a resize or a move to a screen of another ratio, is
    // rendered again.
    if (static_.isNull() || static_.size() != (QSizeF(size()) * devicePixelRatioF()).toSize())
        render_static();
    QPainter p(this);
    p.drawPixmap(0, 0, static_);
    p.setRenderHint(QPainter::Antialiasing);

    const QRect knob = knob_rect();
    const int ky = knob_y(position());
    const QColor fill = rgb565(look_.fill_color);
    if (look_.show_fill && ky <= g.y2) {
        const QRectF part(g.x1, ky, look_.track_w, g.y2 - ky + 1);
        const qreal pill = look_.track_w / 2.0;
        if (look_.glow) draw_glow(p, part, pill, fill);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(part, pill, pill);
    }
    if (dragging_ && look_.show_fill && look_.glow) {
        draw_glow(p, knob, look_.glow_radius, fill);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(knob, look_.glow_radius, look_.glow_radius);
    }
    if (!knob_.isNull()) {
        p.drawPixmap(knob.topLeft(), knob_);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(rgb565(KNOB_FALLBACK_COLOR));
        p.drawRoundedRect(knob, 4, 4);
    }
}

void Fader::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    // Set before the knob test, so a press anywhere on the fader still ends in FADER_CLICKED on
    // release.
    pressed_ = true;
    // Only the knob can be grabbed; a press on the track elsewhere does nothing.
    if (!knob_rect().contains(e->position().toPoint())) return;
    dragging_ = true;
    last_point_ = e->position().toPoint();
    update_knob_column();
}

void Fader::mouseMoveEvent(QMouseEvent* e) {
    if (!dragging_) return;
    const QPoint at = e->position().toPoint();
    if (at == last_point_) return;
    last_point_ = at;
    drag_to(at.y());
}

void Fader::drag_to(int y) {
    const FaderGeometry& g = layout_geometry();
    // A fader too short for its knob has no travel to drag along.
    if (g.bottom <= g.top) return;
    // The pointer's y maps directly to a position, not relative to the grab point, so the knob
    // centre follows the pointer. With top 28 and bottom 128, y 78 gives half of FADER_POS_MAX.
    const int pos =
        std::clamp((g.bottom - y) * FADER_POS_MAX / (g.bottom - g.top), 0, FADER_POS_MAX);
    if (mode_ == FADER_MODE_RANGE) {
        const int v = fader_range_value(pos, range_min_, range_max_);
        // Positions that give the same integer report nothing, so a range fader reports only whole
        // steps.
        if (v == value_int_) return;
        value_int_ = v;
        value_ = static_cast<float>(v);
    } else {
        const float v = fader_law_value(law_, pos);
        if (v == value_) return;
        value_ = v;
        value_int_ = round_to_int(v);
    }
    update_knob_column();
    report(FADER_VALUE_CHANGED);
}

void Fader::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    if (dragging_) {
        dragging_ = false;
        update_knob_column();
    }
    // Sent after every left press and release that began on the fader, including after a drag.
    report(FADER_CLICKED);
}

Fader* fader_create(QWidget* parent) {
    return new Fader(parent);
}
void fader_set_knob_image(Fader* f, const char* path) {
    f->set_knob_image(path);
}
void fader_set_law(Fader* f, const float* table, int count) {
    f->set_law(table, count);
}

void fader_set_mode(Fader* f, int mode) {
    if (mode == FADER_MODE_10DB) f->set_law(FADER_LAW_10DB.values, FADER_LAW_10DB.count);
    if (mode == FADER_MODE_0DB) f->set_law(FADER_LAW_0DB.values, FADER_LAW_0DB.count);
}

void fader_set_range(Fader* f, int min, int max) {
    if (min >= max) return;
    f->mode_ = FADER_MODE_RANGE;
    f->range_min_ = min;
    f->range_max_ = max;
    // The law is reset to the 10 dB one, while the marks computed earlier are kept. The current
    // value is clamped into the new range, so 150 in 0..100 becomes 100.
    f->law_ = FADER_LAW_10DB;
    f->value_int_ = std::clamp(f->value_int_, min, max);
    f->value_ = static_cast<float>(f->value_int_);
    f->relayout();
}

void fader_set_value(Fader* f, float value) {
    if (f->dragging_ || !std::isfinite(value)) return;
    int as_int = round_to_int(value);
    if (f->mode_ == FADER_MODE_RANGE) {
        // Rounds and then clamps: 150.4 in 0..100 becomes 100, stored as both 100 and 100.0.
        as_int = std::clamp(as_int, f->range_min_, f->range_max_);
        value = static_cast<float>(as_int);
    }
    if (value == f->value_ && as_int == f->value_int_) return;
    f->value_ = value;
    f->value_int_ = as_int;
    f->update_knob_column();
}

float fader_get_value(const Fader* f) {
    return f->mode_ == FADER_MODE_RANGE ? static_cast<float>(f->value_int_) : f->value_;
}
int fader_get_int(const Fader* f) {
    return f->mode_ == FADER_MODE_RANGE ? f->value_int_ : round_to_int(f->value_);
}
int fader_get_mode(const Fader* f) {
    return f->mode_;
}

Fader* fader_create_on_strip(QWidget* parent, const StripFaderStyle& style) {
    auto* f = fader_create(parent);
    fader_set_knob_image(f, style.knob);
    FaderLook look = f->look();
    look.bg_opa = 0;
    look.border_width = 0;
    look.show_labels = style.show_labels;
    look.centred = true;
    look.tick_len = style.tick_len;
    look.tick_gap = style.tick_gap;
    look.glow_radius = style.glow_radius;
    look.x_offset = style.x_offset;
    f->set_look(look);
    return f;
}
