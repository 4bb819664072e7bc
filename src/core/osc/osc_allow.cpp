/*
 * Parses the control port's allow list into network and mask pairs in host byte order and tests
 * sender addresses against them; an empty list lets any sender through.
 */
#include "core/osc/osc_allow.h"

#include <arpa/inet.h>

#include <cstdlib>
#include <cstring>

bool osc_ipv4_parse(const char* text, std::uint32_t* ip) {
    in_addr a{};
    if (!text || inet_pton(AF_INET, text, &a) != 1) return false;
    *ip = ntohl(a.s_addr);
    return true;
}

bool osc_ipv4_loopback(std::uint32_t ip) {
    return (ip >> 24) == 127;
}

namespace {

// One entry of the list, "ADDRESS" or "ADDRESS/BITS".
bool parse_rule(const char* text, std::size_t n, OscAllowRule* rule) {
    char entry[32];
    // An entry of 32 or more characters is refused, and so is an empty one from ",," or a trailing
    // comma.
    if (n == 0 || n >= sizeof entry) return false;
    std::memcpy(entry, text, n);
    entry[n] = 0;
    unsigned bits = 32;
    if (char* slash = std::strchr(entry, '/')) {
        *slash = 0;
        const char* b = slash + 1;
        const std::size_t digits = std::strspn(b, "0123456789");
        if (digits == 0 || digits > 2 || b[digits] != 0) return false;
        bits = static_cast<unsigned>(std::atoi(b));
        if (bits > 32) return false;
    }
    std::uint32_t ip = 0;
    if (!osc_ipv4_parse(entry, &ip)) return false;
    // Zero bits is handled on its own because shifting a 32-bit value by 32 is undefined; /24
    // gives 0xFFFFFF00.
    rule->mask = bits == 0 ? 0 : ~std::uint32_t{0} << (32 - bits);
    rule->net = ip & rule->mask;
    return true;
}

} // namespace

bool osc_allow_parse(const char* text, OscAllowList* out) {
    out->count = 0;
    if (!text) return false;
    for (const char* at = text;;) {
        const std::size_t n = std::strcspn(at, ",");
        if (out->count == OSC_ALLOW_MAX || !parse_rule(at, n, &out->rules[out->count])) {
            // Any failure leaves the list empty rather than partly filled.
            out->count = 0;
            return false;
        }
        ++out->count;
        if (at[n] == 0) return true;
        at += n + 1;
    }
}

bool osc_allow_has(const OscAllowList& list, std::uint32_t ip) {
    if (list.count == 0) return true;
    for (int k = 0; k < list.count; ++k)
        if ((ip & list.rules[k].mask) == list.rules[k].net) return true;
    return false;
}
