// A bare socket or the pseudo-terminal, talking frames to the simulator:
// for peers the engine would never be (one that stops reading, a discovery,
// the local probe) and for watching single answers.
#pragma once

#include "core/protocol/frame.h"
#include "core/protocol/frame_ring.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>

struct RawPeer {
    int fd = -1;
    bool stream = false;
    bool tty = false;
    sockaddr_in to{};
    FrameRing ring;

    // A TCP connection (type SOCK_STREAM) or a UDP socket aimed at ip:port.
    // A small receive buffer makes a peer that stops reading fall behind at
    // once.
    RawPeer(int type, const char* ip, std::uint16_t port, int receive_buffer = 0)
        : stream(type == SOCK_STREAM) {
        fd = socket(AF_INET, type | SOCK_CLOEXEC, 0);
        if (receive_buffer > 0)
            setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receive_buffer, sizeof receive_buffer);
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        inet_pton(AF_INET, ip, &to.sin_addr);
        if (stream && connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
            close(fd);
            fd = -1;
        }
        frame_ring_reset(ring);
    }
    // The far side of the simulator's pseudo-terminal, raw.
    explicit RawPeer(const std::string& tty_path) : stream(true), tty(true) {
        fd = open(tty_path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        termios t{};
        if (fd >= 0 && tcgetattr(fd, &t) == 0) {
            cfmakeraw(&t);
            tcsetattr(fd, TCSANOW, &t);
        }
        frame_ring_reset(ring);
    }
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;
    ~RawPeer() {
        if (fd >= 0) close(fd);
    }

    // Sends one frame without waiting; false when the socket did not take
    // it whole (full, or the far side is gone).
    bool send_frame(std::uint8_t type, const void* payload, int n) {
        std::uint8_t f[FRAME_MAX];
        const int len =
            frame_build(f, sizeof f, type, static_cast<const std::uint8_t*>(payload), n);
        const auto n_bytes = static_cast<std::size_t>(len);
        const ssize_t sent = tty      ? write(fd, f, n_bytes)
                             : stream ? send(fd, f, n_bytes, MSG_DONTWAIT | MSG_NOSIGNAL)
                                      : sendto(fd, f, n_bytes, MSG_DONTWAIT,
                                               reinterpret_cast<sockaddr*>(&to), sizeof to);
        return sent == len;
    }
    bool send_text(std::uint8_t type, const std::string& text) {
        return send_frame(type, text.data(), static_cast<int>(text.size()));
    }

    // The next whole frame within ms: its length, or 0 when none came or
    // the far side closed.
    int next_frame(std::uint8_t* frame, int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            const int len = extract_frame(ring, frame, FRAME_MAX, false);
            if (len > 0) return len;
            if (len < 0) continue;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            pollfd p{fd, POLLIN, 0};
            if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) return 0;
            std::uint8_t buf[FRAME_RING_SIZE];
            const ssize_t got = read(fd, buf, static_cast<std::size_t>(frame_ring_free(ring)));
            if (got <= 0) return 0;
            frame_ring_write(ring, buf, static_cast<int>(got));
        }
    }
};
