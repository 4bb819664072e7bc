// Reading TextCommand records: lines of "KEY=value" separated by line feeds,
// with optional carriage returns, inside protocol frames.
#pragma once

#include <string_view>

struct TextCommandReader {
    const char* text;
    const char* end;
    const char* cursor;
};

// A reader over n bytes of text (the text may also end earlier at a NUL).
TextCommandReader text_reader(const char* text, int n);

// The next readable line as a key and a value, both trimmed of spaces and
// NUL-terminated. Lines without '=', with an empty key, or whose key or value
// would not fit its buffer with the NUL are skipped. False at the end.
bool text_next_pair(TextCommandReader& r, char* key, int key_cap, char* value, int value_cap);

// The value of the first line whose key is exactly key, read from the start
// with a 32-byte key buffer; the cursor is left alone. Stores the empty
// string and returns false when no line matches.
bool text_find_value(const TextCommandReader& r, const char* key, char* value, int value_cap);

// One "KEY=value" line of a text command to send.
struct TextPair {
    std::string_view key;
    std::string_view value;
};

// Writes the pairs as "KEY=value" lines joined by line feeds into buf (cap
// bytes with the NUL) and returns the length. A CR, LF or NUL inside a value
// would end its line early and let the rest of the value pass as keys of its
// own, so such a value is refused; so is a key that is empty or holds '=', a
// space or one of those bytes. Refused, or too long for buf: -1, buf empty.
int text_build(char* buf, int cap, const TextPair* pairs, int n);

// The device's name: 1 to 31 bytes of printable ASCII, no space at either
// end (what the name query, the handshake answer and discovery all carry).
inline constexpr int DEVICE_NAME_MAX = 31;
bool text_device_name_ok(std::string_view name);

// The surface password, as the device holds it: at most 8 bytes of
// printable ASCII without spaces (empty only where the device allows it).
inline constexpr int SURFACE_PASSWORD_MAX = 8;
enum PasswordCheck { PASSWORD_OK, PASSWORD_TOO_LONG, PASSWORD_SPACE, PASSWORD_NOT_ASCII };
PasswordCheck text_password_check(std::string_view password);

struct Engine;
// Sends the pairs as one text set. False, with nothing sent, when
// text_build refuses them or the text is longer than a set may be.
bool send_text_pairs(Engine& e, const TextPair* pairs, int n);
