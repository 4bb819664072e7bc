// One control surface's core: store, link and engine on the real clock,
// driven the way the host drives them.
#pragma once

#include "core/protocol/engine.h"

#include <arpa/inet.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

struct Surface {
    std::unique_ptr<ParamStore> store = std::make_unique<ParamStore>();
    std::unique_ptr<DeviceLink> link = std::make_unique<DeviceLink>();
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    std::vector<std::string> device_names;
    std::vector<ParamId> changed_ids; // pairs reported with origin 1, in order

    Surface(LinkMode mode, std::uint16_t port, const std::string& serial_path = "") {
        param_store_init(*store);
        link->mode = mode;
        link->tcp_port = port;
        link->udp_port = port;
        std::snprintf(link->serial_path, sizeof link->serial_path, "%s", serial_path.c_str());
        store->hooks.user = this;
        store->hooks.reported = [](void* u, ParamId id, std::uint16_t, int origin) {
            if (origin == 1) static_cast<Surface*>(u)->changed_ids.push_back(id);
        };
        engine_init(*engine, *store, *link);
        engine->hooks.user = this;
        engine->hooks.show_device_name = [](void* u, const char* name) {
            static_cast<Surface*>(u)->device_names.push_back(name);
        };
        engine_open_link(*engine);
        if (mode == LINK_UDP) {
            in_addr lo{};
            inet_pton(AF_INET, "127.0.0.1", &lo);
            link_set_udp_target(*link, lo.s_addr);
        }
    }

    // Runs the engine every millisecond and the supervision every second
    // until cond holds or ms pass; returns cond.
    template <class Cond> bool run_until(Cond&& cond, int ms = 5000);

    // Online, handshake sent (the supervision saw the link come up) and the
    // full read complete.
    bool in_sync() const {
        return engine->previous_online && engine->status[STATUS_READ_DONE] &&
               engine->read_finished_mark;
    }
    bool synced(int ms = 8000) {
        return run_until([&] { return in_sync(); }, ms);
    }
};

// Runs several surfaces side by side, each as the host would, until cond
// holds or ms pass; returns cond. A surface left alone would take the link
// for lost after a few seconds.
template <class Cond>
bool run_surfaces_until(std::vector<Surface*> surfaces, Cond&& cond, int ms = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    auto next_supervision = std::chrono::steady_clock::now();
    while (!cond()) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= end) return false;
        for (Surface* s : surfaces) {
            if (now >= next_supervision) link_supervisor_tick(*s->engine);
            backend_tick(*s->engine);
        }
        if (now >= next_supervision) next_supervision = now + std::chrono::seconds(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

template <class Cond> bool Surface::run_until(Cond&& cond, int ms) {
    return run_surfaces_until({this}, std::forward<Cond>(cond), ms);
}
