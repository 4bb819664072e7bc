/*
 * Drives one transport chosen by mode behind open, send, poll and close. link_open resets the
 * shared FIFO and dump masks before starting the transport. Serial and UDP reader threads push
 * into that FIFO and call the wake callback, and link_poll drains it into the ring on the main
 * thread. TCP instead reads straight into the ring through tcp_poll. link_disable stops the
 * threads but leaves the descriptors for link_close.
 */
#include "core/link/device_link.h"

#include "core/protocol/hex_dump.h"

#include <algorithm>
#include <cstdio>

bool link_open(DeviceLink& l) {
    // A second open changes nothing, so the FIFO is never reset under a reader that is already
    // running.
    if (l.opened) return true;
    byte_fifo_reset(l.fifo);
    dump_mask_reset(l.tx_mask);
    dump_mask_reset(l.rx_mask);
    switch (l.mode) {
    case LINK_SERIAL: {
        const bool ok = serial_open(l.serial, l.serial_path, l.serial_rate, &l.fifo, l.wake);
        std::printf(ok ? "open serial port '%s' success!\r\n" : "open serial port '%s' fail\r\n",
                    l.serial_path);
        l.opened = ok;
        return ok;
    }
    case LINK_UDP:
        l.opened = udp_open(l.udp, l.udp_port, &l.fifo, l.wake);
        return l.opened;
    case LINK_TCP:
        l.tcp.port = l.tcp_port;
        // TCP counts as opened even before it connects, so that link_poll keeps driving tcp_poll.
        // The return value only tells whether a descriptor exists yet.
        tcp_connect(l.tcp, clock_now(l.clock));
        tcp_watch_start(l.tcp.watch, l.wake);
        l.opened = true;
        return l.tcp.fd >= 0;
    case LINK_NONE:
    case LINK_DISABLED:
        return true;
    }
    return false;
}

void link_send(DeviceLink& l, const std::uint8_t* bytes, int n) {
    if (l.mode == LINK_DISABLED) return;
    // The tap runs before the mode switch, so under LINK_NONE it still sees the bytes even though
    // nothing is sent or counted.
    if (l.tap) l.tap(l.tap_user, bytes, n);
    switch (l.mode) {
    case LINK_SERIAL:
        serial_write(l.serial, bytes, n);
        break;
    case LINK_UDP:
        udp_send(l.udp, bytes, n);
        break;
    case LINK_TCP:
        tcp_send(l.tcp, bytes, n);
        break;
    default:
        return; // no transport: nothing goes out
    }
    // This counts the bytes handed to the transport, whatever the transport then did with them.
    l.bytes_sent += static_cast<std::uint64_t>(n);
    if (l.print_tx) hex_dump(l.dump_out, "S: ", bytes, n, clock_now(l.clock), l.tx_mask);
}

int link_poll(DeviceLink& l, FrameRing& ring) {
    std::uint8_t buf[TCP_RECEIVE_MAX];
    int n = 0;
    switch (l.mode) {
    case LINK_SERIAL:
    case LINK_UDP:
        if (!l.opened) return 0;
        // Popping no more than the ring's free room means nothing popped is ever dropped. With 100
        // bytes free, at most 100 leave the FIFO and the rest wait for the next poll.
        n = byte_fifo_pop(l.fifo, buf, std::min(LINK_POLL_MAX, frame_ring_free(ring)));
        frame_ring_write(ring, buf, n);
        l.bytes_received += static_cast<std::uint64_t>(n);
        if (n > 0 && l.print_rx) hex_dump(l.dump_out, "R: ", buf, n, clock_now(l.clock), l.rx_mask);
        return n;
    case LINK_TCP: {
        if (!l.opened) return 0;
        // The count before tcp_poll is the offset of the newly added bytes, which are copied back
        // out for the dump.
        const int before = frame_ring_count(ring);
        n = tcp_poll(l.tcp, ring, clock_now(l.clock));
        l.bytes_received += static_cast<std::uint64_t>(n);
        if (n > 0 && l.print_rx) {
            frame_ring_copy(ring, before, buf, n);
            hex_dump(l.dump_out, "R: ", buf, n, clock_now(l.clock), l.rx_mask);
        }
        return n;
    }
    case LINK_NONE:
    case LINK_DISABLED:
        return 0;
    }
    return 0;
}

// Releases whatever transport is open, whatever the mode is now: a link
// switched to the silent mode still has its threads and sockets to end.
void link_close(DeviceLink& l) {
    serial_close(l.serial);
    udp_close(l.udp);
    tcp_watch_stop(l.tcp.watch);
    if (l.tcp.fd >= 0 || l.mode == LINK_TCP) tcp_close(l.tcp, clock_now(l.clock));
    l.opened = false;
}

void link_disable(DeviceLink& l) {
    // The mode changes first, so link_send and link_poll return at once from here on. Stopping
    // rather than closing keeps the descriptors open.
    l.mode = LINK_DISABLED;
    serial_stop(l.serial);
    udp_stop(l.udp);
    tcp_watch_stop(l.tcp.watch);
}

int link_event_fd(const DeviceLink& l) {
    // This gives -1 while the link is connecting or after a loss, not only in other modes.
    return l.mode == LINK_TCP && l.tcp.state == TCP_CONNECTED ? l.tcp.fd : -1;
}

void link_set_udp_target(DeviceLink& l, std::uint32_t address) {
    l.udp.target.store(address);
}
std::uint32_t link_udp_target(const DeviceLink& l) {
    return l.udp.target.load();
}
