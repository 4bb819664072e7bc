/*
 * Draws a grid of row lines (labelled from REC1) and column lines, with a dot at each assigned
 * crossing. The assignment lives in map_, one byte per entry of the axis chosen by
 * mapped_by_column, holding the index on the other axis or MATRIX_UNASSIGNED. A left press records
 * and highlights the row and column slots under the pointer. A release inside the widget assigns
 * or takes back the pressed crossing, if any, and then calls the callback. lay_out turns the size
 * and font into label sizes and line spacing shared by row_y, column_x, slot_at and paintEvent; it
 * runs on every resize, font change and size change.
 */
#include "ui/widgets/routing_matrix.h"

#include "ui/toolkit/colors.h"
#include "ui/widgets/widget_style.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int PAD = 6;
constexpr int LABEL_MARGIN = 8; // between the row labels and the first column
constexpr std::uint16_t LINE_COLOR = ui_color::MATRIX_LINE;
constexpr std::uint16_t SELECTED_COLOR = ui_color::WARNING;
constexpr std::uint16_t DOT_COLOR = ui_color::FAILURE;
constexpr int DOT_MAX = 12;

QString row_label(int i) {
    // Row 0 is labelled "REC1".
    return QStringLiteral("REC%1").arg(i + 1);
}

// The slot of a line under coordinate v: lines sit in the middle of evenly
// spaced slots, so this is the line within half a spacing of v.
int slot_at(double v, double start, double step, int count) {
    // Slot i covers start + i*step up to start + (i+1)*step. With start 50 and step 20, v = 75
    // gives slot 1, whose line is at 80. Points before the grid or past the last slot give -1.
    if (step <= 0 || v < start) return -1;
    const int i = static_cast<int>((v - start) / step);
    return i < count ? i : -1;
}

} // namespace

RoutingMatrix::RoutingMatrix(QWidget* parent) : QWidget(parent) {
    setFont(widget_small_font());
    resize(480, 320);
    // Starts at the largest grid, which also lays it out and sets the default labels and mapping.
    set_size(MATRIX_MAX_ROWS, MATRIX_MAX_COLUMNS);
}

RoutingMatrix* matrix_create(QWidget* parent) {
    return new RoutingMatrix(parent);
}

void RoutingMatrix::set_callback(MatrixCallback cb, void* user) {
    cb_ = cb;
    user_ = user;
}

bool RoutingMatrix::set_size(int rows, int columns) {
    if (rows < 2 || rows > MATRIX_MAX_ROWS || columns < 2 || columns > MATRIX_MAX_COLUMNS)
        return false;
    rows_ = rows;
    columns_ = columns;
    for (int i = 0; i < MATRIX_MAX_COLUMNS; ++i)
        column_labels_[i] = QString::number(i + 1);
    reset_mapping();
    // Old press positions may lie outside the new grid.
    pressed_row_ = pressed_column_ = -1;
    lay_out();
    update();
    return true;
}

void RoutingMatrix::reset_mapping() {
    // Because the mapping is keyed on the shorter axis, entry i's default partner i always exists
    // on the longer axis; for example, 8 rows by 4 columns maps column c to row c.
    const int used = std::max(rows_, columns_);
    for (int i = 0; i < MATRIX_MAX_COLUMNS; ++i)
        map_[i] = i < used ? static_cast<std::uint8_t>(i) : MATRIX_UNASSIGNED;
}

void RoutingMatrix::set_column_label(int i, const QString& text) {
    if (i < 0 || i >= MATRIX_MAX_COLUMNS) return;
    // Longer labels are cut to their first 7 characters.
    column_labels_[i] = text.left(7);
    update();
}

QString RoutingMatrix::column_label(int i) const {
    return i < 0 || i >= MATRIX_MAX_COLUMNS ? QString() : column_labels_[i];
}

bool RoutingMatrix::set(int row, int column) {
    if (row == -1 && column == -1) {
        reset_mapping();
        update();
        return true;
    }
    // Only the keyed axis must be a real index. The other may be -1, which stores
    // MATRIX_UNASSIGNED and clears the entry.
    if (mapped_by_column()) {
        if (column < 0 || column >= columns_ || row < -1 || row >= rows_) return false;
    } else if (row < 0 || row >= rows_ || column < -1 || column >= columns_) {
        return false;
    }
    const int other = mapped_by_column() ? row : column;
    assign(row, column, other < 0 ? MATRIX_UNASSIGNED : static_cast<std::uint8_t>(other));
    return true;
}

void RoutingMatrix::assign(int row, int column, std::uint8_t value_of_other) {
    // Only the entry for the keyed axis changes; other entries holding the same partner are left
    // as they are.
    map_[mapped_by_column() ? column : row] = value_of_other;
    update();
}

int RoutingMatrix::source_of(int row) const {
    if (row < 0 || row >= rows_) return -1;
    // When keyed per row, the entry is read directly, and MATRIX_UNASSIGNED or any value not below
    // columns_ gives -1. When keyed per column, the lowest column whose entry holds the row is
    // returned.
    if (!mapped_by_column()) return map_[row] < columns_ ? map_[row] : -1;
    for (int c = 0; c < columns_; ++c)
        if (map_[c] == row) return c;
    return -1;
}

int RoutingMatrix::row_of(int column) const {
    if (column < 0 || column >= columns_) return -1;
    // Mirrors source_of: a direct lookup when keyed per column, otherwise the lowest row whose
    // entry holds the column.
    if (mapped_by_column()) return map_[column] < rows_ ? map_[column] : -1;
    for (int r = 0; r < rows_; ++r)
        if (map_[r] == column) return r;
    return -1;
}

void RoutingMatrix::lay_out() {
    const QFontMetrics fm(font());
    label_w_ = 0;
    for (int r = 0; r < rows_; ++r)
        label_w_ = std::max(label_w_, fm.horizontalAdvance(row_label(r)));
    label_w_ += LABEL_MARGIN;
    label_h_ = fm.height();
    const QRect area = rect().adjusted(PAD, PAD, -PAD, -PAD);
    // Rows share the height below the column-label line, and columns share the width right of the
    // row labels. A 320-high widget with 16-pixel text gives (308 - 16) / 32 = 9.125 per row. The
    // clamp at 0 gives a tiny widget zero spacing rather than a negative one.
    row_step_ = std::max(0, area.height() - label_h_) / static_cast<double>(rows_);
    column_step_ = std::max(0, area.width() - label_w_) / static_cast<double>(columns_);
}

int RoutingMatrix::row_y(int i) const {
    // Lines sit in the middle of their slots: with the numbers above, row 0 is at 6 + 16 + 4.56,
    // truncated to 26.
    return static_cast<int>(PAD + label_h_ + row_step_ * (i + 0.5));
}

int RoutingMatrix::column_x(int i) const {
    return static_cast<int>(PAD + label_w_ + column_step_ * (i + 0.5));
}

void RoutingMatrix::resizeEvent(QResizeEvent*) {
    lay_out();
}

void RoutingMatrix::changeEvent(QEvent* e) {
    if (e->type() == QEvent::FontChange) lay_out();
    QWidget::changeEvent(e);
}

void RoutingMatrix::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const QPointF pos = e->position();
    // A press outside the grid leaves -1 in one or both fields, so the release assigns nothing.
    pressed_row_ = slot_at(pos.y(), PAD + label_h_, row_step_, rows_);
    pressed_column_ = slot_at(pos.x(), PAD + label_w_, column_step_, columns_);
    update();
}

void RoutingMatrix::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    // A release outside the widget cancels the tap; it neither assigns nor reports.
    const bool click = rect().contains(e->position().toPoint());
    if (click && pressed_row_ >= 0 && pressed_column_ >= 0) {
        // A tap on a crossing already assigned takes it back.
        const bool assigned = source_of(pressed_row_) == pressed_column_;
        // The stored partner is the index on the axis that is not the key.
        const int other = mapped_by_column() ? pressed_row_ : pressed_column_;
        assign(pressed_row_, pressed_column_,
               assigned ? MATRIX_UNASSIGNED : static_cast<std::uint8_t>(other));
    }
    pressed_row_ = pressed_column_ = -1;
    update();
    // Reported for any release inside the widget, even one off the grid, after the mapping has
    // changed.
    if (click && cb_) cb_(this, MATRIX_CLICKED, user_);
}

void RoutingMatrix::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    const QRect area = rect().adjusted(PAD, PAD, -PAD, -PAD);
    const int grid_left = PAD + label_w_, grid_top = PAD + label_h_;
    const QColor line = rgb565(LINE_COLOR), selected = rgb565(SELECTED_COLOR);

    for (int r = 0; r < rows_; ++r) {
        const int y = row_y(r);
        p.fillRect(QRect(grid_left, y, area.right() - grid_left + 1, 1),
                   r == pressed_row_ ? selected : line);
        p.setPen(Qt::white);
        p.drawText(QRect(area.left(), y - label_h_ / 2, label_w_, label_h_),
                   Qt::AlignLeft | Qt::AlignVCenter, row_label(r));
    }
    const int step = static_cast<int>(column_step_);
    for (int c = 0; c < columns_; ++c) {
        const int x = column_x(c);
        p.fillRect(QRect(x, grid_top, 1, area.bottom() - grid_top + 1),
                   c == pressed_column_ ? selected : line);
        p.setPen(Qt::white);
        p.drawText(QRect(x - step / 2 - 4, area.top(), step + 8, label_h_), Qt::AlignCenter,
                   column_labels_[c]);
    }

    p.setRenderHint(QPainter::Antialiasing);
    // Dots take 60% of the smaller spacing, kept between 4 and 12 pixels; spacings of 9.125 and 13
    // give about 5.5.
    const double dot =
        std::clamp(std::min(row_step_, column_step_) * 0.6, 4.0, static_cast<double>(DOT_MAX));
    QColor border = widget_color::BLUE;
    // 178 of 255 makes the border about 70% opaque.
    border.setAlpha(178);
    p.setPen(QPen(border, 1));
    p.setBrush(rgb565(DOT_COLOR));
    const int entries = mapped_by_column() ? columns_ : rows_;
    const int others = mapped_by_column() ? rows_ : columns_;
    for (int i = 0; i < entries; ++i) {
        // Skips unassigned entries and any partner beyond the current other axis.
        if (map_[i] >= others) continue;
        const int r = mapped_by_column() ? map_[i] : i;
        const int c = mapped_by_column() ? i : map_[i];
        // The half-pixel shift centres the dot on the one-pixel-wide line.
        p.drawEllipse(QPointF(column_x(c) + 0.5, row_y(r) + 0.5), dot / 2, dot / 2);
    }
}
