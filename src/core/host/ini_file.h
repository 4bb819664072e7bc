// Reading and writing single keys of an INI file, the way the host's
// settings file is used: section and key names match without regard to
// case, values are trimmed, lines that are not key = value are kept as they
// are when the file is rewritten.
//
// Only a regular file is read or written (never through a symbolic link,
// never waiting on a FIFO), and only its first INI_FILE_MAX bytes are read.
// What is refused or cut is said in one line on log.
#pragma once

#include <cstddef>
#include <cstdio>

inline constexpr std::size_t INI_FILE_MAX = 65536;

// The value of section/key into buf (at most cap - 1 bytes, NUL-terminated);
// false, with buf empty, when the file, section or key is missing. Keys past
// the size limit count as missing.
bool ini_read(const char* path, const char* section, const char* key, char* buf, std::size_t cap,
              std::FILE* log);
// Sets section/key to value, adding the section or key when missing and
// keeping the rest of the file, which is replaced whole. False when the file
// cannot be written, and when it is over the size limit (a rewrite would lose
// its tail).
bool ini_write(const char* path, const char* section, const char* key, const char* value,
               std::FILE* log);
