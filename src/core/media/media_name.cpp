/*
 * Turns the raw name fields of records into NUL-terminated UTF-8. UTF-16LE names pair surrogates
 * and replace unpaired ones with U+FFFD; byte names are copied up to the first zero. Each UTF-16
 * unit yields at most three bytes, so the output needs 3 * (n / 2) + 1 bytes, and a byte name
 * needs n + 1.
 */
#include "core/media/media_name.h"

#include <cstring>

namespace {

constexpr unsigned REPLACEMENT = 0xFFFD;

bool high_surrogate(unsigned u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool low_surrogate(unsigned u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

int put_utf8(char* out, unsigned c) {
    auto* o = reinterpret_cast<unsigned char*>(out);
    if (c < 0x80) {
        o[0] = static_cast<unsigned char>(c);
        return 1;
    }
    if (c < 0x800) {
        o[0] = static_cast<unsigned char>(0xC0 | c >> 6);
        o[1] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        o[0] = static_cast<unsigned char>(0xE0 | c >> 12);
        o[1] = static_cast<unsigned char>(0x80 | (c >> 6 & 0x3F));
        o[2] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        return 3;
    }
    o[0] = static_cast<unsigned char>(0xF0 | c >> 18);
    o[1] = static_cast<unsigned char>(0x80 | (c >> 12 & 0x3F));
    o[2] = static_cast<unsigned char>(0x80 | (c >> 6 & 0x3F));
    o[3] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    return 4;
}

} // namespace

int media_name_from_utf16(const std::uint8_t* raw, int n, char* out) {
    // An odd n leaves its last byte unread.
    const int units = n / 2;
    // Units are little-endian: bytes 41 00 give 0x0041.
    auto unit = [raw](int i) { return static_cast<unsigned>(raw[2 * i] | raw[2 * i + 1] << 8); };
    int len = 0;
    for (int i = 0; i < units; ++i) {
        unsigned c = unit(i);
        // A zero unit ends the name; any units after it are ignored.
        if (c == 0) break;
        if (high_surrogate(c) && i + 1 < units && low_surrogate(unit(i + 1))) {
            // For example, the units D83D DE00 combine to 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600, a four-byte sequence.
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 1) - 0xDC00);
            ++i;
        } else if (high_surrogate(c) || low_surrogate(c)) {
            c = REPLACEMENT;
        }
        len += put_utf8(out + len, c);
    }
    out[len] = 0;
    return len;
}

int media_name_from_bytes(const std::uint8_t* raw, int n, char* out) {
    int len = 0;
    // Stops at the first zero or after n bytes, whichever comes first.
    while (len < n && raw[len])
        ++len;
    std::memcpy(out, raw, static_cast<std::size_t>(len));
    out[len] = 0;
    return len;
}
