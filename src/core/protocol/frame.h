// The frame format every message on the device link uses: start marker 0x80,
// a length byte L (bytes covered by the CRC), the message type, the payload
// and a big-endian CRC-16/MODBUS of the first L bytes.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr std::uint8_t FRAME_START = 0x80;
inline constexpr int FRAME_MAX = 256;                   // whole frame, CRC included
inline constexpr int FRAME_PAYLOAD_MAX = FRAME_MAX - 5; // 251 bytes
inline constexpr int FRAME_PAIRS_MAX = 60;              // pairs per frame the senders build

// Message types.
enum MsgType : std::uint8_t {
    MSG_HANDSHAKE = 0,
    MSG_SCENE_CALL = 1,
    MSG_VALUES = 3,
    MSG_SCENE_NAME = 4,
    MSG_REQUEST = 6,
    MSG_SCENE_NAME_WRITE = 16,
    MSG_SCENE_SAVE = 17,
    MSG_CHANGES = 37,
    MSG_CHANNEL_NAME = 46,
    MSG_CHANNEL_NAME_WRITE = 47,
    MSG_WLAN_LIST = 56,
    MSG_TEXT_QUERY = 57,
    MSG_TEXT_SET = 58,
    MSG_ANALYSER = 70,
    MSG_PANEL_INPUT = 96,
    MSG_PANEL_OUTPUT = 99,
    MSG_MEDIA_STATUS = 113,
    MSG_MEDIA_COMMAND = 114,
};

// Builds a frame into out; returns its length, or 0 when length + 5 exceeds
// the capacity or the frame limit.
int frame_build(std::uint8_t* out, int capacity, std::uint8_t type, const std::uint8_t* payload,
                int length);

// True when bytes hold a whole frame: start marker, a length byte of at least
// 3 (room for the type), L + 2 bytes present and a matching CRC.
bool frame_valid(const std::uint8_t* bytes, int length);

// Number of identifier/value pairs a frame of length n carries.
inline constexpr int frame_pair_count(int n) {
    return n >= 9 ? (n - 5) / 4 : 0;
}

inline std::uint16_t be16_at(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] << 8 | p[1]);
}
inline void be16_put(std::uint8_t* p, unsigned v) {
    p[0] = static_cast<std::uint8_t>(v >> 8);
    p[1] = static_cast<std::uint8_t>(v);
}
