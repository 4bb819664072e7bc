// A protocol engine on a silent link with an injected clock: frames the
// engine sends are captured, frames from the device are fed in directly.
#pragma once

#include "core/protocol/engine.h"
#include "core/protocol/frame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// Wraps the payload into a complete frame with frame_build, in a buffer of FRAME_MAX bytes, and
// returns only the n bytes it built.
inline Bytes make_frame(std::uint8_t type, const Bytes& payload) {
    std::uint8_t out[FRAME_MAX];
    const int n =
        frame_build(out, sizeof out, type, payload.data(), static_cast<int>(payload.size()));
    return Bytes(out, out + n);
}

// Encodes each (identifier, value) pair as four bytes, both halves high byte first, and drops bits
// above 16; {100, 1234} becomes 00 64 04 D2.
inline Bytes pairs_payload(std::initializer_list<std::pair<unsigned, unsigned>> pairs) {
    Bytes p;
    for (auto [id, v] : pairs) {
        p.push_back(static_cast<std::uint8_t>(id >> 8));
        p.push_back(static_cast<std::uint8_t>(id));
        p.push_back(static_cast<std::uint8_t>(v >> 8));
        p.push_back(static_cast<std::uint8_t>(v));
    }
    return p;
}

// The string's bytes without a terminating zero, as the text frames carry them.
inline Bytes text_payload(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// Records what the engine and store hooks receive, so cases compare outcomes as plain vectors.
struct EngineEvents {
    std::vector<std::string> log; // every hook call, in order, as text
    // Each toast as text|colour|milliseconds|block or free.
    std::vector<std::string> toasts;
    // Each value passed to online_changed, in order.
    std::vector<bool> online;
    std::vector<std::pair<ParamId, int>> reported; // (identifier, origin)
    // Counts wake_main_loop calls.
    int wakes = 0;
};

// Store, link and engine are heap-allocated and rebuilt for each test. sent collects every
// outgoing frame, and now is the only clock the engine sees.
struct EngineFixture : ::testing::Test {
    std::unique_ptr<ParamStore> store = std::make_unique<ParamStore>();
    std::unique_ptr<DeviceLink> link = std::make_unique<DeviceLink>();
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    std::vector<Bytes> sent;
    // Advanced only by the cases and by ticks; the engine reads it through link->clock.
    std::uint32_t now = 100000;
    EngineEvents ev;

    // The store is initialised and the link wired before engine_init, and the engine hooks are
    // filled after it, all pointing at ev.
    void SetUp() override {
        param_store_init(*store);
        // No link is opened, yet outgoing frames still reach the tap.
        link->mode = LINK_NONE;
        // The clock callback reads now through the user pointer, so any change to now is seen at
        // once.
        link->clock = {[](void* u) { return *static_cast<std::uint32_t*>(u); }, &now};
        // Every frame the engine writes is copied into sent.
        link->tap = [](void* u, const std::uint8_t* b, int n) {
            static_cast<EngineFixture*>(u)->sent.emplace_back(b, b + n);
        };
        link->tap_user = this;
        store->hooks.user = &ev;
        // Logs each reported identifier with its origin; the value is not kept.
        store->hooks.reported = [](void* u, ParamId id, std::uint16_t, int origin) {
            static_cast<EngineEvents*>(u)->reported.push_back({id, origin});
        };
        engine_init(*engine, *store, *link);
        EngineHooks& h = engine->hooks;
        h.user = &ev;
        h.on_text = [](void* u, int n, const char* s) {
            static_cast<EngineEvents*>(u)->log.push_back("text " + std::to_string(n) + " " + s);
        };
        h.on_name = [](void* u, int n, const char* s) {
            static_cast<EngineEvents*>(u)->log.push_back("name " + std::to_string(n) + " " + s);
        };
        h.scene_called = [](void* u, int n) {
            static_cast<EngineEvents*>(u)->log.push_back("called " + std::to_string(n));
        };
        h.scene_saved = [](void* u) { static_cast<EngineEvents*>(u)->log.push_back("saved"); };
        h.scene_changed = [](void* u) {
            static_cast<EngineEvents*>(u)->log.push_back("scene changed");
        };
        h.set_scene_key_lock = [](void* u, bool on) {
            static_cast<EngineEvents*>(u)->log.push_back(on ? "keylock ON" : "keylock OFF");
        };
        h.surface_lock = [](void* u, bool on) {
            static_cast<EngineEvents*>(u)->log.push_back(on ? "lock 1" : "lock 0");
        };
        h.online_changed = [](void* u, bool on) {
            static_cast<EngineEvents*>(u)->online.push_back(on);
        };
        h.show_device_name = [](void* u, const char* s) {
            static_cast<EngineEvents*>(u)->log.push_back(std::string("devname ") + s);
        };
        h.show_firmware_version = [](void* u, const char* s) {
            static_cast<EngineEvents*>(u)->log.push_back(std::string("fw ") + s);
        };
        h.network_key = [](void* u, const char* k, const char* v) {
            static_cast<EngineEvents*>(u)->log.push_back(std::string("net ") + k + "=" + v);
        };
        h.network_saved = [](void* u, bool saved) {
            static_cast<EngineEvents*>(u)->log.push_back(saved ? "net saved" : "net refused");
        };
        h.wlan_network = [](void* u, const char* s) {
            static_cast<EngineEvents*>(u)->log.push_back(std::string("wlan ") + s);
        };
        h.toast = [](void* u, const char* s, std::uint16_t c, int ms, bool block) {
            static_cast<EngineEvents*>(u)->toasts.push_back(
                std::string(s) + "|" + std::to_string(c) + "|" + std::to_string(ms) + "|" +
                (block ? "block" : "free"));
        };
        h.password_dialog_close = [](void* u) {
            static_cast<EngineEvents*>(u)->log.push_back("pwd close");
        };
        h.reset_dialog_close = [](void* u) {
            static_cast<EngineEvents*>(u)->log.push_back("reset close");
        };
        h.identity_failed = [](void* u) {
            static_cast<EngineEvents*>(u)->log.push_back("identity failed");
        };
        // Counted rather than logged, so ev.log holds only the other hooks.
        h.wake_main_loop = [](void* u) { ++static_cast<EngineEvents*>(u)->wakes; };
    }

    // engine_feed must accept the bytes. ASSERT here returns only from this helper, but the test
    // is still marked failed.
    void feed(const Bytes& b) {
        ASSERT_TRUE(engine_feed(*engine, b.data(), static_cast<int>(b.size())));
    }
    void feed_frame(std::uint8_t type, const Bytes& payload) { feed(make_frame(type, payload)); }

    // Runs backend_tick every 20 ms of the injected clock.
    void ticks(int n) {
        for (int i = 0; i < n; ++i) {
            // The clock moves before each pass, so each pass comes one full sender period after
            // the last.
            now += SENDER_PERIOD_MS;
            backend_tick(*engine);
        }
    }

    // Keeps frames whose byte 2, the message type, matches; frames shorter than three bytes are
    // skipped.
    std::vector<Bytes> sent_of(std::uint8_t type) const {
        std::vector<Bytes> out;
        for (const Bytes& f : sent)
            if (f.size() >= 3 && f[2] == type) out.push_back(f);
        return out;
    }
};
