// Item names as the media module sends them (at most MEDIA_NAME_RAW_MAX
// bytes), turned into NUL-terminated UTF-8 in a buffer of MEDIA_NAME_SIZE
// bytes.
#pragma once

#include <cstdint>

// UTF-16 in little-endian units, up to a NUL unit or the end (an odd last
// byte is ignored). A surrogate pair becomes one four-byte sequence; a lone
// surrogate becomes U+FFFD. Returns the length written before the NUL.
int media_name_from_utf16(const std::uint8_t* raw, int n, char* out);

// Bytes as they are, up to a NUL or the end.
int media_name_from_bytes(const std::uint8_t* raw, int n, char* out);
