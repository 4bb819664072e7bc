#include "core/link/udp_link.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int RECEIVE_WAIT_MS = 10;

// A datagram stays in the socket until the queue has room for all of it, so
// a burst waits in the kernel's buffer instead of losing bytes mid-frame.
// False when the thread should look again a little later.
bool room_for_next(UdpLink* u) {
    std::uint8_t probe;
    const ssize_t size = recv(u->fd, &probe, 1, MSG_PEEK | MSG_TRUNC | MSG_DONTWAIT);
    if (size <= 0 || size >= BYTE_FIFO_SIZE) return true; // error or never fits: take it
    if (byte_fifo_room(*u->fifo) >= size) return true;
    link_wake(u->wake); // the main thread empties the queue
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    return false;
}

// Datagrams are taken only from the chosen device: anything another host
// sends to the link's port would otherwise be applied as mixer state.
void receive_loop(UdpLink* u) {
    std::uint8_t buf[UDP_DATAGRAM_MAX];
    while (u->running.load()) {
        pollfd pfd{u->fd, POLLIN, 0};
        if (poll(&pfd, 1, RECEIVE_WAIT_MS) <= 0 || !room_for_next(u)) continue;
        sockaddr_in from{};
        socklen_t len = sizeof from;
        const ssize_t n = recvfrom(u->fd, buf, sizeof buf, MSG_DONTWAIT,
                                   reinterpret_cast<sockaddr*>(&from), &len);
        if (n <= 0) continue;
        const std::uint32_t target = u->target.load();
        if (target == 0 || from.sin_family != AF_INET || from.sin_addr.s_addr != target) continue;
        byte_fifo_push(*u->fifo, buf, static_cast<int>(n));
        link_wake(u->wake);
    }
}

} // namespace

bool udp_open(UdpLink& u, std::uint16_t port, ByteFifo* fifo, LinkWake wake) {
    if (u.fd >= 0) return false;
    u.fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (u.fd < 0) return false;
    u.port = port;
    u.fifo = fifo;
    u.wake = wake;
    u.running.store(true);
    u.receiver = std::thread(receive_loop, &u);
    return true;
}

bool udp_send(UdpLink& u, const std::uint8_t* bytes, int n) {
    const std::uint32_t target = u.target.load();
    if (u.fd < 0 || target == 0) return false;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(u.port);
    to.sin_addr.s_addr = target;
    return sendto(u.fd, bytes, static_cast<std::size_t>(n), 0, reinterpret_cast<sockaddr*>(&to),
                  sizeof to) == n;
}

void udp_stop(UdpLink& u) {
    u.running.store(false);
    if (u.receiver.joinable()) u.receiver.join();
}

void udp_close(UdpLink& u) {
    if (u.fd < 0) return;
    udp_stop(u);
    close(u.fd);
    u.fd = -1;
}
