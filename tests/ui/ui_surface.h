// One control surface wired the way the program wires it: store, TCP link
// and engine, the 20 ms main loop with wake-ups from the link's threads, the
// 1000 ms supervision, and the store's and engine's hooks going to the
// interface built into a root widget.
#pragma once

#include "core/protocol/engine.h"
#include "host/main_loop.h"
#include "interface_fixture.h"
#include "ui/frame/main_frame.h"
#include "ui/frame/ui_context.h"

#include <QTimer>
#include <QWidget>

#include <memory>

struct UiSurface {
    // The loop outlives the link: the link's reader threads wake it until
    // the link has ended them.
    std::unique_ptr<MainLoop> loop;
    std::unique_ptr<ParamStore> store = std::make_unique<ParamStore>();
    std::unique_ptr<DeviceLink> link = std::make_unique<DeviceLink>();
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    QTimer supervisor;

    // Builds the interface into root (1280 x 800, shown) and opens the link
    // to a mixer on 127.0.0.1:tcp_port.
    void start(std::uint16_t tcp_port, QWidget& root) {
        param_store_init(*store);
        interface_wire_store(*store);
        loop = std::make_unique<MainLoop>(
            [](void* p) {
                Engine& e = *static_cast<Engine*>(p);
                backend_tick(e);
                return engine_ms_until_paced(e);
            },
            engine.get());
        link->mode = LINK_TCP;
        link->tcp_port = tcp_port;
        link->wake = {MainLoop::wake_from_thread, loop.get()};
        engine_init(*engine, *store, *link);
        interface_wire_engine(*engine);
        interface_build(root);
        engine_open_link(*engine);
        QObject::connect(&supervisor, &QTimer::timeout, [this] { link_supervisor_tick(*engine); });
        supervisor.start(1000);
        loop->start();
    }

    ~UiSurface() {
        supervisor.stop();
        ui_context() = UiContext{};
    }
};
