// Item records of the media module's stream: 0xAA, a big-endian length L
// (the record is L + 3 bytes), the kind, a big-endian item index, flags, one
// unused byte, the four identifier bytes, the name, and a checksum that is
// the 8-bit sum of every byte before it.
#pragma once

#include "core/protocol/frame_ring.h"

#include <cstdint>

// Type-113 frames are all this long; the first payload byte says what they
// carry.
inline constexpr int MEDIA_FRAME_SIZE = 17; // 0x80, length, type, 12 bytes, CRC
inline constexpr int MEDIA_PAYLOAD_SIZE = 12;
inline constexpr std::uint8_t MEDIA_FRAME_PLAY_TIME = 0x80;
inline constexpr std::uint8_t MEDIA_FRAME_CHUNK = 0x82; // stream bytes: count, bytes
inline constexpr int MEDIA_CHUNK_MAX = 10;

inline constexpr std::uint8_t MEDIA_RECORD_SYNC = 0xAA;
inline constexpr int MEDIA_RECORD_HEAD = 12; // sync to identifier
inline constexpr int MEDIA_RECORD_MIN = MEDIA_RECORD_HEAD + 1;
inline constexpr int MEDIA_RECORD_MAX = 256;
inline constexpr int MEDIA_NAME_RAW_MAX = MEDIA_RECORD_MAX - MEDIA_RECORD_MIN; // 243
// The longest name in UTF-8: every UTF-16 unit takes at most three bytes (a
// surrogate pair takes four for two units), and a NUL.
inline constexpr int MEDIA_NAME_SIZE = MEDIA_NAME_RAW_MAX / 2 * 3 + 1;

enum MediaRecordKind {
    MEDIA_KIND_PLAYING = 0, // the file now playing
    MEDIA_KIND_ITEM = 1,    // an item of the folder being listed
    MEDIA_KIND_EMPTY = 2,   // the folder being listed has no items
};

enum MediaItemFlag {
    MEDIA_ITEM_FILE = 0x01, // else a folder
    MEDIA_ITEM_LAST = 0x40, // the folder's last item
    MEDIA_ITEM_UTF16 = 0x80,
};

struct MediaRecord {
    int kind;
    int index;
    int flags;
    std::uint32_t id;
    char name[MEDIA_NAME_SIZE]; // UTF-8
};

// Takes the first valid record out of q into r. Bytes before a sync byte are
// dropped; a candidate that is shorter than MEDIA_RECORD_MIN, longer than
// MEDIA_RECORD_MAX or fails its checksum costs its sync byte only, so a
// record inside it is still found. False when no whole record is queued yet.
bool media_take_record(FrameRing& q, MediaRecord& r);

// The record bytes of r (kind, index, flags, identifier, name as given in
// raw, raw_n bytes) with length and checksum, into out of at least
// MEDIA_RECORD_MAX bytes. Returns the length, or 0 when the name is longer
// than MEDIA_NAME_RAW_MAX.
int media_build_record(std::uint8_t* out, int kind, int index, int flags, std::uint32_t id,
                       const std::uint8_t* raw, int raw_n);

// The whole type-113 frame that carries n stream bytes (at most
// MEDIA_CHUNK_MAX) as one chunk, into out of at least MEDIA_FRAME_SIZE bytes.
// Returns its length, 0 when n is out of range.
int media_build_chunk(std::uint8_t* out, const std::uint8_t* bytes, int n);
