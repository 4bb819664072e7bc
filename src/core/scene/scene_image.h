// One scene slot as the host holds it between the device and a scene file:
// every parameter value, the 64 text entries and the name.
#pragma once

#include "core/params/param_id.h"

#include <cstddef>
#include <cstdint>

inline constexpr int SCENE_TEXT_COUNT = 64;
inline constexpr int SCENE_TEXT_SIZE = 32; // at most 31 bytes and a NUL

// values[PARAM_LAST] is no parameter of the scene: it carries the checksum
// of all the others once the image is sealed.
struct SceneImage {
    std::uint16_t values[PARAM_COUNT];
    char texts[SCENE_TEXT_COUNT][SCENE_TEXT_SIZE];
    char name[SCENE_TEXT_SIZE];
};

void scene_image_clear(SceneImage& image);

// CRC-16/MODBUS of values 0 .. PARAM_LAST - 1, each low byte first.
std::uint16_t scene_image_checksum(const SceneImage& image);

// Stores the checksum in values[PARAM_LAST].
void scene_image_seal(SceneImage& image);

// Stores length bytes of text into a name or text entry: at most 31, cut
// between UTF-8 characters, NUL-terminated, the rest of the entry zero.
void scene_image_put_text(char* entry, const char* text, std::size_t length);
