// The media engine over arbitrary module traffic with a scan running: item
// records (well formed or not) cut into chunk frames of input-chosen sizes,
// raw chunks, status and play-time frames, and time passing between them.
// A callback may cancel the scan from inside a step.
#include "core/media/media_engine.h"
#include "core/media/media_scan.h"
#include "core/protocol/frame.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

struct World {
    MediaEngine m;
    std::uint32_t now = 0;
    bool cancel_on_item = false;
};

World& world() {
    static World* w = new World;
    return *w;
}

void check(bool ok) {
    if (!ok) std::abort();
}

void on_item(void* u, const MediaNode* folder, const char* name, std::uint32_t, int, bool) {
    World& w = *static_cast<World*>(u);
    check(folder && folder->depth <= SCAN_DEPTH_MAX);
    check(std::strlen(name) < MEDIA_NAME_SIZE && std::strlen(folder->name) < MEDIA_NAME_SIZE);
    if (w.cancel_on_item) scan_cancel(w.m);
}

void on_finished(void* u, int count, int code) {
    World& w = *static_cast<World*>(u);
    check(count >= 0 && code >= SCAN_COMPLETE && code <= SCAN_DISK_GONE);
    check(!scan_running(w.m));
}

void on_playing(void*, const char* name, std::uint32_t, int) {
    check(std::strlen(name) < MEDIA_NAME_SIZE);
}

void feed(World& w, const std::uint8_t* payload) {
    std::uint8_t frame[MEDIA_FRAME_SIZE];
    const int n = frame_build(frame, sizeof frame, MSG_MEDIA_STATUS, payload, MEDIA_PAYLOAD_SIZE);
    media_on_frame(w.m, frame, n, w.now);
}

// A record's bytes in chunks of 1 to 10 bytes, sizes from cut.
void feed_stream(World& w, const std::uint8_t* bytes, int n, std::uint8_t cut) {
    for (int at = 0; at < n;) {
        const int len = std::min(n - at, 1 + (cut + at) % MEDIA_CHUNK_MAX);
        std::uint8_t frame[MEDIA_FRAME_SIZE];
        media_build_chunk(frame, bytes + at, len);
        media_on_frame(w.m, frame, MEDIA_FRAME_SIZE, w.now);
        at += len;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    World& w = world();
    MediaCallbacks cb;
    cb.user = &w;
    cb.scan_item = on_item;
    cb.scan_finished = on_finished;
    cb.playing_file = on_playing;
    media_init(w.m, {}, cb, 0, nullptr, w.now);
    w.cancel_on_item = data[0] & 1;
    const std::uint8_t plugged[MEDIA_PAYLOAD_SIZE] = {MEDIA_DEVICE_UDISK, MEDIA_SOURCE_UDISK, 1};
    feed(w, plugged);
    scan_start(w.m, w.now);
    std::size_t at = 1;
    while (at < size) {
        const std::uint8_t h = data[at++];
        const std::size_t left = size - at;
        const std::uint8_t* p = data + at;
        if ((h & 0xC0) == 0xC0 && left >= 9) {
            // A well-formed record: kind, index, flags, identifier, a name.
            const int name_n = std::min<int>((h & 0x3F) * 4, static_cast<int>(left - 9));
            std::uint8_t rec[MEDIA_RECORD_MAX];
            const int n = media_build_record(rec, p[0] % 3, p[1] << 8 | p[2], p[3],
                                             static_cast<std::uint32_t>(p[4]) << 24 | p[5] << 16 |
                                                 p[6] << 8 | p[7],
                                             p + 9, std::min(name_n, MEDIA_NAME_RAW_MAX));
            feed_stream(w, rec, n, p[8]);
            at += 9 + static_cast<std::size_t>(name_n);
        } else if ((h & 0xC0) == 0x80) {
            // Raw stream bytes; a count above ten is no chunk.
            std::uint8_t payload[MEDIA_PAYLOAD_SIZE] = {MEDIA_FRAME_CHUNK,
                                                        static_cast<std::uint8_t>(h & 0x0F)};
            const std::size_t n = std::min<std::size_t>(left, MEDIA_CHUNK_MAX);
            std::memcpy(payload + 2, p, n);
            feed(w, payload);
            at += n;
        } else if ((h & 0xC0) == 0x40 && left >= MEDIA_PAYLOAD_SIZE) {
            feed(w, p); // status, play time or another kind
            at += MEDIA_PAYLOAD_SIZE;
        } else {
            w.now += (h & 0x3F) * 50u;
        }
        w.now += 7;
        media_tick(w.m, w.now);
        check(media_queued(w.m) <= MEDIA_QUEUE_SIZE);
        check(scan_nodes_held(w.m) <= SCAN_FOLDERS_MAX);
        check(!scan_running(w.m) || w.m.scan.cursor->depth <= SCAN_DEPTH_MAX);
        if (!scan_running(w.m)) {
            check(scan_nodes_held(w.m) == 0);
            scan_start(w.m, w.now);
        }
    }
    scan_cancel(w.m);
    check(scan_nodes_held(w.m) == 0);
    return 0;
}
