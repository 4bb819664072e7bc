/*
 * Clears, checksums, seals and fills the text entries of a SceneImage.
 */
#include "core/scene/scene_image.h"

#include "core/util/crc16.h"
#include "core/util/utf8.h"

#include <algorithm>
#include <cstring>

void scene_image_clear(SceneImage& image) {
    std::memset(&image, 0, sizeof image);
}

std::uint16_t scene_image_checksum(const SceneImage& image) {
    // The checksum covers values 0 to PARAM_LAST - 1 only, so sealing, which writes
    // values[PARAM_LAST], never changes it.
    std::uint8_t bytes[2 * PARAM_LAST];
    for (int id = 0; id < PARAM_LAST; ++id) {
        bytes[2 * id] = static_cast<std::uint8_t>(image.values[id]);
        bytes[2 * id + 1] = static_cast<std::uint8_t>(image.values[id] >> 8);
    }
    return crc16_modbus(bytes, sizeof bytes);
}

void scene_image_seal(SceneImage& image) {
    image.values[PARAM_LAST] = scene_image_checksum(image);
}

void scene_image_put_text(char* entry, const char* text, std::size_t length) {
    // The length is capped at the entry size before utf8_fit picks the cut. Clearing the entry
    // first supplies the NUL and the zero tail.
    const int n = utf8_fit(text, static_cast<int>(std::min<std::size_t>(length, SCENE_TEXT_SIZE)),
                           SCENE_TEXT_SIZE - 1);
    std::memset(entry, 0, SCENE_TEXT_SIZE);
    std::memcpy(entry, text, static_cast<std::size_t>(n));
}
