/*
 * Owns the control port's UDP socket and the thread that receives on it. open closes any earlier
 * socket and thread, binds, reads back the bound port and starts receive(). close raises the stop
 * flag, joins the thread and then closes the descriptor, so open can be called again. The
 * receiving thread only fills queue slots and calls the wake function. send runs on the caller's
 * thread and passes MSG_DONTWAIT, so it does not wait for buffer space.
 */
#include "host/osc/osc_socket.h"

#include "host/osc/osc_codec.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// How often the receiving thread looks at the stop flag.
constexpr int STOP_POLL_MS = 50;

// ip and port come in host byte order and are stored in network order.
sockaddr_in address_of(std::uint32_t ip, std::uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(ip);
    a.sin_port = htons(port);
    return a;
}

} // namespace

bool OscSocket::open(std::uint32_t ip, std::uint16_t port, const OscAllowList& allow,
                     OscQueue& queue, Wake wake) {
    close();
    fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return false;
    sockaddr_in a = address_of(ip, port);
    socklen_t len = sizeof a;
    // getsockname reads back the port the system chose when 0 was asked, so port() reports the
    // real one.
    if (bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    port_ = ntohs(a.sin_port);
    allow_ = allow;
    queue_ = &queue;
    wake_ = wake;
    stop_ = false;
    // stop_ is cleared before the thread starts; after an earlier close it is still true, and the
    // new thread would exit at once.
    thread_ = std::thread([this] { receive(); });
    return true;
}

void OscSocket::close() {
    // The thread sees the flag within STOP_POLL_MS (50 ms) because poll times out. The descriptor
    // is closed only after the join, so the thread never reads from a closed socket.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool OscSocket::send(const OscMessage& m) {
    unsigned char buf[OSC_DATAGRAM_MAX];
    const std::size_t n = osc_encode(m, buf, sizeof buf);
    if (n == 0 || fd_ < 0) return false;
    const sockaddr_in to = address_of(m.peer.ip, m.peer.port);
    return sendto(fd_, buf, n, MSG_DONTWAIT, reinterpret_cast<const sockaddr*>(&to), sizeof to) ==
           static_cast<ssize_t>(n);
}

void OscSocket::receive() {
    // One byte more than the largest datagram: a longer one is cut to OSC_DATAGRAM_MAX + 1 bytes,
    // so n exceeds the maximum only when the datagram was too large.
    unsigned char buf[OSC_DATAGRAM_MAX + 1];
    while (!stop_) {
        pollfd p{fd_, POLLIN, 0};
        // Timeouts and poll errors both go back to recheck the stop flag.
        if (poll(&p, 1, STOP_POLL_MS) <= 0) continue;
        sockaddr_in from{};
        socklen_t len = sizeof from;
        const ssize_t n =
            recvfrom(fd_, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &len);
        if (n < 0) continue;
        const std::uint32_t ip = ntohl(from.sin_addr.s_addr);
        if (from.sin_family != AF_INET || !osc_allow_has(allow_, ip)) {
            // Refused senders are only counted, atomically, for the main thread to read.
            queue_->dropped_not_allowed.fetch_add(1, std::memory_order_relaxed);
            continue;
        }
        OscMessage* slot = osc_queue_reserve(*queue_);
        // With the queue full the datagram is dropped.
        if (!slot) continue;
        slot->peer = {ip, ntohs(from.sin_port)};
        const auto size = static_cast<std::size_t>(n);
        osc_decode(buf, size, *slot);
        if (size > OSC_DATAGRAM_MAX) slot->decode = OSC_TOO_LARGE; // cut by the buffer
        osc_queue_commit(*queue_);
        if (wake_.fn) wake_.fn(wake_.user);
    }
}
