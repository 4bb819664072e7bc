// A bare TCP surface of the simulator for the tests of its own answers: it
// has completed the handshake, writes pairs and reads their acknowledgement,
// and takes text replies, passing over whatever else comes between (the
// changes other surfaces cause).
#pragma once

#include "raw_peer.h"
#include "sim_process.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using Pairs = std::vector<std::pair<unsigned, unsigned>>;

// A connection whose handshake the simulator answered, or none.
inline std::unique_ptr<RawPeer> connect_surface(const SimProcess& sim) {
    auto peer = std::make_unique<RawPeer>(SOCK_STREAM, "127.0.0.1", sim.tcp_port);
    const std::uint8_t hello = 0;
    std::uint8_t f[FRAME_MAX];
    if (!peer->send_frame(MSG_HANDSHAKE, &hello, 1)) return nullptr;
    for (int n; (n = peer->next_frame(f, 2000)) > 0;)
        if (f[2] == MSG_HANDSHAKE) return peer;
    return nullptr;
}

// Writes the pairs in one type-3 frame; the pairs of the acknowledgement,
// empty when none comes within 500 ms.
inline Pairs write_pairs(RawPeer& peer, const Pairs& pairs) {
    std::vector<std::uint8_t> p;
    for (auto [id, value] : pairs)
        for (unsigned word : {id, value}) {
            p.push_back(static_cast<std::uint8_t>(word >> 8));
            p.push_back(static_cast<std::uint8_t>(word));
        }
    if (!peer.send_frame(MSG_VALUES, p.data(), static_cast<int>(p.size()))) return {};
    std::uint8_t f[FRAME_MAX];
    for (int n; (n = peer.next_frame(f, 500)) > 0;) {
        if (f[2] != MSG_VALUES) continue;
        Pairs out;
        for (int i = 0; i < frame_pair_count(n); ++i)
            out.emplace_back(be16_at(f + 3 + 4 * i), be16_at(f + 5 + 4 * i));
        return out;
    }
    return {};
}

// The payload of the next frame of the given type within ms, or "" when
// none came.
inline std::string next_payload(RawPeer& p, std::uint8_t type, int ms = 2000) {
    std::uint8_t f[FRAME_MAX];
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        const int n = left.count() > 0 ? p.next_frame(f, static_cast<int>(left.count())) : 0;
        if (n == 0) return "";
        if (f[2] == type) return std::string(reinterpret_cast<char*>(f + 3), n - 5);
    }
}

// Sends text in a frame of the given type (a text query or set) and returns
// the text of the reply, or "" when none came.
inline std::string ask_text(RawPeer& p, std::uint8_t type, const std::string& text) {
    return p.send_text(type, text) ? next_payload(p, type) : "";
}
