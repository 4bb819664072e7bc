/*
 * Holds received bytes in a circular buffer tracked by read and count, and cuts checked frames
 * from its front. Writes append after the held bytes, peek and copy address bytes relative to the
 * read position and wrap at the buffer's end, and extract_frame builds on them.
 */
#include "core/protocol/frame_ring.h"

#include "core/protocol/frame.h"
#include "core/util/crc16.h"

#include <algorithm>
#include <cstring>

void frame_ring_reset(FrameRing& r) {
    r.read = 0;
    r.count = 0;
}

int frame_ring_peek(const FrameRing& r, int offset) {
    if (offset < 0 || offset >= r.count) return -1;
    return r.data[(r.read + offset) % FRAME_RING_SIZE];
}

void frame_ring_copy(const FrameRing& r, int offset, std::uint8_t* out, int n) {
    int at = (r.read + offset) % FRAME_RING_SIZE;
    // A copy that crosses the buffer's end splits in two: with at = 1020 and n = 10, four bytes
    // come from the end and six from the start.
    const int first = std::min(n, FRAME_RING_SIZE - at);
    std::memcpy(out, r.data + at, static_cast<std::size_t>(first));
    std::memcpy(out + first, r.data, static_cast<std::size_t>(n - first));
}

void frame_ring_discard(FrameRing& r, int n) {
    n = std::min(n, r.count);
    r.read = (r.read + n) % FRAME_RING_SIZE;
    r.count -= n;
}

bool frame_ring_write(FrameRing& r, const std::uint8_t* bytes, int n) {
    if (n < 0 || n > frame_ring_free(r)) return false;
    const int at = (r.read + r.count) % FRAME_RING_SIZE;
    const int first = std::min(n, FRAME_RING_SIZE - at);
    std::memcpy(r.data + at, bytes, static_cast<std::size_t>(first));
    std::memcpy(r.data, bytes + first, static_cast<std::size_t>(n - first));
    r.count += n;
    return true;
}

// a is the candidate's offset from the read position; in resync mode nothing is discarded while
// scanning, and a valid or oversized frame then takes everything up to its end in one discard.
int extract_frame(FrameRing& r, std::uint8_t* out, int capacity, bool resync) {
    int a = 0;
    for (;;) {
        int b = frame_ring_peek(r, a);
        while (b >= 0 && b != FRAME_START) {
            if (resync)
                ++a;
            else
                frame_ring_discard(r, 1);
            b = frame_ring_peek(r, a);
        }
        const int c = frame_ring_count(r);
        if (c < 5 || c <= a) return 0;
        const int l = frame_ring_peek(r, a + 1);
        if (l < 0) return 0;
        // No frame is longer than FRAME_MAX, so a length byte that says so
        // marks a false start: skipping only it keeps the frames behind it.
        if (l + 2 > FRAME_MAX) {
            if (resync)
                ++a;
            else
                frame_ring_discard(r, a + 1);
            continue;
        }
        // Without resync a partial frame waits for more bytes; in resync mode it is passed over in
        // case a later marker starts a complete frame.
        if (c < a + l + 2) {
            if (!resync) return 0;
            ++a;
            continue;
        }
        if (l + 2 > capacity) {
            frame_ring_discard(r, a + l + 2);
            return -1;
        }
        frame_ring_copy(r, a, out, l + 2);
        // A length below 3 leaves no room for the type byte: never a frame.
        if (l >= 3 && crc16_modbus(out, static_cast<std::size_t>(l)) == be16_at(out + l)) {
            frame_ring_discard(r, a + l + 2);
            return l + 2;
        }
        if (resync) {
            ++a;
        } else {
            frame_ring_discard(r, a + 1);
            a = 0;
        }
    }
}
