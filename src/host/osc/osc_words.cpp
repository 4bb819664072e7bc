/*
 * Converts between command-line words and OSC arguments, and turns a received message into one
 * printable line. osc_word_arg tries an explicit type prefix first, then a whole int32, then a
 * finite float, and finally text. osc_words_of builds the line through a bounded append that stops
 * writing once the buffer is full.
 */
#include "host/osc/osc_words.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The whole text must be a base-10 number inside int32: "12" passes, while "12x", "" and
// "2147483648" fail.
bool whole(const char* text, std::int32_t* out) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (end == text || *end || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
    *out = static_cast<std::int32_t>(v);
    return true;
}

// The whole text must parse; there is no range check here, so "1e99" yields infinity.
bool real(const char* text, float* out) {
    char* end = nullptr;
    const float v = std::strtof(text, &end);
    if (end == text || *end) return false;
    *out = v;
    return true;
}

// A text that does not fit with its terminator is refused rather than cut.
bool text(const char* word, OscArg* out) {
    if (std::strlen(word) >= sizeof out->s) return false;
    out->type = OSC_TEXT;
    std::snprintf(out->s, sizeof out->s, "%s", word);
    return true;
}

// Appends printf-style to line, keeping it terminated when it fills.
void append(char* line, std::size_t cap, std::size_t* used, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// vsnprintf returns the length it wanted, so used can pass cap after a cut and every later call
// returns at the guard. With cap 8, used 5 and "abcdef", it writes "ab" and a terminator, and used
// becomes 11.
void append(char* line, std::size_t cap, std::size_t* used, const char* format, ...) {
    if (*used >= cap) return;
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(line + *used, cap - *used, format, args);
    va_end(args);
    if (n > 0) *used += static_cast<std::size_t>(n);
}

} // namespace

bool osc_word_arg(const char* word, OscArg* out) {
    *out = OscArg{};
    // A prefix forces the type; a forced number that does not parse returns false with the type
    // already set.
    if (std::strncmp(word, "s:", 2) == 0) return text(word + 2, out);
    if (std::strncmp(word, "i:", 2) == 0) return out->type = OSC_INT, whole(word + 2, &out->i);
    if (std::strncmp(word, "f:", 2) == 0) return out->type = OSC_FLOAT, real(word + 2, &out->f);
    // "12" becomes an int and "1.5" or "1e3" a float; "inf" parses as a float but is not finite,
    // so it goes as text.
    if (whole(word, &out->i)) return out->type = OSC_INT, true;
    if (real(word, &out->f) && std::isfinite(out->f)) return out->type = OSC_FLOAT, true;
    return text(word, out);
}

void osc_words_of(const OscMessage& m, char* line, std::size_t cap) {
    std::size_t used = 0;
    if (cap == 0) return;
    line[0] = 0;
    append(line, cap, &used, "%s", m.address);
    // Stops at OSC_ARG_MAX even when argc claims more.
    for (int k = 0; k < m.argc && k < OSC_ARG_MAX; ++k) {
        const OscArg& a = m.args[k];
        if (a.type == OSC_INT) {
            append(line, cap, &used, " %d", a.i);
        } else if (a.type == OSC_FLOAT) {
            append(line, cap, &used, " %g", static_cast<double>(a.f));
        } else if (a.type == OSC_TEXT) {
            append(line, cap, &used, " \"");
            // Quotes and backslashes inside a text get a backslash before them, one character at a
            // time.
            for (const char* c = a.s; *c; ++c)
                append(line, cap, &used, *c == '"' || *c == '\\' ? "\\%c" : "%c", *c);
            append(line, cap, &used, "\"");
        } else {
            // Any other type is shown by its tag character in brackets.
            append(line, cap, &used, " [%c]", a.type);
        }
    }
}
