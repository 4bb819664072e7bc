// Reading and writing single keys of an INI file, the way the host's
// settings file is used: section and key names match without regard to
// case, values are trimmed, lines that are not key = value are kept as they
// are when the file is rewritten.
#pragma once

#include <cstddef>

// The value of section/key into buf (at most cap - 1 bytes, NUL-terminated);
// false, with buf empty, when the file, section or key is missing.
bool ini_read(const char* path, const char* section, const char* key, char* buf, std::size_t cap);
// Sets section/key to value, adding the section or key when missing and
// keeping the rest of the file. False when the file cannot be written.
bool ini_write(const char* path, const char* section, const char* key, const char* value);
