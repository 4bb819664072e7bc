#include "core/util/utf8.h"

int utf8_fit(const char* text, int length, int max_bytes) {
    if (length <= max_bytes) return length < 0 ? 0 : length;
    int n = max_bytes < 0 ? 0 : max_bytes;
    // Step back over continuation bytes (10xxxxxx) to the start of the
    // character that would be cut.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    return n;
}
