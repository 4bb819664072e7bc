// The USB disk's play list as the player page shows it: the folders that
// hold files, in scan order, each with its files (identifier and name).
// Filled by the scan callbacks or read from the play list file. Names live
// in one text store, so a list of 65535 files costs a few allocations, not
// one per file.
#pragma once

#include <cstdint>
#include <vector>

inline constexpr int PLAYLIST_FILES_MAX = 65535;
inline constexpr int PLAYLIST_FOLDERS_MAX = 4096;
inline constexpr int PLAYLIST_NAME_CHARS = 99; // characters of a file name kept

struct PlaylistFolder {
    std::uint32_t name; // offset in the text store
    int first;          // position of its first file
    int count;
};

struct PlaylistFile {
    std::uint32_t id;
    std::uint32_t name;
};

struct PlayList {
    std::vector<PlaylistFolder> folders;
    std::vector<PlaylistFile> files; // folder by folder
    std::vector<char> text;          // NUL-terminated names
};

// Empties the list, keeping its room.
void playlist_clear(PlayList& p);
// Makes room for files files (and their names) at once.
void playlist_reserve(PlayList& p, int files);

// A new folder at the end; false past PLAYLIST_FOLDERS_MAX.
bool playlist_add_folder(PlayList& p, const char* name);
// A file at the end of the last folder, its name cut to PLAYLIST_NAME_CHARS
// characters; false without a folder or past PLAYLIST_FILES_MAX.
bool playlist_add_file(PlayList& p, std::uint32_t id, const char* name);
// What the scan reports: a folder's first file opens a folder entry.
bool playlist_add_scanned(PlayList& p, const char* folder, std::uint32_t id, const char* name,
                          bool first);

inline int playlist_file_count(const PlayList& p) {
    return static_cast<int>(p.files.size());
}
inline const char* playlist_folder_name(const PlayList& p, int folder) {
    return p.text.data() + p.folders[static_cast<std::size_t>(folder)].name;
}
inline const char* playlist_file_name(const PlayList& p, int file) {
    return p.text.data() + p.files[static_cast<std::size_t>(file)].name;
}
// Position of the file with identifier id, or -1.
int playlist_find(const PlayList& p, std::uint32_t id);
// The folder that holds the file at position file.
int playlist_folder_of(const PlayList& p, int file);

inline constexpr int PLAYLIST_PATH_NONE = -1;
inline constexpr int PLAYLIST_PATH_AMBIGUOUS = -2;
// Position of the file at path: "FOLDER/NAME" as the lists show them (a
// leading slash is allowed; a name alone, or "/NAME", is a file of ROOT). A
// longer path is matched on its last two parts, since the list keeps each
// folder's own name only: PLAYLIST_PATH_AMBIGUOUS when several files match,
// PLAYLIST_PATH_NONE when none does.
int playlist_find_path(const PlayList& p, const char* path);
