#include "core/link/tcp_watch.h"

#include <chrono>
#include <poll.h>

namespace {

constexpr int WAIT_MS = 10;

void watch_loop(TcpWatch* w) {
    while (w->running.load()) {
        const int fd = w->fd.load();
        if (fd < 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(WAIT_MS));
            continue;
        }
        // A socket closed meanwhile reports POLLNVAL; a reused number at
        // worst causes one spare pass.
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, WAIT_MS) <= 0 || !(p.revents & (POLLIN | POLLHUP | POLLERR))) {
            if (p.revents & POLLNVAL) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        // The bytes stay readable until the main thread polls: sleep until
        // that pass instead of waking it again and again. The count is read
        // before the running flag, so a stop between the two ends the wait.
        const std::uint32_t seen = w->polls.load();
        if (!w->running.load()) return;
        link_wake(w->wake);
        w->polls.wait(seen);
    }
}

} // namespace

void tcp_watch_start(TcpWatch& w, LinkWake wake) {
    if (w.running.load() || !wake.fn) return;
    w.wake = wake;
    w.running.store(true);
    w.thread = std::thread(watch_loop, &w);
}

void tcp_watch_polled(TcpWatch& w) {
    w.polls.fetch_add(1);
    w.polls.notify_one();
}

void tcp_watch_stop(TcpWatch& w) {
    w.running.store(false);
    tcp_watch_polled(w);
    if (w.thread.joinable()) w.thread.join();
}
