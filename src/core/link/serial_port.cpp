#include "core/link/serial_port.h"

#include "core/link/serial_rate.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int READ_WAIT_MS = 100;
constexpr int WRITE_WAIT_MS = 100; // how long the writer waits for room before looking up

bool configure_line(int fd, unsigned rate) {
    termios t;
    if (tcgetattr(fd, &t) != 0) return false;
    cfmakeraw(&t); // 8 data bits, no parity, no XON/XOFF, no echo
    t.c_cflag &= ~static_cast<tcflag_t>(CSTOPB | CRTSCTS);
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    if (tcsetattr(fd, TCSANOW, &t) != 0) return false;
    return serial_set_rate(fd, rate);
}

void reader_loop(SerialPort* p) {
    std::uint8_t buf[SERIAL_READ_CHUNK];
    while (p->running.load()) {
        pollfd pfd{p->fd, POLLIN, 0};
        const int r = poll(&pfd, 1, READ_WAIT_MS);
        if (r < 0 && errno == EINTR) continue;
        if (r == 0) continue;
        if (r < 0 || (pfd.revents & (POLLERR | POLLNVAL))) break;
        const ssize_t n = read(p->fd, buf, sizeof buf);
        if (n > 0) {
            byte_fifo_push(*p->fifo, buf, static_cast<int>(n));
            link_wake(p->wake);
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        break; // end of file or an I/O error: the device is gone
    }
    p->gone.store(true);
}

// Writes all bytes, however long the peer takes to make room; false when the
// device fails or the port is being stopped.
bool write_all(SerialPort* p, const std::uint8_t* bytes, int n) {
    int done = 0;
    while (done < n) {
        if (!p->running.load()) return false;
        const ssize_t w = write(p->fd, bytes + done, static_cast<std::size_t>(n - done));
        if (w > 0) {
            done += static_cast<int>(w);
            continue;
        }
        if (w < 0 && errno == EINTR) continue;
        if (w < 0 && errno != EAGAIN) return false;
        pollfd pfd{p->fd, POLLOUT, 0};
        if (poll(&pfd, 1, WRITE_WAIT_MS) > 0 && (pfd.revents & (POLLERR | POLLNVAL))) return false;
    }
    return true;
}

// Sleeps until the main thread queues bytes. The count is read before the
// running flag, so a stop between the two still ends the wait.
void writer_loop(SerialPort* p) {
    std::uint8_t buf[SERIAL_READ_CHUNK];
    for (;;) {
        const std::uint32_t seen = p->queued.load();
        if (!p->running.load()) return;
        const int n = byte_fifo_pop(p->out, buf, sizeof buf);
        if (n == 0) {
            p->queued.wait(seen);
        } else if (!write_all(p, buf, n)) {
            if (p->running.load()) p->gone.store(true);
            return;
        }
    }
}

} // namespace

bool serial_open(SerialPort& p, const char* path, unsigned rate, ByteFifo* fifo, LinkWake wake) {
    if (p.fd >= 0 || !path || std::strncmp(path, "/dev/", 5) != 0) return false;
    if (!serial_rate_supported(rate)) return false;
    const int fd = open(path, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    // Exclusive: no other program may open the port while the link holds it.
    if (ioctl(fd, TIOCEXCL) != 0 || !configure_line(fd, rate)) {
        close(fd);
        return false;
    }
    // Stale bytes from before the open are dropped; from here on every byte
    // is kept.
    tcflush(fd, TCIOFLUSH);
    p.fd = fd;
    p.fifo = fifo;
    p.wake = wake;
    byte_fifo_reset(p.out);
    p.gone.store(false);
    p.running.store(true);
    p.reader = std::thread(reader_loop, &p);
    p.writer = std::thread(writer_loop, &p);
    return true;
}

bool serial_write(SerialPort& p, const std::uint8_t* bytes, int n) {
    if (p.fd < 0 || p.gone.load() || !p.running.load()) return false;
    if (byte_fifo_room(p.out) < n) return false;
    byte_fifo_push(p.out, bytes, n);
    p.queued.fetch_add(1);
    p.queued.notify_one();
    return true;
}

void serial_stop(SerialPort& p) {
    p.running.store(false);
    p.queued.fetch_add(1);
    p.queued.notify_one();
    if (p.reader.joinable()) p.reader.join();
    if (p.writer.joinable()) p.writer.join();
}

void serial_close(SerialPort& p) {
    if (p.fd < 0) return;
    serial_stop(p);
    close(p.fd);
    p.fd = -1;
}
