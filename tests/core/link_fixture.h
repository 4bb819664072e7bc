// Real transports on loopback and a real pseudo-terminal, for the link tests:
// sockets, a device on the far side of any of the three transports, and a
// bounded wait.
#pragma once

#include "engine_fixture.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <thread>

// Polls cond every millisecond for at most two seconds.
template <class Cond> bool eventually(Cond&& cond) {
    for (int i = 0; i < 2000; ++i) {
        if (cond()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return cond();
}

inline sockaddr_in loopback_address(const char* address, std::uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    inet_pton(AF_INET, address, &a.sin_addr);
    return a;
}

struct Socket {
    int fd;
    explicit Socket(int type, const char* address = "127.0.0.1", std::uint16_t port = 0)
        : fd(socket(AF_INET, type | SOCK_CLOEXEC, 0)) {
        const sockaddr_in a = loopback_address(address, port);
        const int one = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        EXPECT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a), 0);
    }
    ~Socket() { close(fd); }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    std::uint16_t port() const {
        sockaddr_in a{};
        socklen_t len = sizeof a;
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        return ntohs(a.sin_port);
    }
};

// The master side of a pseudo-terminal in raw mode; -1 on failure.
inline int open_raw_pty(char* slave_path, std::size_t cap) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return -1;
    termios t;
    tcgetattr(master, &t);
    cfmakeraw(&t);
    tcsetattr(master, TCSANOW, &t);
    std::snprintf(slave_path, cap, "%s", ptsname(master));
    return master;
}

// The device on the far side of the link, over any transport: a TCP server
// on loopback, a UDP socket the link talks to, or a pseudo-terminal.
struct Peer {
    LinkMode mode;
    int listener = -1;
    int fd = -1; // the accepted connection, the UDP socket, or the pty master
    sockaddr_in surface{};

    explicit Peer(LinkMode m) : mode(m) {}
    ~Peer() {
        if (fd >= 0) close(fd);
        if (listener >= 0) close(listener);
    }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    // Before the link opens: where it is to connect.
    bool prepare(DeviceLink& l) {
        l.mode = mode;
        const int type = mode == LINK_TCP ? SOCK_STREAM : SOCK_DGRAM;
        if (mode == LINK_SERIAL) {
            fd = open_raw_pty(l.serial_path, sizeof l.serial_path);
            return fd >= 0;
        }
        const int s = socket(AF_INET, type | SOCK_CLOEXEC, 0);
        const sockaddr_in a = loopback_address("127.0.0.1", 0);
        if (bind(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) return false;
        sockaddr_in bound{};
        socklen_t len = sizeof bound;
        getsockname(s, reinterpret_cast<sockaddr*>(&bound), &len);
        if (mode == LINK_TCP) {
            listener = s;
            l.tcp_port = ntohs(bound.sin_port);
            return listen(s, 1) == 0;
        }
        fd = s;
        l.udp_port = ntohs(bound.sin_port);
        return true;
    }

    // After the link opened: the connection accepted, or the device chosen
    // and the surface's port learnt from a handshake.
    bool connect(Engine& e) {
        if (mode == LINK_TCP) {
            fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            return fd >= 0 && eventually([&] {
                       backend_tick(e);
                       return e.link->tcp.state == TCP_CONNECTED;
                   });
        }
        if (mode == LINK_UDP) {
            link_set_udp_target(*e.link, htonl(INADDR_LOOPBACK));
            send_handshake(e);
            std::uint8_t b[64];
            socklen_t len = sizeof surface;
            pollfd p{fd, POLLIN, 0};
            return poll(&p, 1, 2000) == 1 &&
                   recvfrom(fd, b, sizeof b, 0, reinterpret_cast<sockaddr*>(&surface), &len) > 0;
        }
        return true;
    }

    void send(const Bytes& b) const {
        if (mode == LINK_UDP)
            sendto(fd, b.data(), b.size(), 0, reinterpret_cast<const sockaddr*>(&surface),
                   sizeof surface);
        else
            ASSERT_EQ(write(fd, b.data(), b.size()), static_cast<ssize_t>(b.size()));
    }

    // Everything that arrives until the line stays quiet for quiet_ms.
    Bytes receive(int quiet_ms = 100) const {
        Bytes got;
        std::uint8_t b[4096];
        pollfd p{fd, POLLIN, 0};
        while (poll(&p, 1, quiet_ms) == 1) {
            const ssize_t n = read(fd, b, sizeof b);
            if (n <= 0) break;
            got.insert(got.end(), b, b + n);
        }
        return got;
    }
};
