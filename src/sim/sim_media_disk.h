// The simulated USB disk: a tree of folders and files as the media module
// lists them, each item with its identifier, its name in UTF-16 (little
// endian, as the module sends it) and, for a file, a format and a length.
// Made once at start, from a host folder or generated.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int SIM_DISK_DEPTH_MAX = 32;    // folders below the top one
inline constexpr int SIM_DISK_ITEMS_MAX = 70000; // folders and files, ROOT included
inline constexpr int SIM_DISK_GENERATED_MAX = 65535;
inline constexpr int SIM_DISK_DEEP_LEVELS = 12; // the generated tree's folder chain

struct SimDiskItem {
    std::uint32_t id = 0;
    int parent = -1; // index of the folder holding it; ROOT has none
    bool file = false;
    int format = 1;                 // 1 MP3, 2 WAV, 3 WMA, 4 APE, 5 FLAC
    int seconds = 0;                // a file's length
    int order = -1;                 // a file's place in the play order
    std::vector<std::uint8_t> name; // UTF-16LE, at most MEDIA_NAME_RAW_MAX bytes
    std::vector<int> children;      // a folder's items, in listing order
};

struct SimDisk {
    std::vector<SimDiskItem> items; // [0] is ROOT
    // The files in play order: a folder's own files, then its folders' in
    // turn, as a walk of the tree meets them.
    std::vector<int> files;
};

// An empty disk: ROOT alone.
void sim_disk_clear(SimDisk& d);
// Reads the tree under the host folder dir. Hidden entries are skipped,
// symbolic links followed unless they lead back to a folder on their own
// path, folders deeper than SIM_DISK_DEPTH_MAX not entered, at most
// SIM_DISK_ITEMS_MAX items taken. False, with a message in error, when dir
// is no folder.
bool sim_disk_load(SimDisk& d, const char* dir, std::string& error);
// A tree of files files (at most SIM_DISK_GENERATED_MAX): some at the top,
// an empty folder, a chain of SIM_DISK_DEEP_LEVELS folders with a file and
// an empty folder at its bottom, and albums of up to 100 files; names hold
// Chinese and characters outside the basic plane.
void sim_disk_generate(SimDisk& d, int files);
// The item with identifier id, or -1.
int sim_disk_find(const SimDisk& d, std::uint32_t id);
// UTF-8 text as UTF-16LE units, cut to max_bytes without splitting a
// surrogate pair; a byte that is not UTF-8 becomes U+FFFD.
std::vector<std::uint8_t> sim_disk_utf16(const std::string& text, int max_bytes);
