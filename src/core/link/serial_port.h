// A serial port on a tty device path at 8N1 without flow control, with a
// reader thread that queues received bytes for the main thread and a writer
// thread that sends what the main thread queued, so that a peer that stops
// reading never holds up the main thread.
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
    std::thread writer;
    std::atomic<bool> running{false};
    std::atomic<bool> gone{false}; // the device vanished; the threads have ended
    ByteFifo* fifo = nullptr;      // received bytes
    LinkWake wake;
    ByteFifo out;                         // bytes to send (main thread to writer)
    std::atomic<std::uint32_t> queued{0}; // counts pushes into out; the writer waits on it
};

// Opens path (it must name a device under /dev/) in raw 8N1 mode at rate (one
// of SERIAL_RATES) and starts the reader and writer threads. Any failure
// closes what was opened.
bool serial_open(SerialPort& p, const char* path, unsigned rate, ByteFifo* fifo, LinkWake wake);
// Queues the bytes for the writer thread, all or none, without waiting.
// False when the port is closed or gone, or when the queue has no room for
// them: the peer has stopped reading, and the bytes are not sent.
bool serial_write(SerialPort& p, const std::uint8_t* bytes, int n);
// Stops both threads; the device stays open until serial_close.
void serial_stop(SerialPort& p);
// Stops the threads and closes the device. Closing twice does nothing.
void serial_close(SerialPort& p);
