// Calls that might hang on a FIFO, run with a bound: the test fails instead
// of hanging.
#pragma once

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>

// Runs call on a thread. When it has not returned within two seconds it is
// blocked on the FIFO at fifo_path: a peer then opens and drains the FIFO
// until it returns, and the call counts as blocking.
inline bool returns_promptly(const std::string& fifo_path, const std::function<void()>& call) {
    std::atomic<bool> done{false};
    std::thread t([&] {
        call();
        done = true;
    });
    bool prompt = false;
    for (int i = 0; i < 2000 && !(prompt = done.load()); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    for (int round = 0; !done.load() && round < 40; ++round) {
        const int fd = open(fifo_path.c_str(), O_RDWR | O_NONBLOCK);
        char sink[4096];
        for (int i = 0; i < 50; ++i) {
            while (fd >= 0 && read(fd, sink, sizeof sink) > 0) {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (fd >= 0) close(fd);
    }
    t.join();
    return prompt;
}
