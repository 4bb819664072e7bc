// The codes of the recording routes: a track's word holds 0 for none, 1 to
// 32 for input channels 1 to 32, 33 for main left and 34 for main right. On
// the routing matrices the inputs are columns 0 to 31 and, where a matrix
// has them, main left and right columns 32 and 33.
#pragma once

#include <cstdint>

inline constexpr int REC_IN_COLUMNS = 34;  // the inputs, L and R
inline constexpr int REC_OUT_COLUMNS = 32; // the inputs

// The column a track's word marks on a matrix of the given columns; -1 for
// none, and for a code that matrix has no column for.
int record_column_of(unsigned word, int columns);
// The word a track with a mark in column (or -1) gets.
std::uint16_t record_word_of(int column);
// Whether no column is marked by two tracks (-1 marks nothing).
bool record_columns_distinct(const int* columns, int count);
