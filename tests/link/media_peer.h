// A surface's media side over a bare TCP connection to the simulator: the
// core's own MediaEngine fed with every type-113 frame, its commands sent as
// type-114 frames, and what its callbacks reported kept for the test. The
// engine's clock is the real one plus time skipped on purpose, so that a
// scan's retries (two seconds each) come at once while the link is quiet,
// but never so far that the engine would take the module for silent.
#pragma once

#include "raw_peer.h"

#include "core/media/media_commands.h"
#include "core/media/media_engine.h"
#include "core/media/media_scan.h"

#include <netinet/tcp.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct ScannedFile {
    std::uint32_t folder;
    std::string folder_name;
    int depth;
    std::uint32_t id;
    std::string name;
    bool operator==(const ScannedFile&) const = default;
};

inline std::ostream& operator<<(std::ostream& o, const ScannedFile& f) {
    return o << f.folder_name << "(" << f.folder << ", depth " << f.depth << ")/" << f.name << " ("
             << f.id << ")";
}

struct MediaPeer {
    RawPeer raw;
    std::unique_ptr<MediaEngine> m = std::make_unique<MediaEngine>();
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::uint32_t skipped = 0;
    std::uint32_t last_frame = 0;

    std::vector<ScannedFile> files;
    int finished_count = -1, finished_code = -1;
    int plugged = 0, pulled = 0, play_times = 0;
    int file_count = 0, current = 0;
    std::string playing;
    std::map<unsigned, std::uint16_t> values; // type-37 changes heard

    explicit MediaPeer(std::uint16_t tcp_port) : raw(SOCK_STREAM, "127.0.0.1", tcp_port) {
        const int one = 1;
        if (raw.fd >= 0) setsockopt(raw.fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        MediaCallbacks cb;
        cb.user = this;
        cb.udisk_plugged = [](void* u) { ++self(u).plugged; };
        cb.udisk_pulled = [](void* u) { ++self(u).pulled; };
        cb.playback_status = [](void* u, int count, int cur, int, int, int, bool) {
            self(u).file_count = count;
            self(u).current = cur;
        };
        cb.play_time = [](void* u, int, int, int, std::uint32_t) { ++self(u).play_times; };
        cb.scan_item = [](void* u, const MediaNode* folder, const char* name, std::uint32_t id, int,
                          bool) {
            self(u).files.push_back({folder->id, folder->name, folder->depth, id, name});
        };
        cb.scan_finished = [](void* u, int count, int code) {
            self(u).finished_count = count;
            self(u).finished_code = code;
        };
        cb.playing_file = [](void* u, const char* name, std::uint32_t, int) {
            self(u).playing = name;
        };
        const MediaSink sink{[](void* u, const std::uint8_t* p, int n) {
                                 static_cast<RawPeer*>(u)->send_frame(MSG_MEDIA_COMMAND, p, n);
                             },
                             &raw};
        media_init(*m, sink, cb, 0, nullptr, now());
    }
    static MediaPeer& self(void* u) { return *static_cast<MediaPeer*>(u); }

    std::uint32_t now() const {
        return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::steady_clock::now() - start)
                                              .count()) +
               skipped;
    }
    // Skips time the engine waits for, once the link has been quiet.
    void skip(std::uint32_t ms) { skipped += ms; }

    // Frames and ticks for ms of real time, or until done says so; true
    // when it did.
    bool run(int ms, const std::function<bool()>& done = {}) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        std::uint8_t f[FRAME_MAX];
        while (std::chrono::steady_clock::now() < end) {
            if (done && done()) return true;
            const int n = raw.next_frame(f, 20);
            if (n > 0 && f[2] == MSG_MEDIA_STATUS) {
                media_on_frame(*m, f, n, now());
                last_frame = now();
            } else if (n > 0 && f[2] == MSG_CHANGES) {
                for (int k = 0; k + 4 <= n - 5; k += 4)
                    values[be16_at(f + 3 + k)] = be16_at(f + 5 + k);
            } else if (n == 0 && scan_running(*m) && now() - m->last_rx < 1500) {
                skip(SCAN_RETRY_MS + 1); // the answer is not coming: retry now
            }
            media_tick(*m, now());
        }
        return done && done();
    }
    // Scans the disk to the end (at most ms of real time); true when it ended.
    bool scan(int ms = 20000) {
        files.clear();
        finished_code = -1;
        if (!scan_start(*m, now())) return false;
        return run(ms, [&] { return finished_code >= 0; });
    }
    void write(unsigned id, std::uint16_t value) {
        std::uint8_t p[4];
        be16_put(p, id);
        be16_put(p + 2, value);
        raw.send_frame(MSG_VALUES, p, 4);
    }
};
