// Reading TextCommand records: lines of "KEY=value" separated by line feeds,
// with optional carriage returns, inside protocol frames.
#pragma once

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
