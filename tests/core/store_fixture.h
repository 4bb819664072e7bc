// A parameter store filled from the preset image, with hooks that record
// what the store tells the outside.
#pragma once

#include "core/params/param_store.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// One value the store passed outward, recorded in the order the calls came.
struct Shown {
    ParamId id;
    std::uint16_t value;
    int origin; // -1: notify_page, else the origin of a reported value
    // Defaulted equality lets tests compare whole vectors of Shown.
    bool operator==(const Shown&) const = default;
};

// Gathers the hook calls; suppressed is returned by analyser_suppressed, so a test sets it to
// steer the engine.
struct Recorder {
    std::vector<Shown> shown;
    int panel_refreshes = 0;
    std::vector<ParamPair> panel_levels;
    bool suppressed = false;
    int name_requests = 0;
    int queue_cancels = 0;
};

inline ParamHooks recording_hooks(Recorder* r) {
    ParamHooks h;
    h.user = r;
    // Each hook is a captureless lambda, so it converts to a plain function; the Recorder comes
    // back through the user pointer.
    h.notify = [](void* u, ParamId id, std::uint16_t v) {
        static_cast<Recorder*>(u)->shown.push_back({id, v, -1});
    };
    h.reported = [](void* u, ParamId id, std::uint16_t v, int origin) {
        static_cast<Recorder*>(u)->shown.push_back({id, v, origin});
    };
    h.panel_refresh = [](void* u) { ++static_cast<Recorder*>(u)->panel_refreshes; };
    h.panel_level = [](void* u, ParamId id, std::uint16_t v) {
        static_cast<Recorder*>(u)->panel_levels.push_back({id, v});
    };
    return h;
}

inline ParamEngineHooks recording_engine_hooks(Recorder* r) {
    ParamEngineHooks h;
    h.user = r;
    h.analyser_suppressed = [](void* u) { return static_cast<Recorder*>(u)->suppressed; };
    h.request_names = [](void* u) { ++static_cast<Recorder*>(u)->name_requests; };
    h.cancel_queues = [](void* u) { ++static_cast<Recorder*>(u)->queue_cancels; };
    return h;
}

class StoreTest : public ::testing::Test {
  protected:
    // store is declared before s, so it is built before s binds to it. The hooks are set in the
    // constructor body, after rec is built.
    StoreTest() : store(std::make_unique<ParamStore>()), s(*store) {
        param_store_init(s);
        s.hooks = recording_hooks(&rec);
        s.engine_hooks = recording_engine_hooks(&rec);
    }

    // Identifiers of the value queue that are due in the next pass.
    std::vector<ParamId> take_values() {
        ParamPair out[PARAM_BATCH_MAX];
        // Fills at most PARAM_BATCH_MAX pairs and returns how many; only their identifiers are
        // kept.
        const int n = param_take_values(s, out);
        std::vector<ParamId> ids;
        for (int i = 0; i < n; ++i)
            ids.push_back(out[i].id);
        return ids;
    }

    std::vector<ParamId> take_requests() {
        ParamId out[PARAM_BATCH_MAX];
        const int n = param_take_requests(s, out);
        return std::vector<ParamId>(out, out + n);
    }

    std::vector<ParamId> shown_ids() const {
        std::vector<ParamId> ids;
        for (const Shown& e : rec.shown)
            ids.push_back(e.id);
        return ids;
    }

    std::unique_ptr<ParamStore> store;
    ParamStore& s;
    Recorder rec;
};
