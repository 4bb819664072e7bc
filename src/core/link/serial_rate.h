// The line rates of the serial link, and setting one on a tty, including
// rates without a termios constant (the mixer's 128000 bit/s).
#pragma once

#include <cstdio>

// The rates the link offers, in increasing order: the standard tty rates
// from 1200 bit/s up, and the mixer's own.
inline constexpr unsigned SERIAL_RATES[] = {
    1200,   2400,   4800,   9600,    19200,   38400,   57600,   115200,  128000,  230400,  460800,
    500000, 576000, 921600, 1000000, 1152000, 1500000, 2000000, 2500000, 3000000, 3500000, 4000000,
};

bool serial_rate_supported(long rate);
// The rates above, separated by spaces.
void serial_rates_print(std::FILE* out);

bool serial_set_rate(int fd, unsigned rate);
