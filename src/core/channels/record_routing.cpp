/*
 * Converts between a track's route word and a matrix column by an offset of one, and checks that
 * no two tracks mark the same column.
 */
#include "core/channels/record_routing.h"

namespace {
constexpr unsigned INPUTS = 32;
} // namespace

int record_column_of(unsigned word, int columns) {
    const int column = static_cast<int>(word) - 1;
    // Words 33 and 34 give columns 32 and 33 only on a matrix that wide; with 32 columns they give
    // -1.
    return word >= 1 && word <= INPUTS + 2 && column < columns ? column : -1;
}

std::uint16_t record_word_of(int column) {
    return column >= 0 && column < static_cast<int>(INPUTS) + 2
               ? static_cast<std::uint16_t>(column + 1)
               : 0;
}

bool record_columns_distinct(const int* columns, int count) {
    for (int a = 0; a < count; ++a)
        for (int b = a + 1; b < count; ++b)
            if (columns[a] >= 0 && columns[a] == columns[b]) return false;
    return true;
}
