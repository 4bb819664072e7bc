/*
 * Turns raw parameter values into the text shown for them. format picks a rule from the effective
 * kind. Pan, ratio, level, filter code, frequency, offset dB, effect type and kind 39 each have
 * their own rule, and every other kind uses its descriptor's decimals and unit. fixed_text prints
 * scaled integers with a fixed number of decimals. Every public call returns g_text, so the next
 * call on the same thread overwrites the previous result. English keys pass through g_translate,
 * which shows them unchanged until a translator is installed.
 */
#include "core/params/value_text.h"

#include "core/eq/pass_filter_code.h"
#include "core/fx/effect_table.h"
#include "core/params/value_kind.h"
#include "core/params/value_step.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Being thread_local, each thread formats into its own buffer, so only calls on the same thread
// overwrite one another.
thread_local char g_text[VALUE_TEXT_SIZE];

const char* identity(const char* english) {
    return english;
}
TextTranslator g_translate = identity;

const char* put(const char* text) {
    // The text is copied and cut to the buffer size if needed, always ending in a NUL.
    std::snprintf(g_text, sizeof g_text, "%s", text);
    return g_text;
}

// Writes n / 10^decimals with exactly that many decimals, then the suffix:
// the text printf's "%.1f" and "%.2f" give for values that are whole tenths
// or hundredths, at a fraction of the cost. Zero never carries a sign.
const char* fixed_text(long n, int decimals, const char* suffix) {
    char digits[24];
    int len = 0;
    // The magnitude is taken in unsigned arithmetic, so even the most negative long has a defined
    // absolute value.
    unsigned long m = n < 0 ? 0ul - static_cast<unsigned long>(n) : static_cast<unsigned long>(n);
    do {
        digits[len++] = static_cast<char>('0' + m % 10);
        m /= 10;
    } while (m != 0 || len <= decimals);
    char* out = g_text;
    char* const end = g_text + sizeof g_text - 1;
    if (n < 0 && out < end) *out++ = '-';
    // The digits were collected least significant first, so they are written in reverse. The point
    // goes after the digit at index decimals. Writing stops one byte short of the end to leave
    // room for the NUL.
    for (int i = len - 1; i >= 0 && out < end; --i) {
        *out++ = digits[i];
        if (i == decimals && decimals > 0 && out < end) *out++ = '.';
    }
    while (*suffix && out < end)
        *out++ = *suffix++;
    *out = '\0';
    return g_text;
}

const char* frequency_text(unsigned kind, std::uint16_t v, bool plain) {
    const float f = static_cast<float>(value_to_eng(kind, v));
    const long n = std::lround(static_cast<double>(f) * 10);
    const char* hz = plain ? "" : "Hz";
    // n is in tenths of a hertz, so anything below 19.7 Hz or above 20000 Hz shows "OFF". Worked
    // values: 99.5 Hz gives "99.5Hz", 440 Hz gives "440Hz" and 12345 Hz gives "12.3kHz".
    if (n < 197 || n > 200000) return put("OFF");
    if (n <= 999) return fixed_text(n, 1, hz);
    if (n <= 9999) return fixed_text(std::lround(f), 0, hz);
    std::snprintf(g_text, sizeof g_text, "%.3gk%s", std::lround(f) / 1000.0, hz);
    return g_text;
}

const char* default_text(unsigned kind, std::uint16_t v, bool plain) {
    const ValueDesc& d = value_desc(kind);
    // Only 1 or 2 decimals are honoured; any other descriptor value prints whole numbers.
    const int decimals = d.decimals == 2 ? 2 : d.decimals == 1 ? 1 : 0;
    const double scale = decimals == 2 ? 100.0 : decimals == 1 ? 10.0 : 1.0;
    const char* unit = (plain || !d.unit) ? "" : d.unit;
    return fixed_text(std::lround(value_to_eng(kind, v) * scale), decimals, unit);
}

const char* format(unsigned kind, std::uint16_t v, bool plain) {
    // The case is chosen from the effective kind, while the helpers still receive the original
    // kind.
    switch (value_kind_effective(kind)) {
    case 2: {
        // Truncation goes toward zero, so -12.7 gives "L 12%", and anything between -1 and 1 gives
        // "L = R".
        const long e = static_cast<long>(std::trunc(value_to_eng(2, v)));
        if (e < 0)
            std::snprintf(g_text, sizeof g_text, "L %ld%%", -e);
        else if (e > 0)
            std::snprintf(g_text, sizeof g_text, "R %ld%%", e);
        else
            return put("L = R");
        return g_text;
    }
    case 12: {
        // The ratio is kept in hundredths: v 250 gives "1 : 2.5", and anything above 4000 shows
        // the translated "Infinity".
        const double c = v / 100.0;
        if (c > 40) return put(g_translate("Infinity"));
        std::snprintf(g_text, sizeof g_text, "1 : %g", c);
        return g_text;
    }
    case 14:
    case 15:
    case 16:
        // A level word whose level bits are all zero shows minus infinity, whatever its flag bits
        // are.
        if ((v & LEVEL_MASK) == 0) return put("-\u221e");
        return default_text(kind, v, plain);
    case 17:
    case 18: {
        PassCode pc;
        // A code that does not decode shows as empty text.
        if (!pass_code_decode(v, &pc)) return put("");
        std::snprintf(g_text, sizeof g_text, "%s %s",
                      g_translate(pass_characteristic_name(pc.characteristic)),
                      pass_slope_name(pc.slope));
        return g_text;
    }
    case 19:
    case 20:
    case 21:
    case 24:
        return frequency_text(kind, v, plain);
    case 22:
    case 25:
        // The raw value is tenths of a dB offset by 500: 512 gives "1.2dB" and 490 gives "-1.0dB".
        return fixed_text(static_cast<long>(v) - 500, 1, "dB");
    case 27:
        return put(g_translate(effect_type_name(v)));
    case 39:
        // Zero shows "180" and every other value shows "0".
        return put(v == 0 ? "180" : "0");
    default:
        return default_text(kind, v, plain);
    }
}

const char* param_format(const ParamStore& s, unsigned id, bool plain) {
    const unsigned kind = param_kind(id);
    const std::uint16_t v = param_get(s, id);
    // Effect parameters are formatted into the same buffer for the effect type their channel
    // shows, as parameter 1 or 2.
    if (kind == 28 || kind == 29)
        return effect_param_format(g_text, sizeof g_text, param_effect_type_of(s, id),
                                   kind == 28 ? 1 : 2, v);
    return format(kind, v, plain);
}

} // namespace

void value_text_set_translator(TextTranslator translate) {
    // Passing null restores the identity translator, so g_translate is never null.
    g_translate = translate ? translate : identity;
}

const char* value_text_translate(const char* english) {
    return g_translate(english);
}

const char* value_text(unsigned kind, std::uint16_t raw) {
    return format(kind, raw, false);
}
const char* value_text_plain(unsigned kind, std::uint16_t raw) {
    return format(kind, raw, true);
}
const char* param_text(const ParamStore& s, unsigned id) {
    return param_format(s, id, false);
}
const char* param_text_plain(const ParamStore& s, unsigned id) {
    return param_format(s, id, true);
}
