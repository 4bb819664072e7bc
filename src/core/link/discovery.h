// Finding mixers on the network: the handshake frame sent to the broadcast
// address of every adapter, and the answers of devices with our device code
// and type.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr int DISCOVERY_MAX_DEVICES = 256;
inline constexpr int DISCOVERY_NAME_SIZE = 32; // at most 31 characters and a NUL
inline constexpr std::size_t DISCOVERY_BROADCAST_BLOCK = 256;
inline constexpr int DISCOVERY_PAUSE_MS = 200;
inline constexpr int DISCOVERY_WAIT_MS = 200;
// The longest a discovery collects answers after its pause, however closely
// datagrams follow one another.
inline constexpr int DISCOVERY_COLLECT_MAX_MS = 1000;

struct DiscoveredDevice {
    std::uint32_t address; // IPv4, network byte order
    char name[DISCOVERY_NAME_SIZE];
};

// One adapter's first IPv4 address in dotted form.
struct AdapterAddress {
    char name[32];
    char address[16];
};

// The broadcast texts of a list of adapters, packed one after the other
// (each NUL-terminated) into block: adapters named with "VMware" and
// addresses 0.0.0.0 are skipped, the last dotted component becomes 255, and
// what no longer fits is left out. Returns how many were added.
int discovery_broadcast_list(const AdapterAddress* adapters, int count, char* block,
                             std::size_t block_size);

// The host's adapters with an IPv4 address, in the order the system reports
// them; only the one named `only` when it is not empty. Returns the count.
int discovery_host_adapters(AdapterAddress* out, int max, const char* only);

// Checks an answer datagram and, when it is a device of ours, fills the
// device (name cut to 31 characters, "unnamed" becomes the product name).
bool discovery_parse_answer(const std::uint8_t* data, int n, std::uint32_t sender,
                            DiscoveredDevice* out);

// One discovery: sends the request to every broadcast text of the block on
// the given port, prints "discover %s", waits, and collects the answers (the
// first answer of each address wins) until none has come for one wait or the
// collecting time is up. Blocks for the pause plus at least one wait and at
// most the pause plus the collecting time. The socket is bound to
// local_address (dotted) when one is given, else left to the system.
// Returns the number of devices.
int discover_devices(const char* block, int n_broadcasts, std::uint16_t port, DiscoveredDevice* out,
                     int max, const char* local_address = nullptr);

// One discovery on every adapter of the host, or on the adapter named
// `adapter` alone when it is not empty: then the socket is bound to that
// adapter's address, so that it sends from there and hears only answers
// addressed there.
int discover_on_host(const char* adapter, std::uint16_t port, DiscoveredDevice* out, int max);
