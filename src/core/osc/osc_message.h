// An OSC message as the control port takes it: who sent it, its address and
// up to 34 arguments (a copy's source and 33 targets) of the three types the
// port reads (32-bit integer, 32-bit float, text). The host decodes
// datagrams into this shape; replies go out in it too. Fixed sizes: nothing
// here allocates.
#pragma once

#include <cstdint>

inline constexpr int OSC_ADDRESS_SIZE = 96; // with the NUL
inline constexpr int OSC_TEXT_SIZE = 256;   // a text argument (a file's path) with its NUL
inline constexpr int OSC_ARG_MAX = 34;

// OSC type tags of the arguments the port reads; any other tag is kept as it
// came so that a refusal can name it.
inline constexpr char OSC_INT = 'i';
inline constexpr char OSC_FLOAT = 'f';
inline constexpr char OSC_TEXT = 's';

struct OscArg {
    char type = 0;
    std::int32_t i = 0;
    float f = 0;
    char s[OSC_TEXT_SIZE] = {};
};

// An IPv4 address and UDP port, in host byte order.
struct OscPeer {
    std::uint32_t ip = 0;
    std::uint16_t port = 0;
};

inline bool operator==(const OscPeer& a, const OscPeer& b) {
    return a.ip == b.ip && a.port == b.port;
}

// How a datagram decoded.
enum OscDecode : std::uint8_t {
    OSC_DECODED,
    OSC_NOT_OSC,   // not an OSC message (a bundle, or bytes that do not parse)
    OSC_TOO_LARGE, // the address, a text or the argument count is past the sizes above
};

struct OscMessage {
    OscPeer peer; // the sender, or the receiver of a reply
    OscDecode decode = OSC_DECODED;
    char address[OSC_ADDRESS_SIZE] = {};
    int argc = 0;
    OscArg args[OSC_ARG_MAX];
};

// True when m's arguments are exactly of the type tags in types ("" none,
// "is" an int then a text).
bool osc_args_are(const OscMessage& m, const char* types);

// Builders for replies. Texts are cut to fit (never inside a UTF-8
// character); an argument past OSC_ARG_MAX is dropped.
void osc_message_begin(OscMessage& m, const OscPeer& to, const char* address);
void osc_add_int(OscMessage& m, std::int32_t value);
void osc_add_float(OscMessage& m, float value);
void osc_add_text(OscMessage& m, const char* text);
