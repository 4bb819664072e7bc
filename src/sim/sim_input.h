// The simulator's standard input, read line by line without blocking the
// server: commands, and the password when it is given there.
#pragma once

inline constexpr int SIM_INPUT_LINE = 1024; // with the terminating NUL

enum SimLine { SIM_LINE_NONE, SIM_LINE_WHOLE, SIM_LINE_TOO_LONG };

struct SimInput {
    char buffer[2 * SIM_INPUT_LINE];
    int used = 0;
    bool open = true;
    bool skipping = false; // the rest of a line too long is thrown away
};

// Reads once from fd (which poll reported readable, or which may block).
// At the end of input a last line without its line feed is completed and
// open turns false.
void sim_input_read(SimInput& in, int fd);

// Takes the next whole line into line, without its line end. A line that
// does not fit is taken whole, reported as too long and its text dropped,
// so that no part of it is ever read as a line of its own. SIM_LINE_NONE
// while no whole line is held.
SimLine sim_input_line(SimInput& in, char* line, int size);
