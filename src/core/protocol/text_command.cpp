/*
 * Parses and builds the KEY=value lines of the text command channel and checks device names and
 * passwords. The reader keeps a cursor over text ending at n bytes or the first NUL;
 * text_next_pair moves it a line at a time, read_line trims and copies each line's parts, and
 * text_find_value rescans from the start with its own cursor.
 */
#include "core/protocol/text_command.h"

#include <algorithm>
#include <cstring>

TextCommandReader text_reader(const char* text, int n) {
    const void* nul = std::memchr(text, 0, static_cast<std::size_t>(n));
    const char* end = nul ? static_cast<const char*>(nul) : text + n;
    return {text, end, text};
}

namespace {

// Copies [from, to) into buf with a NUL; false when it does not fit.
bool copy_field(const char* from, const char* to, char* buf, int cap) {
    // A field of cap - 1 bytes fits with its NUL; cap bytes or more are refused.
    const long n = to - from;
    if (n >= cap) return false;
    std::memcpy(buf, from, static_cast<std::size_t>(n));
    buf[n] = 0;
    return true;
}

const char* trim_back(const char* from, const char* to) {
    while (to > from && to[-1] == ' ')
        --to;
    return to;
}

// Reads one line [p, e) into key and value; false when the line is skipped.
bool read_line(const char* p, const char* e, char* key, int key_cap, char* value, int value_cap) {
    while (p < e && *p == ' ')
        ++p;
    if (p == e) return false;
    // Only the first '=' splits, so "A=b=c" gives key A and value b=c.
    const char* eq = std::find(p, e, '=');
    if (eq == e) return false;
    const char* key_end = trim_back(p, eq);
    if (key_end == p || !copy_field(p, key_end, key, key_cap)) return false;
    const char* v = eq + 1;
    while (v < e && *v == ' ')
        ++v;
    // The value ends at a carriage return, so "ON\r" reads as ON; anything after the CR on the
    // line is dropped.
    const char* v_end = trim_back(v, std::find(v, e, '\r'));
    return copy_field(v, v_end, value, value_cap);
}

} // namespace

bool text_next_pair(TextCommandReader& r, char* key, int key_cap, char* value, int value_cap) {
    while (r.cursor < r.end) {
        const char* line = r.cursor;
        const char* line_end = std::find(line, r.end, '\n');
        // The cursor moves past the line before it is read, so a skipped line is never returned
        // later.
        r.cursor = line_end == r.end ? r.end : line_end + 1;
        if (read_line(line, line_end, key, key_cap, value, value_cap)) return true;
    }
    return false;
}

bool text_find_value(const TextCommandReader& r, const char* key, char* value, int value_cap) {
    TextCommandReader scan{r.text, r.end, r.text};
    char k[32];
    while (text_next_pair(scan, k, sizeof k, value, value_cap))
        if (std::strcmp(k, key) == 0) return true;
    if (value_cap > 0) value[0] = 0;
    return false;
}

namespace {

bool breaks_line(std::string_view s) {
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool plain_key(std::string_view key) {
    return !key.empty() && !breaks_line(key) && key.find_first_of("= ") == std::string_view::npos;
}

} // namespace

int text_build(char* buf, int cap, const TextPair* pairs, int n) {
    if (cap <= 0) return -1;
    buf[0] = 0;
    int at = 0;
    for (int i = 0; i < n; ++i) {
        const TextPair& p = pairs[i];
        // A line needs its separator, the key, '=' and the value, and must leave room for the NUL:
        // with cap 8, "A=bc" takes 4 bytes, then "D=ef" needs 5 with only 4 left and is refused.
        const std::size_t line = (i > 0 ? 1 : 0) + p.key.size() + 1 + p.value.size();
        if (!plain_key(p.key) || breaks_line(p.value) ||
            line >= static_cast<std::size_t>(cap - at)) {
            buf[0] = 0;
            return -1;
        }
        if (i > 0) buf[at++] = '\n';
        std::memcpy(buf + at, p.key.data(), p.key.size());
        at += static_cast<int>(p.key.size());
        buf[at++] = '=';
        std::memcpy(buf + at, p.value.data(), p.value.size());
        at += static_cast<int>(p.value.size());
        buf[at] = 0;
    }
    return at;
}

bool text_device_name_ok(std::string_view name) {
    if (name.empty() || name.size() > DEVICE_NAME_MAX) return false;
    if (name.front() == ' ' || name.back() == ' ') return false;
    for (const unsigned char c : name)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

PasswordCheck text_password_check(std::string_view password) {
    if (password.size() > SURFACE_PASSWORD_MAX) return PASSWORD_TOO_LONG;
    for (const unsigned char c : password) {
        if (c == ' ') return PASSWORD_SPACE;
        // Space is checked before the range, so a space reports PASSWORD_SPACE, not
        // PASSWORD_NOT_ASCII; an empty password passes.
        if (c < 0x21 || c > 0x7E) return PASSWORD_NOT_ASCII;
    }
    return PASSWORD_OK;
}
