// A bare TCP connection that speaks scene traffic to the simulator: calls,
// saves and the transfers of a slot's values, texts and name, one request at
// a time, with the answers it waits for. Changes other surfaces cause
// (type 37) are passed over.
#pragma once

#include "raw_peer.h"
#include "sim_process.h"

#include "sim/sim_scene.h"

#include <netinet/tcp.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

struct SceneAnswer {
    std::uint8_t type = 0;
    Bytes payload;
    bool operator==(const SceneAnswer&) const = default;
};

inline Bytes text_bytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

inline Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The payload of a type-90 request or of a type-91 write (with values).
inline Bytes values_payload(int scene, int count, unsigned start,
                            const std::vector<std::uint16_t>& values = {}) {
    Bytes p = {static_cast<std::uint8_t>(scene), static_cast<std::uint8_t>(count),
               static_cast<std::uint8_t>(start >> 8), static_cast<std::uint8_t>(start)};
    for (std::uint16_t v : values) {
        p.push_back(static_cast<std::uint8_t>(v >> 8));
        p.push_back(static_cast<std::uint8_t>(v));
    }
    return p;
}

struct ScenePeer {
    RawPeer raw;

    // Without delay, since a request and the heartbeat after it go out as
    // two small frames.
    explicit ScenePeer(std::uint16_t tcp_port) : raw(SOCK_STREAM, "127.0.0.1", tcp_port) {
        const int one = 1;
        if (raw.fd >= 0) setsockopt(raw.fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }

    bool send(std::uint8_t type, const Bytes& payload) {
        return raw.send_frame(type, payload.data(), static_cast<int>(payload.size()));
    }
    // The next frame but a change within ms, or none.
    std::optional<SceneAnswer> next(int ms = 3000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        std::uint8_t f[FRAME_MAX];
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            const int n = raw.next_frame(f, static_cast<int>(std::max<long>(0, left.count())));
            if (n == 0) return std::nullopt;
            if (f[2] != MSG_CHANGES) return SceneAnswer{f[2], Bytes(f + 3, f + n - 2)};
        }
    }
    std::optional<SceneAnswer> ask(std::uint8_t type, const Bytes& payload, int ms = 3000) {
        if (!send(type, payload)) return std::nullopt;
        return next(ms);
    }
    // Sends the request and then asks for identifier 1; what came before
    // the answer to that is all the request was answered with, since the
    // simulator handles a connection's frames in order. None when that
    // answer did not come.
    std::optional<std::vector<SceneAnswer>> answers(std::uint8_t type, const Bytes& payload) {
        if (!send(type, payload) || !send(MSG_REQUEST, {0, 1})) return std::nullopt;
        std::vector<SceneAnswer> before;
        for (;;) {
            auto a = next();
            if (!a) return std::nullopt;
            if (a->type == MSG_REQUEST) return before;
            before.push_back(*a);
        }
    }
    bool unanswered(std::uint8_t type, const Bytes& payload) {
        const auto a = answers(type, payload);
        return a && a->empty();
    }
    // Reads whatever comes until nothing has for ms.
    void drain(int ms) {
        while (next(ms)) {
        }
    }
};

// A scene slot as the simulator's standard-input commands show it.
inline std::optional<long> slot_value(SimProcess& sim, int scene, ParamId id) {
    const std::string prefix =
        "scene " + std::to_string(scene) + " value " + std::to_string(id) + " ";
    const std::string a =
        sim.command("scene " + std::to_string(scene) + " get " + std::to_string(id));
    if (a.rfind(prefix, 0) != 0) return std::nullopt;
    return std::stol(a.substr(prefix.size()));
}
// The rest of the answer to "scene N WHAT" after "scene N WHAT", without
// the separating space.
inline std::optional<std::string> slot_text(SimProcess& sim, int scene, const std::string& what) {
    const std::string prefix = "scene " + std::to_string(scene) + " " + what;
    const std::string a = sim.command(prefix);
    if (a.rfind(prefix, 0) != 0) return std::nullopt;
    return a.size() > prefix.size() ? a.substr(prefix.size() + 1) : "";
}
