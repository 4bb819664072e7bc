/*
 * Bytes from a descriptor are collected in SimInput and split into lines. sim_input_read appends
 * what one read returns, and sim_input_line takes one line per call, moving the rest to the front.
 * The skipping flag lasts across calls, so the tail of an overlong line is thrown away as it
 * arrives.
 */
#include "sim/sim_input.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Callers pass at most used, either a line with its line feed or everything held.
void take(SimInput& in, int n) {
    std::memmove(in.buffer, in.buffer + n, static_cast<std::size_t>(in.used - n));
    in.used -= n;
}

} // namespace

void sim_input_read(SimInput& in, int fd) {
    const int room = static_cast<int>(sizeof in.buffer) - in.used;
    if (room == 0) return; // the held line is taken first
    const ssize_t n = read(fd, in.buffer + in.used, static_cast<std::size_t>(room));
    if (n > 0) {
        in.used += static_cast<int>(n);
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        in.open = false;
        // The index check keeps the added line feed inside the buffer; a full buffer gets none and
        // its text is later reported as too long.
        if (in.used > 0 && in.used < static_cast<int>(sizeof in.buffer) &&
            in.buffer[in.used - 1] != '\n')
            in.buffer[in.used++] = '\n';
    }
}

SimLine sim_input_line(SimInput& in, char* line, int size) {
    line[0] = '\0';
    const auto* end = static_cast<const char*>(std::memchr(in.buffer, '\n', in.used));
    if (in.skipping) {
        take(in, end ? static_cast<int>(end - in.buffer) + 1 : in.used);
        in.skipping = !end;
        if (!end) return SIM_LINE_NONE;
        end = static_cast<const char*>(std::memchr(in.buffer, '\n', in.used));
    }
    if (!end) {
        if (in.used < static_cast<int>(sizeof in.buffer)) return SIM_LINE_NONE;
        in.used = 0; // the buffer holds only the start of a line
        in.skipping = true;
        return SIM_LINE_TOO_LONG;
    }
    const int len = static_cast<int>(end - in.buffer);
    // With size 1024, a line of 1023 characters fits beside its NUL; 1024 is reported too long.
    const int kept = len > 0 && in.buffer[len - 1] == '\r' ? len - 1 : len;
    if (kept >= size) {
        take(in, len + 1);
        return SIM_LINE_TOO_LONG;
    }
    std::memcpy(line, in.buffer, static_cast<std::size_t>(kept));
    line[kept] = '\0';
    take(in, len + 1);
    return SIM_LINE_WHOLE;
}
