/*
 * Turns a build-constant text into a number. It first scans the whole text to pick the base: all
 * digits means base 10, anything else means base 16. It then accumulates digits in a 64-bit value,
 * so that going past 32 bits can be caught before the cast. Every failure returns 0, which looks
 * the same as a parsed zero.
 */
#include "core/host/parse_number.h"

#include <cctype>

unsigned long parse_number(const char* text) {
    if (!text) return 0;
    while (std::isspace(static_cast<unsigned char>(*text))) ++text;
    bool decimal = true;
    for (const char* p = text; *p; ++p)
        if (!std::isdigit(static_cast<unsigned char>(*p))) decimal = false;
    const char* p = text;
    // For example, "12" gives 12, "0x12" gives 18, and "12a" is read whole as hex 0x12a, which is
    // 298.
    const unsigned base = decimal ? 10 : 16;
    if (!decimal && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) p += 2;
    // Empty text, and "0x" with no digits after it, both end here.
    if (!*p) return 0;
    unsigned long long n = 0;
    for (; *p; ++p) {
        const int c = std::tolower(static_cast<unsigned char>(*p));
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else
            return 0;
        n = n * base + digit;
        // The check runs after every digit, so n stays far inside 64 bits before the 32-bit limit
        // is tested.
        if (n > 0xFFFFFFFFull) return 0;
    }
    return static_cast<unsigned long>(n);
}
