/*
 * Exercises a routing-matrix widget through its matrix_* functions and simulated pointer presses
 * and releases, covering the size limits, the default mapping, tapping crossings to assign and
 * unassign, presses that complete nothing, programmatic set and reset, label truncation and
 * drawing. Each test builds a visible widget with shown_matrix and reaches grid points through
 * crossing, which turns a row and column into pixels from the widget's own row_y and column_x. The
 * mapping array is read directly, and matrix_source_of and matrix_row_of check the same state from
 * the row side and the column side.
 */
#include "screenshot.h"
#include "ui/toolkit/colors.h"
#include "ui/widgets/routing_matrix.h"
#include "widget_events.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Created without a parent, so the returned unique_ptr is the only owner and deletes the widget
// when the test ends.
std::unique_ptr<RoutingMatrix> shown_matrix(QSize size) {
    std::unique_ptr<RoutingMatrix> m(matrix_create(nullptr));
    m->resize(size);
    m->show();
    return m;
}

// The x comes from the column and the y from the row, giving the pixel where that column's line
// meets that row's line.
QPoint crossing(const RoutingMatrix& m, int row, int column) {
    return {m.column_x(column), m.row_y(row)};
}

// Accepted sizes run from 2 to 32 rows and from 2 to 34 columns, as the edge cases on both sides
// show.
TEST(RoutingMatrix, SizesOutsideTheLimitsAreRejected) {
    auto m = shown_matrix({480, 320});
    EXPECT_EQ(m->size(), QSize(480, 320));
    int rows = 0, columns = 0;
    matrix_get_size(m.get(), &rows, &columns);
    EXPECT_EQ(rows, 32);
    EXPECT_EQ(columns, 34);
    ASSERT_TRUE(matrix_set_size(m.get(), 4, 6));
    const struct {
        int rows, columns;
        bool ok;
    } cases[] = {{1, 8, false}, {33, 8, false}, {8, 1, false}, {8, 35, false},
                 {2, 2, true},  {32, 34, true}, {8, 4, true},  {4, 6, true}};
    // Each pass first moves row 1 to source 0. A rejected size must leave that change in place,
    // while an accepted size must put the default mapping back.
    for (const auto& c : cases) {
        matrix_set(m.get(), 1, 0); // a user change that a rejected size keeps
        const bool ok = matrix_set_size(m.get(), c.rows, c.columns);
        EXPECT_EQ(ok, c.ok) << c.rows << "x" << c.columns;
        matrix_get_size(m.get(), &rows, &columns);
        if (ok) {
            EXPECT_EQ(rows, c.rows);
            EXPECT_EQ(columns, c.columns);
            EXPECT_EQ(matrix_source_of(m.get(), 1), 1) << "default mapping";
        } else {
            EXPECT_EQ(matrix_source_of(m.get(), 1), 0) << "unchanged";
        }
    }
}

TEST(RoutingMatrix, DefaultMappingTakesSourceIForTrackI) {
    auto m = shown_matrix({480, 320});
    ASSERT_TRUE(matrix_set_size(m.get(), 4, 6));
    const auto& map = m->mapping();
    // The array always has 34 entries. With 6 columns, entries 0 to 5 hold their own index and
    // every later entry holds 0xFF.
    for (int i = 0; i < 34; ++i)
        EXPECT_EQ(map[i], i < 6 ? i : 0xFF) << i;
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(matrix_source_of(m.get(), r), r);
    const struct {
        int column, row;
    } rows_of[] = {{0, 0}, {3, 3}, {4, -1}, {5, -1}, {6, -1}, {-1, -1}};
    for (const auto& c : rows_of)
        EXPECT_EQ(matrix_row_of(m.get(), c.column), c.row) << c.column;
    // Default column labels are 1-based, so column 0 shows "1".
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(m->column_label(i), QString::number(i + 1));
}

// The mapping is indexed by row when there are at least as many columns as rows, and by column
// otherwise. For example, with 8x4, tapping row 6 and column 2 writes 6 into entry 2.
TEST(RoutingMatrix, TapsAssignPerRowOrPerColumn) {
    const struct {
        const char* what;
        int rows, columns;
        int row, column;
        int map_index, map_value;
    } cases[] = {
        {"more columns: a track takes a source", 4, 6, 1, 4, 1, 4},
        {"as many columns: per track", 5, 5, 3, 4, 3, 4},
        {"fewer columns: a source feeds a track", 8, 4, 6, 2, 2, 6},
    };
    for (const auto& c : cases) {
        auto m = shown_matrix({480, 320});
        ASSERT_TRUE(matrix_set_size(m.get(), c.rows, c.columns));
        Reports clicked;
        m->set_callback(Reports::record<RoutingMatrix>, &clicked);
        // The 2-pixel offset misses the exact crossing, so the press has to resolve to the nearest
        // row and column.
        const QPoint at = crossing(*m, c.row, c.column) + QPoint(2, -2); // near, not on
        press_at(m.get(), at);
        EXPECT_EQ(m->pressed_row(), c.row) << c.what;
        EXPECT_EQ(m->pressed_column(), c.column) << c.what;
        release_at(m.get(), at);
        // A release clears the pressed row and column back to -1.
        EXPECT_EQ(m->pressed_row(), -1);
        EXPECT_EQ(m->pressed_column(), -1);
        EXPECT_EQ(m->mapping()[c.map_index], c.map_value) << c.what;
        EXPECT_EQ(matrix_source_of(m.get(), c.row), c.column) << c.what;
        EXPECT_EQ(matrix_row_of(m.get(), c.column), c.row) << c.what;
        EXPECT_EQ(clicked.count(MATRIX_CLICKED), 1);
        // The same crossing again: taken back.
        press_at(m.get(), at);
        release_at(m.get(), at);
        // Tapping an assigned crossing again toggles it off. The entry becomes MATRIX_UNASSIGNED,
        // the row has no source and a second click is reported.
        EXPECT_EQ(m->mapping()[c.map_index], MATRIX_UNASSIGNED) << c.what;
        EXPECT_EQ(matrix_source_of(m.get(), c.row), -1) << c.what;
        EXPECT_EQ(clicked.count(MATRIX_CLICKED), 2);
    }
}

// A press on a row label records the row but no column. Neither that press nor a grid press
// released off the widget changes the mapping.
TEST(RoutingMatrix, PressesOutsideTheGridOrReleasedElsewhereAssignNothing) {
    auto m = shown_matrix({480, 320});
    ASSERT_TRUE(matrix_set_size(m.get(), 4, 6));
    const auto before = m->mapping();
    const QPoint label(10, m->row_y(2)); // on the row label, left of every column
    press_at(m.get(), label);
    EXPECT_EQ(m->pressed_row(), 2);
    EXPECT_EQ(m->pressed_column(), -1);
    release_at(m.get(), label);
    EXPECT_EQ(m->mapping(), before);
    press_at(m.get(), crossing(*m, 2, 5));
    // x 600 is past the 480-pixel width, so this release lands outside the widget.
    release_at(m.get(), QPoint(600, 100)); // slid off the widget
    EXPECT_EQ(m->mapping(), before);
}

// Rows run 0 to 3 and columns 0 to 5 here. Row 4, column 6 and a lone row -1 are refused, and
// column -1 clears a row.
TEST(RoutingMatrix, SetAssignsClearsAndResets) {
    auto m = shown_matrix({480, 320});
    ASSERT_TRUE(matrix_set_size(m.get(), 4, 6));
    const struct {
        int row, column;
        bool ok;
    } cases[] = {{0, 5, true}, {1, -1, true}, {4, 0, false}, {0, 6, false}, {-1, 2, false}};
    for (const auto& c : cases)
        EXPECT_EQ(matrix_set(m.get(), c.row, c.column), c.ok);
    EXPECT_EQ(matrix_source_of(m.get(), 0), 5);
    EXPECT_EQ(matrix_source_of(m.get(), 1), -1);
    EXPECT_EQ(m->mapping()[1], 0xFF) << "unassigned";
    // A row of -1 with a column of -1 restores the default mapping, so rows 0 and 1 are back on
    // sources 0 and 1.
    EXPECT_TRUE(matrix_set(m.get(), -1, -1));
    EXPECT_EQ(matrix_source_of(m.get(), 0), 0);
    EXPECT_EQ(matrix_source_of(m.get(), 1), 1);
    matrix_set_column_label(m.get(), 4, QStringLiteral("LEFT-MAIN"));
    // Labels keep their first 7 characters, so "LEFT-MAIN" becomes "LEFT-MA".
    EXPECT_EQ(m->column_label(4), QStringLiteral("LEFT-MA"));
    matrix_set_column_label(m.get(), 34, QStringLiteral("x")); // ignored
}

// The full 32x34 grid is drawn inside a styled frame. The frame is grabbed while crossing 10,20 is
// still pressed, so both the dot and the pressed row and column lines can be checked.
TEST(RoutingMatrix, DrawsLinesLabelsDotsAndThePressedLines) {
    QWidget frame;
    frame.setStyleSheet(QStringLiteral("background: #10414A"));
    auto* m = matrix_create(&frame);
    m->setGeometry(0, 0, 1000, 560);
    matrix_set_size(m, 32, 34);
    matrix_set_column_label(m, 32, QStringLiteral("L"));
    matrix_set_column_label(m, 33, QStringLiteral("R"));
    matrix_set(m, 5, 33);
    frame.resize(1000, 560);
    frame.show();
    const QPoint dot = crossing(*m, 5, 33);
    press_at(m, crossing(*m, 10, 20));
    const QImage img = frame.grab().toImage();
    EXPECT_EQ(img.pixelColor(dot), rgb565(0xF800)) << "dot at the assigned crossing";
    EXPECT_EQ(img.pixelColor(m->column_x(20), m->row_y(25)), rgb565(0xFFE0)) << "pressed column";
    // 5 pixels right of column 3's line lies between column lines, so the sampled pixel shows only
    // the horizontal row line.
    const int between = m->column_x(3) + 5;
    EXPECT_EQ(img.pixelColor(between, m->row_y(10)), rgb565(0xFFE0)) << "pressed row";
    EXPECT_EQ(img.pixelColor(between, m->row_y(11)), rgb565(0xCE59)) << "other rows";
    save_screenshot(&frame, QStringLiteral("routing_matrix_pressed"));
    // The second screenshot, taken after release, shows the grid without the pressed highlight.
    release_at(m, crossing(*m, 10, 20));
    save_screenshot(&frame, QStringLiteral("routing_matrix"));
}

} // namespace
