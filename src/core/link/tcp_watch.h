// Wakes the main loop when the TCP link's socket has bytes waiting. The TCP
// link is polled from the main thread; without this the bytes of an answer
// would wait for the next 20 ms pass. The watcher only waits and wakes: it
// reads nothing and touches no other state. After a wake it sleeps until the
// main thread's next poll of the link, so a link nobody polls any more wakes
// nobody.
#pragma once

#include "core/link/link_wake.h"

#include <atomic>
#include <cstdint>
#include <thread>

struct TcpWatch {
    std::thread thread;
    std::atomic<bool> running{false};
    std::atomic<int> fd{-1};             // the connected socket, or -1 (main thread writes)
    std::atomic<std::uint32_t> polls{0}; // passes of the main thread's poll
    LinkWake wake;
};

// Starts the watcher; nothing happens without a wake callback.
void tcp_watch_start(TcpWatch& w, LinkWake wake);
// The main thread polled the link.
void tcp_watch_polled(TcpWatch& w);
void tcp_watch_stop(TcpWatch& w);
