// Files kept where other programs and users write too (the temporary folder,
// the working directory). They are opened only when they are regular files:
// never through a symbolic link, never waiting on a FIFO or a device. They
// are replaced whole, through a temporary file in the same folder, so that a
// reader sees the old content or the new one and never a part of either.
#pragma once

#include <climits>
#include <cstddef>

enum FileStatus {
    FILE_OK,
    FILE_MISSING,
    FILE_NOT_REGULAR, // a link, FIFO, directory, device or socket: left alone
    FILE_FAILED,      // no permission, no room, an I/O error
};

enum FileLinks { FILE_NO_LINKS, FILE_FOLLOW_LINKS };

// Opens path with access O_RDONLY or O_RDWR; *fd is the descriptor when the
// result is FILE_OK, else -1.
FileStatus file_open_regular(const char* path, int access, FileLinks links, int* fd);

// Reads from fd until n bytes or the end of the file; returns the count.
// *ok turns false on a read error.
std::size_t file_read_up_to(int fd, void* buf, std::size_t n, bool* ok);

// Reads at most cap bytes of path (no links followed). *size gets the count;
// *cut tells whether the file holds more than cap bytes.
FileStatus file_read_capped(const char* path, char* buf, std::size_t cap, std::size_t* size,
                            bool* cut);

struct FileReplace {
    int fd = -1;
    char path[PATH_MAX];
    char temp[PATH_MAX];
};

// Starts replacing path with a new temporary file beside it. The file gets
// the permissions of the one it replaces, else the usual ones for a new file.
// FILE_NOT_REGULAR when path exists as anything but a regular file.
FileStatus file_replace_begin(FileReplace& r, const char* path);
bool file_replace_write(FileReplace& r, const void* bytes, std::size_t n);
// With ok set, flushes the temporary file to the disk and renames it over
// path. Otherwise, or when that fails, the temporary file is removed and path
// is left as it was.
FileStatus file_replace_end(FileReplace& r, bool ok);
