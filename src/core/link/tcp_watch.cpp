#include "core/link/tcp_watch.h"

#include <chrono>
#include <poll.h>

namespace {

constexpr int WAIT_MS = 10;
constexpr auto CONSUME_WAIT = std::chrono::milliseconds(20);
constexpr auto CONSUME_STEP = std::chrono::microseconds(100);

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
        const std::uint32_t seen = w->polls.load();
        link_wake(w->wake);
        // The bytes stay readable until the main thread polls: wait for that
        // pass (bounded) instead of waking it again and again.
        const auto until = std::chrono::steady_clock::now() + CONSUME_WAIT;
        while (w->running.load() && w->polls.load() == seen &&
               std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(CONSUME_STEP);
    }
}

} // namespace

void tcp_watch_start(TcpWatch& w, LinkWake wake) {
    if (w.running.load() || !wake.fn) return;
    w.wake = wake;
    w.running.store(true);
    w.thread = std::thread(watch_loop, &w);
}

void tcp_watch_stop(TcpWatch& w) {
    w.running.store(false);
    if (w.thread.joinable()) w.thread.join();
}
