// The one byte-stream interface to the mixer over the transport chosen by
// LinkMode: open, send, poll into the FrameRing, close.
#pragma once

#include "core/link/byte_fifo.h"
#include "core/link/link_wake.h"
#include "core/link/serial_port.h"
#include "core/link/tcp_link.h"
#include "core/link/udp_link.h"
#include "core/protocol/dump_mask.h"
#include "core/protocol/frame_ring.h"
#include "core/util/clock.h"

#include <cstdint>
#include <cstdio>

enum LinkMode : std::uint32_t {
    LINK_SERIAL = 1,
    LINK_UDP = 2,      // to the device chosen in the device list
    LINK_TCP = 3,      // to 127.0.0.1
    LINK_NONE = 4,     // every operation does nothing
    LINK_DISABLED = 5, // a foreign device answered the handshake: silent for good
};

inline constexpr unsigned LINK_SERIAL_RATE = 128000;
inline constexpr std::uint16_t LINK_UDP_PORT = 8086;
inline constexpr std::uint16_t LINK_TCP_PORT = 8087;
inline constexpr int LINK_POLL_MAX = 320; // bytes one poll moves from a reader's queue
inline constexpr int LINK_PATH_MAX = 256;

struct DeviceLink {
    LinkMode mode = LINK_UDP;
    char serial_path[LINK_PATH_MAX] = "/dev/ttyUSB0";
    unsigned serial_rate = LINK_SERIAL_RATE;
    std::uint16_t udp_port = LINK_UDP_PORT;
    std::uint16_t tcp_port = LINK_TCP_PORT;
    bool print_tx = false;        // "S: " dumps of sent bytes
    bool print_rx = false;        // "R: " dumps of received bytes
    std::FILE* dump_out = stdout; // where both dumps go
    LinkWake wake; // called by the reader threads and the TCP watcher when bytes wait
    // Sees every frame handed to the link (main thread), for logs, byte
    // counts and tests; not called once the link is disabled.
    void (*tap)(void* user, const std::uint8_t* bytes, int n) = nullptr;
    void* tap_user = nullptr;
    MsClock clock;

    // Traffic counters for diagnostics and measurements.
    std::uint64_t bytes_sent = 0;
    std::uint64_t bytes_received = 0;

    bool opened = false;
    DumpMask tx_mask; // secrets in the dumps, followed per direction
    DumpMask rx_mask;
    ByteFifo fifo;
    SerialPort serial;
    UdpLink udp;
    TcpLink tcp;

    DeviceLink() = default;
    DeviceLink(const DeviceLink&) = delete;
    DeviceLink& operator=(const DeviceLink&) = delete;
    // Ends the reader threads and closes the sockets still open; reads no
    // clock, which may be gone already.
    ~DeviceLink() {
        serial_close(serial);
        udp_close(udp);
        tcp_watch_stop(tcp.watch);
        tcp_release(tcp);
    }
};

// Opens the transport of the current mode. Serial prints whether the port
// opened; TCP starts connecting. Returns false when the transport failed.
bool link_open(DeviceLink& l);
// Sends bytes; silently nothing when the transport cannot take them.
void link_send(DeviceLink& l, const std::uint8_t* bytes, int n);
// Moves received bytes into the ring (never more than it has room for);
// returns how many.
int link_poll(DeviceLink& l, FrameRing& ring);
void link_close(DeviceLink& l);
// A foreign device answered the handshake: the link goes silent for good.
// Its reader threads and watcher stop, so that nothing it still receives
// wakes the main loop; its descriptors stay open until link_close.
void link_disable(DeviceLink& l);

// The TCP link's connected socket, or -1. The link's own watcher already
// calls the wake callback when it turns readable; a host may watch it
// itself instead. It changes when the link reconnects.
int link_event_fd(const DeviceLink& l);

// The UDP device to talk to (IPv4, network order; 0: none).
void link_set_udp_target(DeviceLink& l, std::uint32_t address);
std::uint32_t link_udp_target(const DeviceLink& l);
