// The simulator's standard input, read line by line without blocking the
// server: commands, and the password when it is given there.
#pragma once

inline constexpr int SIM_INPUT_LINE = 128;

struct SimInput {
    char buffer[2 * SIM_INPUT_LINE];
    int used = 0;
    bool open = true;
};

// Reads once from fd (which poll reported readable, or which may block).
// At the end of input a last line without its line feed is completed and
// open turns false.
void sim_input_read(SimInput& in, int fd);

// Takes the next whole line into line, without its line end, cut to fit.
// False when no whole line is held.
bool sim_input_line(SimInput& in, char* line, int size);
