/*
 * Finds devices by broadcast. discover_on_host lists the host's adapters, turns their addresses
 * into broadcast texts, and hands them to discover_devices. discover_devices sends a fixed request
 * to each text, pauses, then polls one socket for answers. Each answer is checked by
 * discovery_parse_answer and kept only once per sender address. Building the list and parsing
 * answers work on plain arrays, without sockets.
 */
#include "core/link/discovery.h"

#include "core/protocol/engine.h"
#include "core/protocol/frame.h"
#include "core/util/clock.h"
#include "core/util/crc16.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

int discovery_broadcast_list(const AdapterAddress* adapters, int count, char* block,
                             std::size_t size) {
    std::size_t used = 0;
    int added = 0;
    for (int i = 0; i < count; ++i) {
        if (std::strstr(adapters[i].name, "VMware")) continue;
        in_addr a{};
        if (inet_pton(AF_INET, adapters[i].address, &a) != 1 || a.s_addr == 0) continue;
        const char* last_dot = std::strrchr(adapters[i].address, '.');
        if (!last_dot) continue;
        const std::size_t head = static_cast<std::size_t>(last_dot - adapters[i].address) + 1;
        const std::size_t len = head + 3; // "255"
        // An entry that does not fit is skipped rather than ending the loop, so a later, shorter
        // one may still be added.
        if (used + len + 1 > size) continue;
        std::memcpy(block + used, adapters[i].address, head);
        // Four bytes are copied so that the terminating NUL comes with "255".
        std::memcpy(block + used + head, "255", 4);
        used += len + 1;
        ++added;
    }
    return added;
}

int discovery_host_adapters(AdapterAddress* out, int max, const char* only) {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return 0;
    int n = 0;
    for (ifaddrs* ifa = list; ifa && n < max; ifa = ifa->ifa_next) {
        if (!ifa->ifa_addr || ifa->ifa_addr->sa_family != AF_INET) continue;
        if (only && *only && std::strcmp(ifa->ifa_name, only) != 0) continue;
        // Only an adapter's first IPv4 address is kept. Later ones are found by comparing the name
        // against every entry taken so far.
        bool seen = false; // the first IPv4 address of each adapter
        for (int k = 0; k < n; ++k)
            seen = seen || std::strcmp(out[k].name, ifa->ifa_name) == 0;
        if (seen) continue;
        std::snprintf(out[n].name, sizeof out[n].name, "%s", ifa->ifa_name);
        const auto* sin = reinterpret_cast<const sockaddr_in*>(ifa->ifa_addr);
        inet_ntop(AF_INET, &sin->sin_addr, out[n].address, sizeof out[n].address);
        ++n;
    }
    freeifaddrs(list);
    return n;
}

bool discovery_parse_answer(const std::uint8_t* d, int n, std::uint32_t sender,
                            DiscoveredDevice* out) {
    // Frame layout: d[1] is a length l that counts the bytes from the start byte up to the CRC.
    // The CRC follows in big-endian order at d[l] and d[l+1], so n < l + 2 rejects a truncated
    // datagram.
    if (n < 5 || d[0] != FRAME_START) return false;
    const int l = d[1];
    if (l < 3 || n < l + 2) return false;
    const std::uint16_t crc = crc16_modbus(d, static_cast<std::size_t>(l));
    if (d[l] != (crc >> 8) || d[l + 1] != (crc & 0xFF)) return false;
    // n must be at least 7 before d[4] to d[6] are read. Those bytes hold the big-endian device
    // code and the device type.
    if (d[2] != 0 || n < 7) return false;
    if ((d[4] << 8 | d[5]) != DEVICE_CODE || d[6] != DEVICE_TYPE) return false;
    out->address = sender;
    // The name runs from byte 8 to its first NUL, never into the CRC.
    int len = 0;
    // Since n >= l + 2 here, end is normally l. For l = 12 the name can use bytes 8 to 11, so at
    // most 4 characters, and for l <= 8 it is empty.
    const int end = l < n - 2 ? l : n - 2;
    while (8 + len < end && d[8 + len] != 0)
        ++len;
    if (len > DISCOVERY_NAME_SIZE - 1) len = DISCOVERY_NAME_SIZE - 1;
    std::memcpy(out->name, d + 8, static_cast<std::size_t>(len > 0 ? len : 0));
    out->name[len > 0 ? len : 0] = '\0';
    if (std::strcmp(out->name, "unnamed") == 0)
        std::snprintf(out->name, sizeof out->name, "%s", PRODUCT_NAME);
    return true;
}

namespace {

// A broadcast-capable datagram socket, bound to local_address when there is
// one; -1 when it cannot be had.
int discovery_socket(const char* local_address) {
    const int s = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (s < 0) return -1;
    const int yes = 1;
    // A failed SO_BROADCAST setting is ignored, and sendto on a broadcast address then fails
    // quietly.
    setsockopt(s, SOL_SOCKET, SO_BROADCAST, &yes, sizeof yes);
    // Without a local address the socket stays unbound, and the system picks the address and port
    // at the first sendto.
    if (!local_address || !*local_address) return s;
    sockaddr_in at{};
    at.sin_family = AF_INET;
    if (inet_pton(AF_INET, local_address, &at.sin_addr) == 1 &&
        bind(s, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0)
        return s;
    close(s);
    return -1;
}

void add_answer(const DiscoveredDevice& d, DiscoveredDevice* out, int& n, int max) {
    // The first answer from an address wins. Answers past max are read but dropped.
    for (int k = 0; k < n; ++k)
        if (out[k].address == d.address) return;
    if (n < max) out[n++] = d;
}

} // namespace

int discover_devices(const char* block, int n_broadcasts, std::uint16_t port, DiscoveredDevice* out,
                     int max, const char* local_address) {
    const int s = discovery_socket(local_address);
    // When the socket could not be had, nothing is sent. poll ignores a negative descriptor, so
    // the call still sleeps for the pause and one wait, then returns 0.
    if (s >= 0) {
        static const std::uint8_t REQUEST[] = {0x80, 0x04, 0x00, 0x00, 0x25, 0x68};
        const char* text = block;
        // The texts are walked by strlen + 1, so n_broadcasts must not exceed the number packed
        // into the block.
        for (int i = 0; i < n_broadcasts; ++i, text += std::strlen(text) + 1) {
            sockaddr_in to{};
            to.sin_family = AF_INET;
            to.sin_port = htons(port);
            if (inet_pton(AF_INET, text, &to.sin_addr) != 1) continue;
            sendto(s, REQUEST, sizeof REQUEST, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
            std::printf("discover %s\n", text);
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(DISCOVERY_PAUSE_MS));
    int n = 0;
    // Answers are collected until the network goes quiet for one wait, but
    // never longer than the collecting time: a peer that keeps sending
    // cannot hold the interface.
    const std::uint32_t start = monotonic_ms();
    for (;;) {
        // Unsigned subtraction keeps spent correct across a wrap of the millisecond counter.
        const std::uint32_t spent = monotonic_ms() - start;
        if (spent >= DISCOVERY_COLLECT_MAX_MS) break;
        const int left = DISCOVERY_COLLECT_MAX_MS - static_cast<int>(spent);
        pollfd p{s, POLLIN, 0};
        // Answers every 150 ms keep the loop going until 1000 ms have passed. A quiet 200 ms ends
        // it sooner, and so does a poll error.
        if (poll(&p, 1, std::min(DISCOVERY_WAIT_MS, left)) <= 0) break;
        std::uint8_t buf[256];
        sockaddr_in from{};
        socklen_t from_len = sizeof from;
        const ssize_t got =
            recvfrom(s, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &from_len);
        DiscoveredDevice d{};
        // A failed or empty receive is simply ignored, and collecting goes on.
        if (got > 0 && discovery_parse_answer(buf, static_cast<int>(got), from.sin_addr.s_addr, &d))
            add_answer(d, out, n, max);
    }
    if (s >= 0) close(s);
    return n;
}

int discover_on_host(const char* adapter, std::uint16_t port, DiscoveredDevice* out, int max) {
    AdapterAddress adapters[32];
    const int n_adapters = discovery_host_adapters(adapters, 32, adapter);
    char block[DISCOVERY_BROADCAST_BLOCK];
    const int n_broadcasts = discovery_broadcast_list(adapters, n_adapters, block, sizeof block);
    // The adapter list was filtered by that name, so adapters[0] is the named adapter. Without a
    // match no address is bound.
    const bool chosen = adapter && *adapter && n_adapters > 0;
    return discover_devices(block, n_broadcasts, port, out, max,
                            chosen ? adapters[0].address : nullptr);
}
