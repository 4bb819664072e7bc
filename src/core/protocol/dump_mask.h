// Keeps secrets out of the traffic dumps. It follows the frames of one
// direction of the link across the blocks they arrive in; inside a frame the
// value of every text key named like a secret is hidden up to the end of its
// line, and so is the CRC of a frame that held one, which would otherwise
// help to guess the value. A secret value ends only with its line feed (or a
// NUL): a carriage return inside it is hidden with the rest, since a reader
// that takes the value up to the line feed would count what follows.
#pragma once

#include <cstdint>

// Key names ending in one of these are secret: PWD, NEWPWD, AP_KEY, STA_KEY,
// and any later key named the same way or as a password, pass phrase,
// pre-shared key or secret.
inline constexpr const char* DUMP_SECRET_ENDINGS[] = {"PWD",      "KEY", "PASS",
                                                      "PASSWORD", "PSK", "SECRET"};
inline constexpr int DUMP_NAME_TAIL = 8; // name characters kept, at least the longest ending

struct DumpMask {
    int at = 0;     // offset in the current frame; 0: between frames
    int length = 0; // the current frame's length byte
    bool hiding = false;
    bool frame_secret = false;
    char tail[DUMP_NAME_TAIL] = {}; // the last characters of the name being read
    int tail_len = 0;
};

void dump_mask_reset(DumpMask& m);
// Follows one byte of the stream; true when it must not be shown.
bool dump_mask_hides(DumpMask& m, std::uint8_t byte);
