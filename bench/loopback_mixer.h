// The mixer's end of the link for the measuring tools: one surface over TCP
// on 127.0.0.1, answered by the simulator's logic on a thread of the tool's
// own process, so that both ends are timed on one clock. It notes the
// arrival time of every write of one watched parameter, and can make a
// change at the mixer that the surface hears.
#pragma once

#include "core/protocol/frame.h"
#include "core/protocol/frame_ring.h"
#include "sim/sim_mixer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

inline std::int64_t bench_now_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

inline double bench_cpu_seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

class LoopbackMixer {
  public:
    explicit LoopbackMixer(ParamId watched) : watched_(watched) {
        sim_mixer_init(mixer_, options_);
        listen_fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listen_fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        listen(listen_fd_, 1);
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackMixer() {
        stop_ = true;
        thread_.join();
        close(listen_fd_);
    }
    std::uint16_t port() const { return port_; }
    // Watches another parameter from now on.
    void watch(ParamId id) { watched_ = id; }
    // Notes the arrival of every frame of this type from now on.
    void watch_type(std::uint8_t type) { watched_type_ = type; }
    // When a frame of the watched type last arrived at or after since_ns,
    // or 0.
    std::int64_t type_arrival(std::int64_t since_ns) {
        std::lock_guard<std::mutex> lock(mutex_);
        return !typed_.empty() && typed_.back() >= since_ns ? typed_.back() : 0;
    }
    // The processor time of the mixer's thread, to tell it apart from the
    // program's.
    double thread_cpu_seconds() const {
        clockid_t c;
        pthread_getcpuclockid(const_cast<std::thread&>(thread_).native_handle(), &c);
        return bench_cpu_seconds(c);
    }
    // When the watched parameter last arrived with value at or after
    // since_ns, or 0.
    std::int64_t arrival(std::uint16_t value, std::int64_t since_ns) {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = arrivals_.rbegin(); it != arrivals_.rend(); ++it)
            if (it->first == value && it->second >= since_ns) return it->second;
        return 0;
    }
    // A frame from the mixer to the surface, as the panel's input is sent.
    void send(std::uint8_t type, const std::uint8_t* payload, int n) {
        std::uint8_t f[FRAME_MAX];
        const int len = frame_build(f, sizeof f, type, payload, n);
        std::lock_guard<std::mutex> lock(mutex_);
        write_all(this, f, len);
    }
    // A change made at the mixer, reported to the surface.
    void change(ParamId id, std::uint16_t value) {
        std::lock_guard<std::mutex> lock(mutex_);
        sim_set_value(mixer_, id, value, write_all, this);
    }

  private:
    static void write_all(void* user, const std::uint8_t* frame, int n) {
        const int fd = static_cast<LoopbackMixer*>(user)->client_fd_;
        while (fd >= 0 && n > 0) {
            const ssize_t w = write(fd, frame, static_cast<std::size_t>(n));
            if (w <= 0) return;
            frame += w;
            n -= static_cast<int>(w);
        }
    }
    static void nobody(void*, const std::uint8_t*, int) {}

    void serve() {
        const std::int64_t start = bench_now_ns();
        while (!stop_) {
            pollfd p{listen_fd_, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0) continue;
            const int fd = accept(listen_fd_, nullptr, nullptr);
            if (fd < 0) continue;
            const int one = 1;
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            client_fd_ = fd;
            serve_client(start);
            std::lock_guard<std::mutex> lock(mutex_);
            close(fd);
            client_fd_ = -1;
        }
    }

    void serve_client(std::int64_t start) {
        frame_ring_reset(ring_);
        const SimOut out{this, write_all, nobody};
        std::uint8_t buf[4096], frame[FRAME_MAX];
        pollfd p{client_fd_, POLLIN, 0};
        while (!stop_) {
            if (poll(&p, 1, 50) <= 0) continue;
            const ssize_t n = read(client_fd_, buf, sizeof buf);
            if (n <= 0) return;
            const std::int64_t t = bench_now_ns();
            std::lock_guard<std::mutex> lock(mutex_);
            frame_ring_write(ring_, buf, std::min(static_cast<int>(n), frame_ring_free(ring_)));
            for (bool resync : {false, true}) {
                int len;
                while ((len = extract_frame(ring_, frame, sizeof frame, resync)) != 0) {
                    if (len < 0) continue;
                    if (frame[2] == watched_type_) typed_.push_back(t);
                    if (frame[2] == MSG_VALUES)
                        for (int k = 0; k < frame_pair_count(len); ++k)
                            if (be16_at(frame + 3 + 4 * k) == watched_)
                                arrivals_.push_back({be16_at(frame + 5 + 4 * k), t});
                    sim_handle_frame(mixer_, frame, len,
                                     static_cast<std::uint32_t>((t - start) / 1000000), out);
                }
            }
        }
    }

    std::atomic<ParamId> watched_;
    std::atomic<std::uint8_t> watched_type_{0xFF}; // none
    std::vector<std::int64_t> typed_;
    SimOptions options_;
    SimMixer mixer_{};
    FrameRing ring_{};
    int listen_fd_ = -1;
    std::atomic<int> client_fd_{-1};
    std::uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::pair<std::uint16_t, std::int64_t>> arrivals_;
};
