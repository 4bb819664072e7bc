// A show-control tool's end of the control port, for the tests: a UDP
// socket on a loopback address of its own choosing that sends OSC messages
// (built from command-line words, as vorne32-osc builds them) and waits for
// what comes back.
#pragma once

#include "host/osc/osc_codec.h"
#include "host/osc/osc_words.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <initializer_list>
#include <optional>
#include <string>

// A message to 127.0.0.1:port from words ("1000", "f:0.5", "edit_cont").
inline OscMessage osc_message(std::uint16_t port, const char* address,
                              std::initializer_list<const char*> words = {}) {
    OscMessage m;
    osc_message_begin(m, {0x7F000001, port}, address);
    for (const char* w : words)
        if (osc_word_arg(w, &m.args[m.argc])) ++m.argc;
    return m;
}

struct OscTestPeer {
    int fd = -1;
    std::uint16_t port = 0; // its own

    explicit OscTestPeer(const char* ip = "127.0.0.1") {
        fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        inet_pton(AF_INET, ip, &a.sin_addr);
        bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
    }
    ~OscTestPeer() { close(fd); }
    OscTestPeer(const OscTestPeer&) = delete;
    OscTestPeer& operator=(const OscTestPeer&) = delete;

    // Raw bytes to 127.0.0.1:to, or to another loopback address.
    bool send_bytes(std::uint16_t to, const void* bytes, std::size_t n,
                    std::uint32_t ip = 0x7F000001) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(ip);
        a.sin_port = htons(to);
        return sendto(fd, bytes, n, 0, reinterpret_cast<sockaddr*>(&a), sizeof a) ==
               static_cast<ssize_t>(n);
    }
    bool send(const OscMessage& m) {
        unsigned char buf[OSC_DATAGRAM_MAX];
        const std::size_t n = osc_encode(m, buf, sizeof buf);
        return n > 0 && send_bytes(m.peer.port, buf, n, m.peer.ip);
    }
    // The first message within ms that pass takes; others are dropped.
    template <class Pass> std::optional<OscMessage> receive_if(Pass&& pass, int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  end - std::chrono::steady_clock::now())
                                  .count();
            pollfd p{fd, POLLIN, 0};
            if (left < 0 || poll(&p, 1, static_cast<int>(left)) <= 0) return std::nullopt;
            unsigned char buf[OSC_DATAGRAM_MAX];
            const ssize_t n = recv(fd, buf, sizeof buf, 0);
            OscMessage m;
            osc_decode(buf, n > 0 ? static_cast<std::size_t>(n) : 0, m);
            if (m.decode == OSC_DECODED && pass(m)) return m;
        }
    }
    std::optional<OscMessage> receive_on(const std::string& address, int ms) {
        return receive_if([&](const OscMessage& m) { return address == m.address; }, ms);
    }
    // Sends and waits for the answer: on the same address, or an error.
    std::optional<OscMessage> ask(const OscMessage& m, int ms = 3000) {
        if (!send(m)) return std::nullopt;
        const std::string address = m.address;
        return receive_if(
            [&](const OscMessage& r) {
                return address == r.address || std::string("/vorne32/error") == r.address;
            },
            ms);
    }
};
