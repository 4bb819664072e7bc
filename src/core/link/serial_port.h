// A serial port on a tty device path at 8N1 without flow control, with a
// reader thread that queues received bytes for the main thread.
#pragma once

#include "core/link/byte_fifo.h"
#include "core/link/link_wake.h"

#include <atomic>
#include <cstdint>
#include <thread>

inline constexpr int SERIAL_READ_CHUNK = 256;

struct SerialPort {
    int fd = -1;
    std::thread reader;
    std::atomic<bool> running{false};
    std::atomic<bool> gone{false}; // the device vanished; the reader has ended
    ByteFifo* fifo = nullptr;
    LinkWake wake;
};

// Opens path (it must name a device under /dev/) in raw 8N1 mode at rate and
// starts the reader thread. Any failure closes what was opened.
bool serial_open(SerialPort& p, const char* path, unsigned rate, ByteFifo* fifo, LinkWake wake);
// Writes all bytes, waiting at most a second for room; fails silently (false)
// when the port is closed or gone.
bool serial_write(SerialPort& p, const std::uint8_t* bytes, int n);
// Stops the reader and closes the device. Closing twice does nothing.
void serial_close(SerialPort& p);
