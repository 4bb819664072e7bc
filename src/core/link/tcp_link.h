// The TCP link to a parameter server on this host: a non-blocking connection
// to 127.0.0.1 that reconnects by itself, polled from the main thread.
#pragma once

#include "core/link/tcp_watch.h"
#include "core/protocol/frame_ring.h"

#include <cstdint>

enum TcpState { TCP_CLOSED = 0, TCP_CONNECTING = 1, TCP_CONNECTED = 2 };

inline constexpr std::uint32_t TCP_CONNECT_TIMEOUT_MS = 2001;
inline constexpr std::uint32_t TCP_RETRY_MS = 5001;
inline constexpr int TCP_RECEIVE_MAX = 1024;

struct TcpLink {
    TcpState state = TCP_CLOSED;
    std::uint32_t changed_ms = 0; // time of the last state change
    int fd = -1;
    std::uint16_t port = 8087;
    TcpWatch watch; // wakes the main loop when bytes wait
};

// Closes any socket and starts a new non-blocking connection.
void tcp_connect(TcpLink& t, std::uint32_t now);
// One step of the state machine. Received bytes go straight into the ring,
// never more than it has room for, so nothing received is thrown away.
// Returns the number of bytes moved.
int tcp_poll(TcpLink& t, FrameRing& ring, std::uint32_t now);
// Sends on the socket whatever the state; false when it is not accepted.
bool tcp_send(TcpLink& t, const std::uint8_t* bytes, int n);
void tcp_close(TcpLink& t, std::uint32_t now);
// Closes the socket, leaving the state alone (for teardown).
void tcp_release(TcpLink& t);
