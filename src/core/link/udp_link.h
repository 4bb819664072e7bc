// The UDP link to a mixer found on the network: datagrams to the chosen
// device's port, and a receive thread that queues what that device sends.
#pragma once

#include "core/link/byte_fifo.h"
#include "core/link/link_wake.h"

#include <atomic>
#include <cstdint>
#include <thread>

inline constexpr int UDP_DATAGRAM_MAX = 1024;

struct UdpLink {
    int fd = -1;
    std::thread receiver;
    std::atomic<bool> running{false};
    // IPv4 address of the chosen device in network order; 0: none chosen.
    std::atomic<std::uint32_t> target{0};
    std::uint16_t port = 8086; // the device's port
    ByteFifo* fifo = nullptr;
    LinkWake wake;
};

// Creates the socket and starts the receive thread. The socket gets its
// local port from its first send.
bool udp_open(UdpLink& u, std::uint16_t port, ByteFifo* fifo, LinkWake wake);
// Sends one datagram to the target; dropped silently without a target.
bool udp_send(UdpLink& u, const std::uint8_t* bytes, int n);
// Stops the receive thread; the socket stays open until udp_close.
void udp_stop(UdpLink& u);
// Stops the receive thread, then closes the socket.
void udp_close(UdpLink& u);
