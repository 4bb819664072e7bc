// The recording routing matrix: one row per recording track ("REC1" ...),
// one column per source, and a dot where a track takes a source. A tap on a
// crossing assigns it (or, on one assigned, takes it back) and reports
// MATRIX_CLICKED; pages read the mapping afterwards.
#pragma once

#include <QWidget>

#include <array>
#include <cstdint>

inline constexpr int MATRIX_MAX_ROWS = 32;
inline constexpr int MATRIX_MAX_COLUMNS = 34;
inline constexpr std::uint8_t MATRIX_UNASSIGNED = 0xFF;

class RoutingMatrix;
enum MatrixEvent { MATRIX_CLICKED = 1 }; // a tap ended on the matrix
using MatrixCallback = void (*)(RoutingMatrix* matrix, int event, void* user);

// Sized, labelled, assigned and read through the matrix_ functions below.
class RoutingMatrix : public QWidget {
  public:
    explicit RoutingMatrix(QWidget* parent = nullptr);
    void set_callback(MatrixCallback cb, void* user);
    QString column_label(int i) const;
    const std::array<std::uint8_t, MATRIX_MAX_COLUMNS>& mapping() const { return map_; }
    int pressed_row() const { return pressed_row_; }
    int pressed_column() const { return pressed_column_; }
    // Centre lines of row i and column i, in widget coordinates.
    int row_y(int i) const;
    int column_x(int i) const;
    QSize sizeHint() const override { return {480, 320}; }

  protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    friend bool matrix_set_size(RoutingMatrix*, int, int);
    friend void matrix_set_column_label(RoutingMatrix*, int, const QString&);
    friend bool matrix_set(RoutingMatrix*, int, int);
    friend void matrix_get_size(const RoutingMatrix*, int*, int*);
    friend int matrix_source_of(const RoutingMatrix*, int);
    friend int matrix_row_of(const RoutingMatrix*, int);

    bool set_size(int rows, int columns);
    void set_column_label(int i, const QString& text);
    bool set(int row, int column);
    int source_of(int row) const;
    int row_of(int column) const;
    // The mapping is kept per column when there are fewer columns than
    // rows, per row otherwise.
    bool mapped_by_column() const { return columns_ < rows_; }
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
    MatrixCallback cb_ = nullptr;
    void* user_ = nullptr;
};

RoutingMatrix* matrix_create(QWidget* parent);
// 2 .. 32 rows and 2 .. 34 columns, else false and nothing changes. Resets
// the labels and the mapping to the default (track i takes source i).
inline bool matrix_set_size(RoutingMatrix* m, int rows, int columns) {
    return m->set_size(rows, columns);
}
// At most 7 characters.
inline void matrix_set_column_label(RoutingMatrix* m, int i, const QString& text) {
    m->set_column_label(i, text);
}
// Assigns a crossing as a tap does; -1 for the column (or, when the mapping
// is kept per column, for the row) clears that entry; both -1 restore the
// default mapping. False for anything out of range.
inline bool matrix_set(RoutingMatrix* m, int row, int column) {
    return m->set(row, column);
}
inline void matrix_get_size(const RoutingMatrix* m, int* rows, int* columns) {
    *rows = m->rows_;
    *columns = m->columns_;
}
// The column of a row and the row of a column, -1 for none.
inline int matrix_source_of(const RoutingMatrix* m, int row) {
    return m->source_of(row);
}
inline int matrix_row_of(const RoutingMatrix* m, int column) {
    return m->row_of(column);
}
