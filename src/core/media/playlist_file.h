// The play list file, "playlist.json" in the working folder: one JSON object
// without whitespace,
//   {"folders":[{"c":"0","n":"NAME","files":[{"c":"ID","n":"NAME"},...]},...]}
// with a file's identifier as an unsigned decimal. Only folders that hold
// files are written. A file that is not exactly this shape, or holds more
// than PLAYLIST_FILES_MAX files, is taken as damaged: the list comes back
// empty and the caller scans the disk again.
#pragma once

#include "core/media/playlist.h"

#include <cstddef>
#include <cstdio>
#include <string>

inline constexpr char PLAYLIST_FILE_NAME[] = "playlist.json";
inline constexpr std::size_t PLAYLIST_FILE_CAP = 16u << 20;

enum PlaylistStatus {
    PLAYLIST_OK,
    PLAYLIST_MISSING,
    PLAYLIST_UNREADABLE, // not a regular file, or a read error
    PLAYLIST_TOO_BIG,    // more than PLAYLIST_FILE_CAP bytes
    PLAYLIST_DAMAGED,    // empty, not JSON, or not the shape above
};

// The document of p; empty when memory runs out.
std::string playlist_json(const PlayList& p);
// Fills p from a document of n bytes; on any failure p is left empty.
PlaylistStatus playlist_parse(PlayList& p, const char* text, std::size_t n);

// Replaces the file at path whole (a reader never sees half of it). False
// when nothing was written. Progress is said on log (may be null).
bool playlist_write(const PlayList& p, const char* path, std::FILE* log);
// Reads the file at path into p (emptied first); at most PLAYLIST_FILE_CAP
// bytes, never through a link.
PlaylistStatus playlist_read(PlayList& p, const char* path, std::FILE* log);
