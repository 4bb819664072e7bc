#include "sim/sim_input.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

void sim_input_read(SimInput& in, int fd) {
    const int room = static_cast<int>(sizeof in.buffer) - in.used;
    if (room == 0) return; // the held line is taken first
    const ssize_t n = read(fd, in.buffer + in.used, static_cast<std::size_t>(room));
    if (n > 0) {
        in.used += static_cast<int>(n);
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        in.open = false;
        if (in.used > 0 && in.used < static_cast<int>(sizeof in.buffer) &&
            in.buffer[in.used - 1] != '\n')
            in.buffer[in.used++] = '\n';
    }
}

bool sim_input_line(SimInput& in, char* line, int size) {
    const auto* end = static_cast<const char*>(std::memchr(in.buffer, '\n', in.used));
    // A line longer than the buffer is taken as it stands.
    if (!end && in.used < static_cast<int>(sizeof in.buffer)) return false;
    const int len = end ? static_cast<int>(end - in.buffer) : in.used;
    const int taken = end ? len + 1 : len;
    int kept = len > 0 && in.buffer[len - 1] == '\r' ? len - 1 : len;
    kept = std::min(kept, size - 1);
    std::memcpy(line, in.buffer, static_cast<std::size_t>(kept));
    line[kept] = '\0';
    std::memmove(in.buffer, in.buffer + taken, static_cast<std::size_t>(in.used - taken));
    in.used -= taken;
    return true;
}
