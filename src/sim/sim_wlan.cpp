/*
 * Builds the payload of the Wi-Fi scan answer and decodes network names written with backslash
 * escapes. The names decoded here are what fills the list the payload is built from.
 */
#include "sim/sim_wlan.h"

#include "core/protocol/frame.h"

#include <cstring>

namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The byte escape e (the text after a backslash) stands for, and its length
// in n; -1 when it is none.
int escaped(const char* e, int& n) {
    // Every escape but \xHH is one character long; \x sets its own length.
    n = 1;
    switch (*e) {
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    case '\\':
        return '\\';
    case 'x': {
        const int high = hex_digit(e[1]);
        // The low digit is read only when the high one is valid, so a string ending right after \x
        // or \xH is not read past its NUL.
        const int low = high < 0 ? -1 : hex_digit(e[2]);
        n = 3;
        return low < 0 ? -1 : high << 4 | low;
    }
    default:
        return -1;
    }
}

} // namespace

int sim_wlan_payload(const std::vector<std::string>& names, std::uint8_t* p) {
    // Byte 0 is kept for the count, filled in once the names are placed.
    int len = 1, count = 0;
    for (const std::string& name : names) {
        const int size = static_cast<int>(name.size()) + 1;
        // Stops at the first name that does not fit, so a later, shorter name is never sent out of
        // order. For "ab" and "c", len goes 1, 4, 6 and the count is 2.
        if (len + size > FRAME_PAYLOAD_MAX) break;
        std::memcpy(p + len, name.c_str(), static_cast<std::size_t>(size));
        len += size;
        ++count;
    }
    p[0] = static_cast<std::uint8_t>(count);
    return len;
}

bool sim_wlan_decode(const char* text, std::string& name, const char*& why) {
    name.clear();
    for (const char* at = text; *at; ++at) {
        if (*at != '\\') {
            name += *at;
            continue;
        }
        int n = 0;
        const int byte = escaped(at + 1, n);
        if (byte < 0) {
            why = "bad escape (\\n \\r \\t \\\\ \\xHH)";
            return false;
        }
        if (byte == 0) {
            why = "a network name cannot hold NUL";
            return false;
        }
        name += static_cast<char>(byte);
        // Skips the escape's body; the loop's step then moves past it. For \x41, at moves to '1'
        // and then beyond.
        at += n;
    }
    return true;
}
