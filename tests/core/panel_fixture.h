// A panel served by an engine on a silent link: the engine's panel hooks and
// the store's level hook lead to the panel, keys and encoders are recorded.
#pragma once

#include "core/panel/panel.h"
#include "engine_fixture.h"

#include <utility>
#include <vector>

// Records what the panel hands its own hooks, for tests to compare: each key value, each encoder
// as an (encoder, step) pair, and how often the phones level was shown.
struct PanelEvents {
    std::vector<std::uint16_t> keys;
    std::vector<std::pair<int, int>> encoders;
    int phones_shown = 0;
};

// The engine and store hooks are captureless lambdas whose user pointer goes unused, so they reach
// the panel through this global. It is set once panel_init has run and reset to null in TearDown.
inline Panel* g_fixture_panel = nullptr;

struct PanelFixture : EngineFixture {
    std::unique_ptr<Panel> panel = std::make_unique<Panel>();
    PanelEvents pev;

    void SetUp() override {
        EngineFixture::SetUp();
        // The fixture starts with the panel served. Tests of the unserved case clear this flag
        // themselves.
        store->take_over_panel = true;
        panel_init(*panel, *engine);
        g_fixture_panel = panel.get();
        // All three panel hooks cast this pointer back to PanelEvents, so it must stay pev.
        panel->hooks.user = &pev;
        panel->hooks.key = [](void* u, std::uint16_t v) {
            static_cast<PanelEvents*>(u)->keys.push_back(v);
        };
        panel->hooks.encoder = [](void* u, int e, int step) {
            static_cast<PanelEvents*>(u)->encoders.push_back({e, step});
        };
        panel->hooks.phones_level = [](void* u) { ++static_cast<PanelEvents*>(u)->phones_shown; };
        EngineHooks& h = engine->hooks;
        // Each engine panel hook forwards its frame pairs, acknowledgements, queued ids, send and
        // cancel straight to the matching panel call.
        h.panel_input = [](void*, const std::uint8_t* pairs, int n) {
            panel_input(*g_fixture_panel, pairs, n);
        };
        h.panel_ack = [](void*, const std::uint8_t* pairs, int n) {
            panel_ack(*g_fixture_panel, pairs, n);
        };
        h.panel_queue_position = [](void*, ParamId id) {
            panel_queue_position(*g_fixture_panel, id);
        };
        h.panel_send = [](void*) { panel_send(*g_fixture_panel); };
        h.panel_cancel = [](void*) { panel_cancel_all(*g_fixture_panel); };
        // The stored value is dropped. Only the id is queued, and the panel sends that strip's
        // position.
        store->hooks.panel_level = [](void*, ParamId id, std::uint16_t) {
            panel_queue_position(*g_fixture_panel, id);
        };
    }
    void TearDown() override { g_fixture_panel = nullptr; }

    // Marks the full read as done. The position tests show that nothing is queued before this.
    void read_complete() { engine->status[STATUS_READ_DONE] = 1; }

    // The (control, value) pairs of every type-99 frame sent, in order.
    std::vector<std::pair<unsigned, unsigned>> panel_out() const {
        std::vector<std::pair<unsigned, unsigned>> out;
        // Pairs start at byte 3 of each frame and take four bytes each: a big-endian control, then
        // a big-endian value. Pair 1 has its control at byte 7 and its value at byte 9.
        for (const Bytes& f : sent_of(MSG_PANEL_OUTPUT))
            for (int k = 0; k < frame_pair_count(static_cast<int>(f.size())); ++k)
                out.push_back({be16_at(f.data() + 3 + 4 * k), be16_at(f.data() + 5 + 4 * k)});
        return out;
    }
    // Counts across every frame sent, so each retransmission of one position adds one.
    int positions_sent(unsigned control) const {
        int n = 0;
        for (auto [c, v] : panel_out())
            n += c == control;
        return n;
    }
};
