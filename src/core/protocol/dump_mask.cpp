/*
 * Decides, byte by byte, which bytes of one direction's stream a dump must hide. dump_mask_hides
 * tracks the position within a frame: the start byte, the length byte, the type, then payload
 * bytes through text_hides, then the CRC. text_hides gathers key names into the tail and checks
 * them at each '='.
 */
#include "core/protocol/dump_mask.h"

#include "core/protocol/frame.h"

#include <cstring>
#include <strings.h>

namespace {

bool ends_line(std::uint8_t b) {
    return b == '\n' || b == '\r' || b == 0;
}

bool secret_name(const DumpMask& m) {
    for (const char* ending : DUMP_SECRET_ENDINGS) {
        const int n = static_cast<int>(std::strlen(ending));
        if (m.tail_len >= n && strncasecmp(m.tail + m.tail_len - n, ending, n) == 0) return true;
    }
    return false;
}

void note_name_char(DumpMask& m, std::uint8_t b) {
    if (m.tail_len == DUMP_NAME_TAIL) {
        std::memmove(m.tail, m.tail + 1, DUMP_NAME_TAIL - 1);
        --m.tail_len;
    }
    m.tail[m.tail_len++] = static_cast<char>(b);
}

// Text inside a payload, or between frames: "KEY=value" lines.
bool text_hides(DumpMask& m, std::uint8_t b) {
    // Once a secret value starts, every byte up to a line feed or NUL is hidden, and the frame's
    // CRC will be hidden too.
    if (m.hiding && b != '\n' && b != 0) {
        m.frame_secret = true;
        return true;
    }
    m.hiding = false;
    if (b == '=') {
        // A key is judged only by the last DUMP_NAME_TAIL characters of its name, ignoring case.
        m.hiding = secret_name(m);
        m.tail_len = 0;
    } else if (ends_line(b)) {
        m.tail_len = 0;
    } else if (b != ' ') {
        note_name_char(m, b);
    }
    return false;
}

} // namespace

void dump_mask_reset(DumpMask& m) {
    m = DumpMask{};
}

bool dump_mask_hides(DumpMask& m, std::uint8_t b) {
    if (m.at == 0) {
        if (b != FRAME_START) return text_hides(m, b);
        m = DumpMask{};
        m.at = 1;
        return false;
    }
    const int at = m.at++;
    if (at == 1) {
        m.length = b;
        // A length below 3 cannot cover the start, length and type bytes, so the byte is shown and
        // scanning returns to between frames.
        if (b < 3) m.at = 0; // not a frame after all
        return false;
    }
    if (at == 2) return false; // the type
    if (at < m.length) return text_hides(m, b);
    // The CRC; the frame ends with it, and so does any secret value.
    if (at == m.length + 1) {
        m.at = 0;
        m.hiding = false;
        m.tail_len = 0;
    }
    return m.frame_secret;
}
