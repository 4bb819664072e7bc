// The program's entry sequence and start-up order, and the state the main
// thread owns for the whole run.
#pragma once

#include "core/host/host_settings.h"
#include "core/link/device_link.h"
#include "core/params/param_names.h"
#include "core/params/param_store.h"
#include "core/protocol/engine.h"

#include <memory>
#include <thread>

class MainLoop;
class OscPort;
class RootWindow;
class QTimer;

struct App {
    HostSettings settings;
    std::unique_ptr<ParamStore> store;
    std::unique_ptr<DeviceLink> link;
    std::unique_ptr<Engine> engine;
    ParamNames names;
    bool local_device_present = false;
    // The probe for a parameter server on this host takes up to 300 ms when
    // there is none; it runs beside the start-up instead of delaying it.
    std::thread probe;
    bool backend_ready = false;
    RootWindow* window = nullptr;
    MainLoop* loop = nullptr;
    QTimer* supervisor = nullptr;
    // The local control port, when the settings open one.
    std::unique_ptr<OscPort> osc;
    // A hook the engine had before the control port listened to it too.
    void (*shown_device_name)(void* user, const char* name) = nullptr;
    App();
    ~App();
};

// Starts the probe for a parameter server on this host; its answer arrives
// on the main thread and sets local_device_present.
void app_probe_local_device(App& app);

// Process entry: returns the exit code (0 normal end or dialog cancelled,
// -1 no window, 1 bad option).
int app_main(int argc, char** argv);

// Everything after the window exists, up to the first main-loop pass.
// Returns an exit code, or OPTIONS_CONTINUE.
int app_start(App& app, int argc, const char* const* argv);
void init_ui_and_backend(App& app);
// One pass of the main loop (the protocol step once the backend is ready).
int main_loop_pass(void* app);
