/*
 * Writes one line per call: the prefix, each byte as two hex digits or as "**" where the mask
 * hides it, then the tick.
 */
#include "core/protocol/hex_dump.h"

void hex_dump(std::FILE* out, const char* prefix, const std::uint8_t* bytes, int n,
              std::uint32_t now, DumpMask& mask) {
    std::fprintf(out, "%s", prefix);
    for (int i = 0; i < n; ++i) {
        if (dump_mask_hides(mask, bytes[i]))
            std::fputs("**", out);
        else
            std::fprintf(out, "%02X", bytes[i]);
    }
    std::fprintf(out, " ts: %u\n", now);
}
