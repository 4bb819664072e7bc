// Sets the line rate of a tty, including rates without a termios constant
// (the mixer's 128000 bit/s).
#pragma once

bool serial_set_rate(int fd, unsigned rate);
