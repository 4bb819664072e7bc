/*
 * Looks for a parameter server on the loopback interface. It sends a fixed probe frame from a
 * bound local port to the server's port and accepts any reply that frame_valid passes.
 * probe_local_datacenter gives up after three unanswered tries of 100 ms. wait_for_datacenter
 * needs three answers in all, pausing after each one.
 */
#include "core/link/local_probe.h"

#include "core/protocol/frame.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::uint8_t PROBE_FRAME[] = {0x80, 0x05, 0x06, 0x00, 0x00, 0x13, 0xC5};
constexpr int PROBE_REPLY_MAX = 16;

sockaddr_in loopback(std::uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

int open_probe_socket(std::uint16_t local_port) {
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    const sockaddr_in local = loopback(local_port);
    // When the local port is taken, bind fails and both callers return false without sending.
    if (bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Sends the probe and waits up to wait_ms for a valid frame in answer.
bool probe_once(int fd, std::uint16_t server_port, int wait_ms) {
    const sockaddr_in server = loopback(server_port);
    sendto(fd, PROBE_FRAME, sizeof PROBE_FRAME, 0, reinterpret_cast<const sockaddr*>(&server),
           sizeof server);
    pollfd pfd{fd, POLLIN, 0};
    // A timeout or a poll error counts as no answer. A late reply to an earlier try stays queued,
    // and the next try may read it.
    if (poll(&pfd, 1, wait_ms) <= 0) return false;
    std::uint8_t reply[PROBE_REPLY_MAX];
    // A reply longer than 16 bytes is cut to 16 before it is checked.
    const ssize_t n = recv(fd, reply, sizeof reply, MSG_DONTWAIT);
    return n > 0 && frame_valid(reply, static_cast<int>(n));
}

} // namespace

bool probe_local_datacenter(std::uint16_t server_port, std::uint16_t local_port) {
    const int fd = open_probe_socket(local_port);
    if (fd < 0) return false;
    bool found = false;
    for (int i = 0; i < 3 && !found; ++i)
        found = probe_once(fd, server_port, 100);
    close(fd);
    return found;
}

bool wait_for_datacenter(std::uint16_t server_port, std::uint16_t local_port, int max_tries) {
    const int fd = open_probe_socket(local_port);
    if (fd < 0) return false;
    int answers = 0;
    // Answers need not come in a row, and a failed try does not reset the count. With max_tries 5,
    // answers at tries 0, 2 and 4 are enough.
    for (int tries = 0; answers < 3; ++tries) {
        if (max_tries > 0 && tries >= max_tries) break;
        if (probe_once(fd, server_port, 200)) {
            ++answers;
            // The pause follows only an answer. A try without one already took its 200 ms wait.
            usleep(200 * 1000);
        }
    }
    close(fd);
    return answers >= 3;
}
