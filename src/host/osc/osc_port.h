// The program's local control port: the socket and its receiving thread,
// the message handling of the core, and the pages and device name it
// reaches. Opened at start-up when the settings ask for it; everything but
// the receiving thread runs on the main thread, in the main loop's pass.
#pragma once

#include "core/host/host_settings.h"
#include "core/osc/osc_server.h"
#include "host/osc/osc_socket.h"

#include <cstdio>
#include <memory>

class OscPort {
  public:
    // Binds the settings' address and port and starts receiving; wake is
    // called from the receiving thread after each queued message. False,
    // with the reason on log, when the port cannot be opened.
    bool open(const HostSettings& settings, ParamStore& store, Engine& engine, OscSocket::Wake wake,
              std::FILE* log);
    // Before the protocol step of a pass: handles what waits.
    void take(std::uint32_t now) { osc_take_messages(*server_, now); }
    // After it: the subscribers hear what changed. The milliseconds until a
    // held-back change falls due, or -1.
    int tell(std::uint32_t now) { return osc_send_changes(*server_, now); }
    // The device reported its name.
    void set_device_name(const char* name) { osc_set_device_name(*server_, name); }
    std::uint16_t port() const { return socket_.port(); }

  private:
    std::unique_ptr<OscServer> server_ = std::make_unique<OscServer>();
    OscSocket socket_;
};
