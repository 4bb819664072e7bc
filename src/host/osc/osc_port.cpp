/*
 * Opens the control port from the settings: it checks the bind address and allow-list, sets up the
 * core server and fills its hook table, then binds the socket that feeds the server's queue. Each
 * hook is a plain function pointer that reaches this port through the user pointer. Page requests
 * go to the host's page functions and media lookups to the player. Copy and scene requests go to
 * their host starters, whose replies come back to the sender through this port's socket. The
 * socket is opened last, once every hook is in place.
 */
#include "host/osc/osc_port.h"

#include "host/osc/osc_copy.h"
#include "host/osc/osc_pages.h"
#include "host/osc/osc_scene.h"
#include "ui/media/media_service.h"
#include "ui/media/player_page.h"

#include <cerrno>
#include <cstring>

bool OscPort::open(const HostSettings& settings, ParamStore& store, Engine& engine,
                   OscSocket::Wake wake, std::FILE* log) {
    std::uint32_t ip = 0;
    OscAllowList allow;
    // The options were checked when they were read; these only fail on a
    // settings record filled by hand.
    if (!osc_ipv4_parse(settings.osc_bind, &ip) ||
        (settings.osc_allow[0] && !osc_allow_parse(settings.osc_allow, &allow))) {
        std::fprintf(log, "control port: bad address or allow-list\n");
        return false;
    }
    osc_server_init(*server_, store, engine);
    OscHooks& h = server_->hooks;
    // Every hook gets this as its first argument; the lambdas capture nothing, so they convert to
    // function pointers and reach the port only by casting the user pointer back.
    h.user = this;
    h.send = [](void* u, const OscMessage& m) { static_cast<OscPort*>(u)->socket_.send(m); };
    h.show_page = [](void*, const char* name, std::int32_t arg, bool has_arg) {
        return osc_show_page(name, arg, has_arg);
    };
    h.page_on_screen = [](void*) { return osc_page_on_screen(); };
    h.copy = [](void* u, ChannelType type, unsigned source, const unsigned* targets, int count,
                const OscPeer& peer) {
        // The reply callback is handed u, this port, as its user pointer, so copy replies leave
        // through the same socket as every other answer.
        return osc_start_copy(
            type, source, targets, count, peer,
            [](void* port, const OscMessage& reply) {
                static_cast<OscPort*>(port)->socket_.send(reply);
            },
            u);
    };
    h.scene = [](void* u, OscSceneAction action, int scene, const char* text, const OscPeer& peer) {
        return osc_start_scene(
            action, scene, text, peer,
            [](void* port, const OscMessage& reply) {
                static_cast<OscPort*>(port)->socket_.send(reply);
            },
            u);
    };
    osc_set_media(*server_, media_engine());
    h.media_file = [](void*, const char* path, std::uint32_t* id) {
        return player_find_file(path, id);
    };
    h.media_name = [](void*, std::uint32_t id) { return player_file_name(id); };
    // The configured port is narrowed to 16 bits for the socket.
    const auto port = static_cast<std::uint16_t>(settings.osc_port);
    if (!socket_.open(ip, port, allow, server_->queue, wake)) {
        std::fprintf(log, "control port: cannot open %s:%u: %s\n", settings.osc_bind,
                     settings.osc_port, std::strerror(errno));
        return false;
    }
    // Logs the port actually bound, which differs from the setting when 0 was asked.
    std::fprintf(log, "control port: OSC on %s:%u\n", settings.osc_bind, socket_.port());
    return true;
}
