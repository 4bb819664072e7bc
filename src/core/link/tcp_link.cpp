/*
 * Keeps a non-blocking TCP connection to a port on the loopback address moving through closed,
 * connecting and connected, one step per tcp_poll call from the main thread. Every state change
 * goes through set_state, which stamps changed_ms for the connect and retry timeouts and hands the
 * watcher the socket only while connected. tcp_poll also counts itself to the watcher, releasing
 * its wait after a wake. Received bytes go into the frame ring, never more than its free space;
 * tcp_send writes a whole buffer or reports failure.
 */
#include "core/link/tcp_link.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// How long tcp_send waits for the socket to take more bytes once part of a buffer is written.
constexpr int SEND_WAIT_MS = 100;

// The watcher gets -1 in every state but TCP_CONNECTED, so it sleeps instead of polling a socket
// that is still connecting.
void set_state(TcpLink& t, TcpState s, std::uint32_t now) {
    t.state = s;
    t.changed_ms = now;
    t.watch.fd.store(s == TCP_CONNECTED ? t.fd : -1);
}

// Zero-timeout poll of one descriptor: the events ready now, or 0 when none are ready or poll
// fails; it never blocks.
short ready(int fd, short events) {
    pollfd pfd{fd, events, 0};
    return poll(&pfd, 1, 0) > 0 ? pfd.revents : 0;
}

} // namespace

void tcp_release(TcpLink& t) {
    // The watcher's copy is cleared before the close, so it stops polling a number the system may
    // hand out again.
    t.watch.fd.store(-1);
    if (t.fd >= 0) close(t.fd);
    t.fd = -1;
}

void tcp_close(TcpLink& t, std::uint32_t now) {
    tcp_release(t);
    set_state(t, TCP_CLOSED, now);
}

void tcp_connect(TcpLink& t, std::uint32_t now) {
    tcp_close(t, now);
    // On failure the state stays TCP_CLOSED with changed_ms just set, so the next try comes after
    // TCP_RETRY_MS.
    t.fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (t.fd < 0) return;
    const int one = 1;
    setsockopt(t.fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(t.port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A non-blocking connect normally fails with EINPROGRESS; POLLOUT and SO_ERROR in
    // TCP_CONNECTING later tell the outcome.
    if (connect(t.fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0 && errno != EINPROGRESS) {
        tcp_close(t, now);
        return;
    }
    set_state(t, TCP_CONNECTING, now);
}

int tcp_poll(TcpLink& t, FrameRing& ring, std::uint32_t now) {
    tcp_watch_polled(t.watch);
    switch (t.state) {
    case TCP_CONNECTED: {
        // For example, with 300 bytes free in the ring, recv takes at most 300 and the rest waits
        // in the socket.
        const int room = std::min(TCP_RECEIVE_MAX, frame_ring_free(ring));
        // A full ring waits for the frames in it to be dispatched; the bytes
        // stay in the socket until then.
        if (room == 0 || !(ready(t.fd, POLLIN) & (POLLIN | POLLHUP | POLLERR))) return 0;
        std::uint8_t buf[TCP_RECEIVE_MAX];
        const ssize_t n = recv(t.fd, buf, static_cast<std::size_t>(room), MSG_DONTWAIT);
        if (n > 0) {
            frame_ring_write(ring, buf, static_cast<int>(n));
            return static_cast<int>(n);
        }
        // n == 0 is the peer's orderly close; it and every other error close the link, which
        // reconnects after TCP_RETRY_MS.
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) return 0;
        tcp_close(t, now);
        return 0;
    }
    case TCP_CONNECTING: {
        // Unsigned subtraction keeps this right across a wrap of now; a connect pending for 2001
        // ms or more is restarted.
        if (now - t.changed_ms >= TCP_CONNECT_TIMEOUT_MS) {
            tcp_connect(t, now);
            return 0;
        }
        if (!ready(t.fd, POLLOUT)) return 0;
        int err = 0;
        socklen_t len = sizeof err;
        // SO_ERROR is nonzero when the finished connect failed, for example when nothing listens
        // on the port.
        if (getsockopt(t.fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0) {
            tcp_close(t, now);
            return 0;
        }
        set_state(t, TCP_CONNECTED, now);
        return 0;
    }
    case TCP_CLOSED:
        if (now - t.changed_ms >= TCP_RETRY_MS) tcp_connect(t, now);
        return 0;
    }
    return 0;
}

bool tcp_send(TcpLink& t, const std::uint8_t* bytes, int n) {
    // Only the descriptor is checked, not the state.
    if (t.fd < 0) return false;
    int done = 0;
    while (done < n) {
        const ssize_t w =
            send(t.fd, bytes + done, static_cast<std::size_t>(n - done), MSG_NOSIGNAL);
        if (w > 0) {
            done += static_cast<int>(w);
            continue;
        }
        if (w < 0 && errno == EINTR) continue;
        // A frame already begun is finished when the peer makes room soon;
        // an unbegun one is dropped whole and the paced senders repeat it.
        if (w < 0 && errno == EAGAIN && done > 0) {
            pollfd pfd{t.fd, POLLOUT, 0};
            if (poll(&pfd, 1, SEND_WAIT_MS) > 0) continue;
        }
        // Reached on w == 0, other errors, EAGAIN before any byte went out, or a wait that timed
        // out; bytes already sent stay in the stream.
        return false;
    }
    return true;
}
