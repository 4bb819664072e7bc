/*
 * Checks and formats the network settings a user types: dotted IPv4 text to a number and back,
 * subnet masks, Wi-Fi names and keys.
 */
#include "core/net/net_address.h"

#include <cstdio>

bool net_ipv4_parse(std::string_view text, std::uint32_t* ip) {
    std::uint32_t value = 0;
    int parts = 0;
    std::size_t at = 0;
    while (parts < 4) {
        std::size_t digits = 0;
        std::uint32_t part = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            part = part * 10 + static_cast<std::uint32_t>(text[at] - '0');
            if (++digits > 3) return false;
            ++at;
        }
        if (digits == 0 || part > 255) return false;
        value = value << 8 | part;
        if (++parts < 4) {
            if (at >= text.size() || text[at] != '.') return false;
            ++at;
        }
    }
    if (at != text.size()) return false;
    *ip = value;
    return true;
}

void net_ipv4_text(std::uint32_t ip, char* out) {
    std::snprintf(out, NET_ADDRESS_TEXT, "%u.%u.%u.%u", ip >> 24, ip >> 16 & 0xFF, ip >> 8 & 0xFF,
                  ip & 0xFF);
}

bool net_mask_ok(std::uint32_t mask) {
    const std::uint32_t hosts = ~mask;
    return (hosts & (hosts + 1)) == 0;
}

bool net_ssid_ok(std::string_view name) {
    if (name.empty() || name.size() > NET_SSID_MAX) return false;
    for (const char c : name)
        if (c == '\r' || c == '\n' || c == 0) return false;
    return true;
}

bool net_key_ok(std::string_view key) {
    if (key.size() < NET_KEY_MIN || key.size() > NET_KEY_MAX) return false;
    for (const unsigned char c : key)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}
