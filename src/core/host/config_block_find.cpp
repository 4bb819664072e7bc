/*
 * Locates the configuration block in an executable image by scanning for the marker's tail, then
 * accepting either the marker's head or the factory word before it. More than one match gives -1.
 */
#include "core/host/config_block_find.h"

#include "core/host/config_block.h"

#include <cstring>

long config_block_find(const std::uint8_t* image, std::size_t size) {
    // The tail of the marker survives a patch of the factory word.
    const std::size_t head = sizeof CONFIG_FACTORY_WORD;
    const char* tail = CONFIG_MARKER + head;
    const std::size_t tail_len = CONFIG_MARKER_SIZE - head;
    long found = -1;
    // Each candidate start i - head must leave a whole block inside the image, so an image under
    // 80 bytes is never scanned.
    for (std::size_t i = head; i - head + sizeof(ConfigBlock) <= size; ++i) {
        if (image[i] != static_cast<std::uint8_t>(tail[0]) ||
            std::memcmp(image + i, tail, tail_len) != 0)
            continue;
        const std::uint8_t* start = image + i - head;
        if (std::memcmp(start, CONFIG_MARKER, head) != 0 &&
            std::memcmp(start, CONFIG_FACTORY_WORD, head) != 0)
            continue;
        if (found >= 0) return -1; // two candidates: refuse to guess
        found = static_cast<long>(i - head);
    }
    return found;
}
