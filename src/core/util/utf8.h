// Byte limits on UTF-8 text that never split a character.
#pragma once

// The largest length not above max_bytes at which text (length bytes long)
// can be cut without leaving half a multi-byte sequence behind.
int utf8_fit(const char* text, int length, int max_bytes);
