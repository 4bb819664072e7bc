// The ring of received bytes that frames are cut from, and the frame
// extraction that finds, checks and removes one frame at a time.
#pragma once

#include <cstdint>

inline constexpr int FRAME_RING_SIZE = 1024;

struct FrameRing {
    std::uint8_t data[FRAME_RING_SIZE];
    int read;  // index of the oldest byte
    int count; // bytes held
};

void frame_ring_reset(FrameRing& r);
inline int frame_ring_count(const FrameRing& r) {
    return r.count;
}
inline int frame_ring_free(const FrameRing& r) {
    return FRAME_RING_SIZE - r.count;
}
// The byte at offset from the read position, or -1 past the held bytes.
int frame_ring_peek(const FrameRing& r, int offset);
// Copies n bytes starting at offset; the caller checks they are held.
void frame_ring_copy(const FrameRing& r, int offset, std::uint8_t* out, int n);
void frame_ring_discard(FrameRing& r, int n);
// Appends all n bytes, or none when they do not fit.
bool frame_ring_write(FrameRing& r, const std::uint8_t* bytes, int n);

// Cuts the next valid frame out of the ring into out. Returns its length, 0
// when no whole frame is held, or -1 when a frame longer than capacity was
// dropped. Without resync, bytes before a start marker and a false start
// marker are discarded as soon as they are seen; in resync mode the scan
// looks past an incomplete or damaged candidate for a later valid frame. A
// length byte announcing more than FRAME_MAX bytes is a false start.
int extract_frame(FrameRing& r, std::uint8_t* out, int capacity, bool resync);
