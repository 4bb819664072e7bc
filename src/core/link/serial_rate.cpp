// Kept apart because the kernel's termios2 header cannot be included next to
// <termios.h>.
#include "core/link/serial_rate.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

// Only rates listed in SERIAL_RATES pass. The rate is compared as a long, so a negative or
// oversized value simply fails.
bool serial_rate_supported(long rate) {
    for (unsigned r : SERIAL_RATES)
        if (rate == static_cast<long>(r)) return true;
    return false;
}

void serial_rates_print(std::FILE* out) {
    const char* sep = "";
    for (unsigned r : SERIAL_RATES) {
        // Rates are separated by single spaces, with no trailing space and no line break.
        std::fprintf(out, "%s%u", sep, r);
        sep = " ";
    }
}

bool serial_set_rate(int fd, unsigned rate) {
    struct termios2 t;
    if (ioctl(fd, TCGETS2, &t) != 0) return false;
    // Clearing the standard rate bits and setting BOTHER makes the kernel use the numeric c_ispeed
    // and c_ospeed as given, for both directions.
    t.c_cflag &= ~static_cast<tcflag_t>(CBAUD);
    t.c_cflag |= BOTHER;
    t.c_ispeed = rate;
    t.c_ospeed = rate;
    return ioctl(fd, TCSETS2, &t) == 0;
}
