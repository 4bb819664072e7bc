/*
 * Finds, checks and decodes item records in the queued stream bytes, and builds records and the
 * type-113 chunk frames that carry stream bytes. media_take_record resynchronises on the sync
 * byte, reads the length and verifies the checksum. Only then does it consume the bytes and decode
 * them. media_build_record writes the same layout, so a record it builds passes those checks.
 */
#include "core/media/media_record.h"

#include "core/media/media_name.h"
#include "core/protocol/frame.h"

#include <cstring>

namespace {

std::uint8_t checksum(const std::uint8_t* bytes, int n) {
    unsigned sum = 0;
    for (int i = 0; i < n; ++i)
        sum += bytes[i];
    // Truncating to 8 bits gives the sum modulo 256, e.g. 0xFF + 0x02 gives 0x01.
    return static_cast<std::uint8_t>(sum);
}

void decode(const std::uint8_t* b, int n, MediaRecord& r) {
    r.kind = b[3];
    r.index = be16_at(b + 4);
    r.flags = b[6];
    r.id = static_cast<std::uint32_t>(b[8]) << 24 | static_cast<std::uint32_t>(b[9]) << 16 |
           static_cast<std::uint32_t>(b[10]) << 8 | b[11];
    const std::uint8_t* raw = b + MEDIA_RECORD_HEAD;
    // The name lies between the 12-byte head and the checksum byte: n = 20 leaves 7 name bytes.
    const int raw_n = n - MEDIA_RECORD_MIN;
    if (r.flags & MEDIA_ITEM_UTF16)
        media_name_from_utf16(raw, raw_n, r.name);
    else
        media_name_from_bytes(raw, raw_n, r.name);
}

} // namespace

bool media_take_record(FrameRing& q, MediaRecord& r) {
    std::uint8_t bytes[MEDIA_RECORD_MAX];
    for (;;) {
        int b = frame_ring_peek(q, 0);
        while (b >= 0 && b != MEDIA_RECORD_SYNC) {
            frame_ring_discard(q, 1);
            b = frame_ring_peek(q, 0);
        }
        if (frame_ring_count(q) < 3) return false;
        // Bytes 1 and 2 hold the length; adding 3 for the sync and length bytes gives the whole
        // record, so L = 10 gives n = 13, a record with an empty name.
        const int n = (frame_ring_peek(q, 1) << 8 | frame_ring_peek(q, 2)) + 3;
        if (n < MEDIA_RECORD_MIN || n > MEDIA_RECORD_MAX) {
            // Dropping only the sync byte lets the next 0xAA inside these bytes start a new
            // candidate.
            frame_ring_discard(q, 1);
            continue;
        }
        // Nothing is consumed yet, so the same candidate is tried again once more bytes arrive.
        if (frame_ring_count(q) < n) return false;
        // Copied without consuming, so a failed checksum can still discard just one byte.
        frame_ring_copy(q, 0, bytes, n);
        if (checksum(bytes, n - 1) != bytes[n - 1]) {
            frame_ring_discard(q, 1);
            continue;
        }
        frame_ring_discard(q, n);
        decode(bytes, n, r);
        return true;
    }
}

int media_build_record(std::uint8_t* out, int kind, int index, int flags, std::uint32_t id,
                       const std::uint8_t* raw, int raw_n) {
    // Keeps n within MEDIA_RECORD_MAX, so both the length field and out hold the record.
    if (raw_n < 0 || raw_n > MEDIA_NAME_RAW_MAX) return 0;
    const int n = MEDIA_RECORD_MIN + raw_n;
    out[0] = MEDIA_RECORD_SYNC;
    be16_put(out + 1, static_cast<unsigned>(n - 3));
    out[3] = static_cast<std::uint8_t>(kind);
    be16_put(out + 4, static_cast<unsigned>(index));
    out[6] = static_cast<std::uint8_t>(flags);
    out[7] = 0;
    out[8] = static_cast<std::uint8_t>(id >> 24);
    out[9] = static_cast<std::uint8_t>(id >> 16);
    out[10] = static_cast<std::uint8_t>(id >> 8);
    out[11] = static_cast<std::uint8_t>(id);
    if (raw_n > 0) std::memcpy(out + MEDIA_RECORD_HEAD, raw, static_cast<std::size_t>(raw_n));
    out[n - 1] = checksum(out, n - 1);
    return n;
}

int media_build_chunk(std::uint8_t* out, const std::uint8_t* bytes, int n) {
    if (n < 0 || n > MEDIA_CHUNK_MAX) return 0;
    // The payload bytes not given here are zero, so frame_build always receives all 12 payload
    // bytes.
    std::uint8_t payload[MEDIA_PAYLOAD_SIZE] = {MEDIA_FRAME_CHUNK, static_cast<std::uint8_t>(n)};
    if (n > 0) std::memcpy(payload + 2, bytes, static_cast<std::size_t>(n));
    return frame_build(out, MEDIA_FRAME_SIZE, MSG_MEDIA_STATUS, payload, sizeof payload);
}
