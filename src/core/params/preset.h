// The factory default of every parameter, and "preset.bin", the copy of it
// that the parameter server running beside the surface reads.
#pragma once

#include "core/params/param_id.h"

#include <cstdint>
#include <cstdio>

inline constexpr int PRESET_BLOCK_SIZE = 16384;
inline constexpr int PRESET_BLOCK_COUNT = 12;
inline constexpr int PRESET_FILE_SIZE = PRESET_BLOCK_SIZE * PRESET_BLOCK_COUNT;

// Fills PARAM_COUNT words with the factory defaults.
void preset_build(std::uint16_t* words);

// One file block: the image least significant byte first, zero padding, and a
// CRC-16/MODBUS of the first 16382 bytes in the last two (LSB first).
void preset_block_build(std::uint8_t* block);

enum PresetWrite {
    PRESET_UNCHANGED,
    PRESET_WRITTEN,
    PRESET_FAILED,  // no room or no permission: nothing is said
    PRESET_REFUSED, // the name holds a link, FIFO, directory or device: said on log
};

// Keeps the file at path equal to the image: left alone when all twelve
// blocks already match, otherwise replaced whole (a reader never sees a part
// of an image). Only a regular file is read or replaced, never through a
// symbolic link and never waiting on a FIFO.
PresetWrite preset_file_write_path(const char* path, std::FILE* log = stdout);
// The same for a file name in the temporary directory ($TMPDIR, else /tmp).
PresetWrite preset_file_write(const char* name, std::FILE* log = stdout);
