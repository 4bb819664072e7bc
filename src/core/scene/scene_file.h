// Scene files: a scene image as one JSON document, scrambled byte by byte
// with a fixed key. The document holds the device code and type with a
// checksum of their texts, then one scene: its slot number, name, 64 texts,
// every value as "%04X%04X" (identifier, value) and a checksum of that text.
// A file is exactly as long as its document; there is no header.
#pragma once

#include "core/scene/scene_image.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A scene file is about 47 kB; anything above this is not one.
inline constexpr std::size_t SCENE_FILE_CAP = 1 << 20;

enum SceneFileResult {
    SCENE_FILE_OK,
    SCENE_FILE_WRONG,        // not a scene file at all: "WRONG SCENE FILE!"
    SCENE_FILE_WRONG_DEVICE, // a scene file of another device: "WRONG DEVICE CODE!"
    SCENE_FILE_BAD,          // damaged or incomplete: "IMPORT FAIL!"
};

// XORs byte i with byte i % 128 of the key, in place; the same call undoes it.
void scene_file_scramble(std::uint8_t* bytes, std::size_t n);

// The file bytes of image exported from slot scene. The image is sealed on
// the way (on a copy). False when memory runs out.
bool scene_file_build(const SceneImage& image, int scene, std::vector<std::uint8_t>& bytes);

// Unscrambles and checks the bytes of a file. Every checksum is verified
// before out is written: on any failure out is all zero, on success it holds
// the file's scene, sealed.
SceneFileResult scene_file_decode(const std::uint8_t* bytes, std::size_t n, SceneImage& out);

// The same for the file at path: a regular file only (no link, FIFO or
// directory), at most SCENE_FILE_CAP bytes; otherwise SCENE_FILE_WRONG.
SceneFileResult scene_file_load(const char* path, SceneImage& out);
