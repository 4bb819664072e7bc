// The recording routing matrix: one row per recording track ("REC1" ...),
// one column per source, and a dot where a track takes a source. A tap on a
// crossing assigns it; pages read the mapping afterwards.
#pragma once

#include <QWidget>

#include <array>
#include <cstdint>

inline constexpr int MATRIX_MAX_ROWS = 32;
inline constexpr int MATRIX_MAX_COLUMNS = 34;
inline constexpr std::uint8_t MATRIX_UNASSIGNED = 0xFF;

class RoutingMatrix : public QWidget {
    Q_OBJECT

  public:
    explicit RoutingMatrix(QWidget* parent = nullptr);
    // 2 .. 32 rows and 2 .. 34 columns, else false and nothing changes.
    // Resets the labels and the mapping to the default (track i takes
    // source i).
    bool set_size(int rows, int columns);
    int rows() const { return rows_; }
    int columns() const { return columns_; }
    void set_column_label(int i, const QString& text); // at most 7 characters
    QString column_label(int i) const;
    // Assigns a crossing as a tap does; -1 for the column (or, when the
    // mapping is kept per column, for the row) clears that entry; both -1
    // restore the default mapping. False for anything out of range.
    bool set(int row, int column);
    int source_of(int row) const; // the column of a row, -1 for none
    int row_of(int column) const; // the row of a column, -1 for none
    // The mapping is kept per column when there are fewer columns than
    // rows, per row otherwise.
    bool mapped_by_column() const { return columns_ < rows_; }
    const std::array<std::uint8_t, MATRIX_MAX_COLUMNS>& mapping() const { return map_; }
    int pressed_row() const { return pressed_row_; }
    int pressed_column() const { return pressed_column_; }
    // Centre lines of row i and column i, in widget coordinates.
    int row_y(int i) const;
    int column_x(int i) const;
    QSize sizeHint() const override { return {480, 320}; }

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    void lay_out();
    void reset_mapping();
    void assign(int row, int column, std::uint8_t value_of_other);

    int rows_ = 0, columns_ = 0;
    std::array<QString, MATRIX_MAX_COLUMNS> column_labels_;
    std::array<std::uint8_t, MATRIX_MAX_COLUMNS> map_{};
    int pressed_row_ = -1, pressed_column_ = -1;
    // Layout: the label column's width, the column-label line's height and
    // the spacing of rows and columns.
    int label_w_ = 0, label_h_ = 0;
    double row_step_ = 0, column_step_ = 0;
};

RoutingMatrix* matrix_create(QWidget* parent);
inline bool matrix_set_size(RoutingMatrix* m, int rows, int columns) {
    return m->set_size(rows, columns);
}
inline void matrix_set_column_label(RoutingMatrix* m, int i, const QString& text) {
    m->set_column_label(i, text);
}
inline bool matrix_set(RoutingMatrix* m, int row, int column) {
    return m->set(row, column);
}
inline void matrix_get_size(const RoutingMatrix* m, int* rows, int* columns) {
    *rows = m->rows();
    *columns = m->columns();
}
inline int matrix_source_of(const RoutingMatrix* m, int row) {
    return m->source_of(row);
}
inline int matrix_row_of(const RoutingMatrix* m, int column) {
    return m->row_of(column);
}
