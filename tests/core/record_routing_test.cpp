/*
 * Checks the mapping between routing words and record columns. Word 0 means no column, and word n
 * names column n−1 while that is below the column count. record_columns_distinct tells whether any
 * column appears twice among the first count entries.
 */
#include "core/channels/record_routing.h"

#include <gtest/gtest.h>

TEST(RecordRouting, WordsAndColumnsMatchBothWays) {
    const struct {
        unsigned word;
        int columns, column;
    } cases[] = {
        {0, REC_IN_COLUMNS, -1},      {1, REC_IN_COLUMNS, 0},    {32, REC_IN_COLUMNS, 31},
        {33, REC_IN_COLUMNS, 32},     {34, REC_IN_COLUMNS, 33},  {35, REC_IN_COLUMNS, -1},
        {0xFFFF, REC_IN_COLUMNS, -1}, {32, REC_OUT_COLUMNS, 31}, {33, REC_OUT_COLUMNS, -1},
        {34, REC_OUT_COLUMNS, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(record_column_of(c.word, c.columns), c.column) << c.word << " " << c.columns;
        if (c.column >= 0) {
            EXPECT_EQ(record_word_of(c.column), c.word) << c.column;
        }
    }
    EXPECT_EQ(record_word_of(-1), 0);
    EXPECT_EQ(record_word_of(34), 0) << "past the last column";
}

// Entries of −1 may repeat. Only count entries are read, so with 3 the second 5, at index 3, is
// never seen.
TEST(RecordRouting, AColumnMarkedTwiceIsFound) {
    const int distinct[] = {0, 1, -1, -1, 33};
    const int twice[] = {0, 5, -1, 5};
    EXPECT_TRUE(record_columns_distinct(distinct, 5));
    EXPECT_FALSE(record_columns_distinct(twice, 4));
    EXPECT_TRUE(record_columns_distinct(twice, 3));
}
