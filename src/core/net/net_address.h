// The device's network settings as a user types them. An address is exactly
// four parts of decimal digits, each 0 to 255 (leading zeros are read and
// dropped: the canonical text has none); a subnet mask is also a run of
// ones followed by zeros. A Wi-Fi network name is 1 to 32 bytes; a key is
// 8 to 63 printable ASCII characters.
#pragma once

#include <cstdint>
#include <string_view>

inline constexpr int NET_ADDRESS_TEXT = 16; // "255.255.255.255" and its NUL
inline constexpr int NET_SSID_MAX = 32;
inline constexpr int NET_KEY_MIN = 8;
inline constexpr int NET_KEY_MAX = 63;

bool net_ipv4_parse(std::string_view text, std::uint32_t* ip);
// The canonical text of ip, into out of NET_ADDRESS_TEXT bytes.
void net_ipv4_text(std::uint32_t ip, char* out);
bool net_mask_ok(std::uint32_t mask);
bool net_ssid_ok(std::string_view name);
bool net_key_ok(std::string_view key);
