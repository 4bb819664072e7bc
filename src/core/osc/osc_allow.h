// Which senders the control port takes: IPv4 addresses and networks given
// as "192.168.1.20,192.168.1.0/24". Bound to loopback the port takes every
// local sender unless a list is given; bound to any other address it needs
// a list (the settings refuse to start without one).
#pragma once

#include <cstdint>

inline constexpr int OSC_ALLOW_MAX = 16;

struct OscAllowRule {
    std::uint32_t net;  // host byte order
    std::uint32_t mask; // host byte order
};

struct OscAllowList {
    int count = 0;
    OscAllowRule rules[OSC_ALLOW_MAX];
};

// A dotted IPv4 address into host byte order; false for anything else.
bool osc_ipv4_parse(const char* text, std::uint32_t* ip);
// 127.0.0.0/8.
bool osc_ipv4_loopback(std::uint32_t ip);

// A comma-separated list of addresses and networks (ADDRESS/BITS, 0 to 32
// bits); false, with the list empty, when any entry is not one or there
// are more than OSC_ALLOW_MAX.
bool osc_allow_parse(const char* text, OscAllowList* out);
// An empty list takes everyone.
bool osc_allow_has(const OscAllowList& list, std::uint32_t ip);
