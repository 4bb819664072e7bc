/*
 * Sends bytes to TCP and serial surfaces without blocking and keeps handshake state for UDP peers.
 * client_write writes directly only when nothing is queued, otherwise it appends to Client::out.
 * client_flush later drains the queue from out_head and empties it once it is all taken.
 */
#include "sim/sim_client.h"

#include "core/protocol/frame.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Bytes the descriptor took (0 when it has no room now), or -1 on failure.
long write_some(const Client& c, const std::uint8_t* bytes, std::size_t n) {
    for (;;) {
        const ssize_t w = c.kind == CLIENT_TCP ? send(c.fd, bytes, n, MSG_NOSIGNAL | MSG_DONTWAIT)
                                               : write(c.fd, bytes, n);
        if (w >= 0) return w;
        if (errno == EINTR) continue;
        // A full descriptor counts as zero bytes taken, so the caller queues the rest; any other
        // error is a failure.
        return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
    }
}

} // namespace

// A frame sent before the handshake changes nothing; after it, any frame of another type makes the
// peer a surface.
void client_note_frame(Client& c, std::uint8_t type) {
    if (type == MSG_HANDSHAKE)
        c.greeted = true;
    else if (c.greeted)
        c.surface = true;
}

bool client_write(Client& c, const std::uint8_t* bytes, int n) {
    std::size_t left = static_cast<std::size_t>(n);
    // Writes directly only when nothing is queued, so new bytes never overtake queued ones.
    if (!client_has_output(c)) {
        const long w = write_some(c, bytes, left);
        if (w < 0) return false;
        bytes += w;
        left -= static_cast<std::size_t>(w);
    }
    if (left == 0) return true;
    // The limit covers unsent queued bytes plus the new tail. On refusal, what was already written
    // directly stays sent.
    if (c.out.size() - c.out_head + left > SIM_CLIENT_QUEUE_BYTES) return false;
    // Compacting before appending keeps out from growing, for example 100 bytes with out_head 60
    // become 40 bytes at head 0.
    if (c.out_head > 0) { // keep the queue at the front of its storage
        c.out.erase(c.out.begin(), c.out.begin() + static_cast<std::ptrdiff_t>(c.out_head));
        c.out_head = 0;
    }
    c.out.insert(c.out.end(), bytes, bytes + left);
    return true;
}

bool client_flush(Client& c) {
    while (client_has_output(c)) {
        const long w = write_some(c, c.out.data() + c.out_head, c.out.size() - c.out_head);
        if (w < 0) return false;
        // Zero means the descriptor is full for now; the rest stays queued and this is not a
        // failure.
        if (w == 0) return true;
        c.out_head += static_cast<std::size_t>(w);
    }
    client_drop_output(c);
    return true;
}

void client_drop_output(Client& c) {
    c.out.clear();
    c.out_head = 0;
}
