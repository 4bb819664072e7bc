#include "sim/sim_server.h"

#include "core/protocol/dump_mask.h"
#include "core/protocol/frame_ring.h"
#include "core/util/clock.h"
#include "sim/sim_client.h"
#include "sim/sim_command.h"
#include "sim/sim_input.h"
#include "sim/sim_late.h"
#include "sim/sim_media.h"
#include "sim/sim_media_command.h"
#include "sim/sim_mixer.h"
#include "sim/sim_panel.h"
#include "sim/sim_reset.h"
#include "sim/sim_scene_command.h"
#include "sim/sim_settings_command.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::uint32_t PTY_HANGUP_PAUSE_MS = 100;
constexpr std::uint32_t UDP_PEER_IDLE_MS = 10000;
// UDP peers remembered at once; others are answered but not remembered.
constexpr std::size_t UDP_PEERS_MAX = 64;
// Datagrams taken per pass, so that one busy peer cannot starve the rest.
constexpr int UDP_DATAGRAMS_PER_PASS = 64;
// When accepting fails (out of descriptors), the listening socket, which
// stays readable, is left alone for this long instead of spinning.
constexpr std::uint32_t ACCEPT_BACKOFF_MS = 100;
// A shortage that comes and goes as connections close is reported once a while.
constexpr std::uint32_t ACCEPT_WARN_EVERY_MS = 10000;
// Flood pairs cycle over 100 .. 2799: plain parameters, no meter words.
constexpr int FLOOD_FIRST_ID = 100;
constexpr int FLOOD_ID_SPAN = 2700;

volatile std::sig_atomic_t stop_requested = 0;

struct Server {
    const SimOptions* o;
    std::unique_ptr<SimMixer> mixer = std::make_unique<SimMixer>();
    int tcp_listen = -1, udp = -1, udp_broadcast = -1, pty = -1;
    std::uint32_t accept_again_at = 0; // accepting is paused until then
    bool accept_warned = false;
    std::uint32_t accept_warned_at = 0;
    std::vector<std::unique_ptr<Client>> clients;
    Client* current = nullptr; // the surface whose frame is being handled
    long received = 0, sent = 0;
    long drop_every = 0;           // every Nth received frame is ignored; 0 none
    unsigned connections_made = 0; // numbers each surface and its identity
    SimLateList late;              // answers held back by --scene-late
    // Paused: nothing is read or sent until then; sockets stay open.
    bool paused = false;
    std::uint32_t paused_until = 0;
    // Flood and background changes, paced from their start (sent by then:
    // the base).
    long flood_left = 0;
    int flood_rate = 0;
    std::uint32_t flood_start = 0;
    long flood_sent = 0, flood_base = 0;
    std::uint32_t changes_start = 0;
    long changes_sent = 0, changes_base = 0;
};

std::uint32_t now_ms() {
    return monotonic_ms();
}

sockaddr_in address(const char* ip, std::uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    inet_pton(AF_INET, ip, &a.sin_addr);
    return a;
}

int bound_socket(int type, const char* ip, std::uint16_t port) {
    const int fd = socket(AF_INET, type | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    // Only a listening TCP socket may reuse an address (after a restart);
    // two simulators must never share a UDP port.
    const int one = 1;
    if (type == SOCK_STREAM) setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    const sockaddr_in a = address(ip, port);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

std::uint16_t local_port(int fd) {
    sockaddr_in a{};
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    return ntohs(a.sin_port);
}

// A connection that stopped reading is dropped; the pseudo-terminal cannot
// be, so what it did not take is lost, as on a real line.
void send_failed(Client& c) {
    if (c.kind == CLIENT_TCP)
        c.dead = true;
    else
        client_drop_output(c);
}

void send_to_client(Server& s, Client& c, const std::uint8_t* frame, int n) {
    std::uint8_t copy[FRAME_MAX];
    std::memcpy(copy, frame, static_cast<std::size_t>(n));
    if (s.o->corrupt_every > 0 && ++s.sent % s.o->corrupt_every == 0) copy[n - 1] ^= 0x5A;
    if (c.kind == CLIENT_UDP) {
        sendto(s.udp, copy, static_cast<std::size_t>(n), MSG_DONTWAIT,
               reinterpret_cast<sockaddr*>(&c.peer), sizeof c.peer);
    } else if (!c.dead && !client_write(c, copy, n)) {
        send_failed(c);
    }
}

void reply(void* user, const std::uint8_t* frame, int n) {
    Server& s = *static_cast<Server*>(user);
    if (s.current) send_to_client(s, *s.current, frame, n);
}

void others(void* user, const std::uint8_t* frame, int n) {
    Server& s = *static_cast<Server*>(user);
    for (auto& c : s.clients)
        if (c.get() != s.current && c->surface && !c->dead) send_to_client(s, *c, frame, n);
}

void later(void* user, const std::uint8_t* frame, int n, int ms) {
    Server& s = *static_cast<Server*>(user);
    if (s.current)
        sim_late_add(s.late, now_ms() + static_cast<std::uint32_t>(ms), s.current->number, frame,
                     n);
}

// The held-back answers that are due, to surfaces that are still there.
void send_late(Server& s) {
    SimLateAnswer a;
    while (sim_late_take(s.late, now_ms(), a))
        for (auto& c : s.clients)
            if (a.to != 0 && c->number == a.to && !c->dead)
                send_to_client(s, *c, a.frame, a.length);
}

void everyone(void* user, const std::uint8_t* frame, int n) {
    Server& s = *static_cast<Server*>(user);
    for (auto& c : s.clients)
        if (c->surface && !c->dead) send_to_client(s, *c, frame, n);
}

// The received frame in hex, the values of secret text keys hidden.
void log_frame(const std::uint8_t* f, int n) {
    DumpMask mask;
    std::fprintf(stderr, "rx");
    for (int i = 0; i < n; ++i) {
        if (dump_mask_hides(mask, f[i]))
            std::fprintf(stderr, " **");
        else
            std::fprintf(stderr, " %02X", f[i]);
    }
    std::fprintf(stderr, "\n");
}

void handle_bytes(Server& s, Client& c, const std::uint8_t* bytes, int n) {
    c.last_seen = now_ms();
    std::uint8_t frame[FRAME_MAX];
    const SimOut out{&s, reply, others, &c.view, later};
    while (n > 0) {
        const int take = std::min(n, frame_ring_free(c.ring));
        frame_ring_write(c.ring, bytes, take);
        bytes += take;
        n -= take;
        for (bool resync : {false, true}) {
            int len;
            while ((len = extract_frame(c.ring, frame, sizeof frame, resync)) != 0) {
                if (len < 0) continue;
                if (s.o->log) log_frame(frame, len);
                if (s.drop_every > 0 && ++s.received % s.drop_every == 0) continue;
                client_note_frame(c, frame[2]);
                if (s.o->delay_ms > 0) usleep(static_cast<useconds_t>(s.o->delay_ms) * 1000);
                s.current = &c;
                sim_handle_frame(*s.mixer, frame, len, now_ms(), out);
                s.current = nullptr;
            }
        }
    }
}

Client& add_client(Server& s, ClientKind kind, int fd) {
    auto c = std::make_unique<Client>();
    c->kind = kind;
    c->fd = fd;
    c->surface = kind != CLIENT_UDP;
    c->last_seen = now_ms();
    frame_ring_reset(c->ring);
    c->number = ++s.connections_made;
    sim_view_init(c->view, c->number);
    s.clients.push_back(std::move(c));
    return *s.clients.back();
}

// The record of a UDP peer, made on its first datagram while there is room.
Client* udp_peer(Server& s, const sockaddr_in& from) {
    std::size_t peers = 0;
    for (auto& k : s.clients) {
        if (k->kind != CLIENT_UDP) continue;
        if (k->peer.sin_addr.s_addr == from.sin_addr.s_addr && k->peer.sin_port == from.sin_port)
            return k.get();
        ++peers;
    }
    if (peers >= UDP_PEERS_MAX) return nullptr;
    Client& c = add_client(s, CLIENT_UDP, -1);
    c.peer = from;
    return &c;
}

void receive_udp(Server& s, int fd) {
    for (int k = 0; k < UDP_DATAGRAMS_PER_PASS; ++k) {
        std::uint8_t buf[1024];
        sockaddr_in from{};
        socklen_t len = sizeof from;
        const ssize_t n =
            recvfrom(fd, buf, sizeof buf, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &len);
        if (n <= 0) return;
        Client passing; // answered, not remembered
        Client* c = udp_peer(s, from);
        if (!c) {
            c = &passing;
            c->peer = from;
        }
        // Each datagram holds whole frames; leftovers never join the next one.
        frame_ring_reset(c->ring);
        handle_bytes(s, *c, buf, static_cast<int>(n));
    }
}

void accept_client(Server& s) {
    const int c = accept4(s.tcp_listen, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (c >= 0) {
        const int one = 1;
        setsockopt(c, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        add_client(s, CLIENT_TCP, c);
        return;
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR || errno == ECONNABORTED) return;
    // Out of descriptors or memory: the connection stays pending.
    const std::uint32_t now = now_ms();
    if (!s.accept_warned || now - s.accept_warned_at >= ACCEPT_WARN_EVERY_MS) {
        std::fprintf(stderr, "vorne32-sim: cannot accept a connection (%s); retrying every %u ms\n",
                     std::strerror(errno), ACCEPT_BACKOFF_MS);
        s.accept_warned = true;
        s.accept_warned_at = now;
    }
    s.accept_again_at = now + ACCEPT_BACKOFF_MS;
}

void receive_stream(Server& s, Client& c) {
    std::uint8_t buf[4096];
    const ssize_t n = read(c.fd, buf, sizeof buf);
    if (n > 0) {
        handle_bytes(s, c, buf, static_cast<int>(n));
        return;
    }
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
    if (c.kind == CLIENT_TCP)
        c.dead = true;
    else
        c.idle_until = now_ms() + PTY_HANGUP_PAUSE_MS; // waits for a surface to open it
}

int open_pty() {
    const int fd = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 || grantpt(fd) != 0 || unlockpt(fd) != 0) return -1;
    termios t;
    tcgetattr(fd, &t);
    cfmakeraw(&t);
    tcsetattr(fd, TCSANOW, &t);
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    return fd;
}

// Type-37 traffic at a steady rate: a flood asked for on standard input,
// and the background changes other surfaces would make.
void pace_changes(Server& s, std::uint32_t now) {
    std::uint16_t ids[FRAME_PAIRS_MAX], values[FRAME_PAIRS_MAX];
    if (s.flood_left > 0) {
        const long due = static_cast<long>(static_cast<std::uint64_t>(now - s.flood_start) *
                                           static_cast<std::uint64_t>(s.flood_rate) / 1000) -
                         (s.flood_sent - s.flood_base);
        long n = std::min(std::min(due, s.flood_left), 40L * FRAME_PAIRS_MAX);
        // Whole frames of 60 pairs, except for the rest at the end.
        if (n < s.flood_left) n -= n % FRAME_PAIRS_MAX;
        while (n > 0) {
            const int k = static_cast<int>(std::min<long>(n, FRAME_PAIRS_MAX));
            for (int i = 0; i < k; ++i) {
                const long seq = s.flood_sent + i;
                ids[i] = static_cast<std::uint16_t>(FLOOD_FIRST_ID + seq % FLOOD_ID_SPAN);
                values[i] = static_cast<std::uint16_t>(seq / FLOOD_ID_SPAN + 1);
                s.mixer->values[ids[i]] = values[i];
            }
            sim_send_changes(ids, values, k, everyone, &s);
            s.flood_sent += k;
            s.flood_left -= k;
            n -= k;
        }
    }
    if (s.o->changes_per_second > 0) {
        const long due =
            static_cast<long>(static_cast<std::uint64_t>(now - s.changes_start) *
                              static_cast<std::uint64_t>(s.o->changes_per_second) / 1000) -
            (s.changes_sent - s.changes_base);
        for (long i = 0; i < std::min<long>(due, FRAME_PAIRS_MAX); ++i) {
            // Input faders wander, as if someone else were mixing.
            const ParamId id =
                param_id(CH_INPUT, static_cast<unsigned>(std::rand() % 32), ALIAS_LEVEL);
            s.mixer->values[id] = static_cast<std::uint16_t>(std::rand() % 1000);
            ids[i] = id;
            values[i] = s.mixer->values[id];
        }
        if (due > 0) {
            const int k = static_cast<int>(std::min<long>(due, FRAME_PAIRS_MAX));
            sim_send_changes(ids, values, k, everyone, &s);
            s.changes_sent += due;
        }
    }
}

// The flood and the background changes go on from now, without making up
// for a pause.
void restart_pacing(Server& s, std::uint32_t now) {
    s.flood_start = s.changes_start = now;
    s.flood_base = s.flood_sent;
    s.changes_base = s.changes_sent;
}

void pause_for(Server& s, int seconds) {
    const std::uint32_t now = now_ms();
    if (seconds > 0) {
        s.paused = true;
        s.paused_until = now + static_cast<std::uint32_t>(seconds) * 1000;
        return;
    }
    if (!s.paused) return;
    s.paused = false;
    restart_pacing(s, now);
    for (auto& c : s.clients) // the silence was ours, not theirs
        c->last_seen = now;
}

void print_status(const Server& s) {
    int kinds[3] = {}, surfaces = 0;
    for (const auto& c : s.clients) {
        if (c->dead) continue;
        ++kinds[c->kind];
        if (c->surface) ++surfaces;
    }
    const std::int32_t left =
        s.paused ? std::max<std::int32_t>(0, static_cast<std::int32_t>(s.paused_until - now_ms()))
                 : 0;
    std::printf("status tcp=%d udp=%d serial=%d surfaces=%d paused=%d writes=%ld requests=%ld "
                "changed=%d\n",
                kinds[CLIENT_TCP], kinds[CLIENT_UDP], kinds[CLIENT_SERIAL], surfaces,
                (left + 999) / 1000, s.mixer->writes, s.mixer->requests,
                sim_changed_count(*s.mixer));
}

// The surface that owns the panel: the local device is the most recent
// connection that is a surface.
Client* panel_owner(Server& s) {
    for (auto c = s.clients.rbegin(); c != s.clients.rend(); ++c)
        if ((*c)->surface && !(*c)->dead) return c->get();
    return nullptr;
}

// A panel command: the pair it makes goes to the surface owning the panel,
// as a type-96 frame; 'show' prints what the panel holds.
void panel_command(Server& s, const SimCommand& c) {
    if (c.panel == SIM_PANEL_SHOW) {
        sim_panel_show(s.mixer->panel, stdout);
        return;
    }
    Client* owner = s.paused ? nullptr : panel_owner(s);
    if (!owner) {
        std::printf("error: %s\n", s.paused ? "paused" : "no surface connected");
        return;
    }
    std::uint8_t frame[FRAME_MAX];
    send_to_client(s, *owner, frame, sim_panel_input(frame, c.control, c.value));
    if (c.panel == SIM_PANEL_KEY)
        std::printf("panel key %u\n", c.value);
    else if (c.panel == SIM_PANEL_FADER)
        std::printf("panel fader %u %u\n", c.control, c.value);
    else
        std::printf("panel enc %u %d\n", c.control, static_cast<std::int16_t>(c.value));
}

// Runs one command line and answers it on standard output. While paused,
// values and names are only stored: surfaces find them when they ask.
void run_command(Server& s, const SimCommand& c) {
    SimMixer& m = *s.mixer;
    const SimSendFn tell = s.paused ? nullptr : everyone;
    switch (c.kind) {
    case SIM_CMD_NONE:
        break;
    case SIM_CMD_ERROR:
        std::printf("%s\n", c.error);
        break;
    case SIM_CMD_QUIT:
        std::printf("quit\n");
        stop_requested = 1;
        break;
    case SIM_CMD_FLOOD:
        s.flood_left = c.count;
        s.flood_rate = c.rate;
        s.flood_start = now_ms();
        s.flood_sent = s.flood_base = 0;
        std::printf("flood %ld at %d/s\n", c.count, c.rate);
        break;
    case SIM_CMD_SET:
        sim_set_value(m, c.id, c.value, tell, &s);
        std::printf("set %u %u\n", c.id, c.value);
        break;
    case SIM_CMD_GET:
        std::printf("value %u %u\n", c.id, sim_value(m, nullptr, c.id, now_ms()));
        break;
    case SIM_CMD_NAME: {
        const int n = static_cast<int>(std::strlen(c.text));
        const char* stored = sim_set_channel_name(m, c.code, c.text, n, tell, &s);
        std::printf("name %d%s%s\n", c.code, *stored ? " " : "", stored);
        break;
    }
    case SIM_CMD_PAUSE:
        pause_for(s, c.seconds);
        std::printf("pause %d\n", c.seconds);
        break;
    case SIM_CMD_STATUS:
        print_status(s);
        break;
    case SIM_CMD_SCENE:
    case SIM_CMD_SCENE_FAULT:
        sim_scene_command(m, c);
        break;
    case SIM_CMD_MEDIA:
    case SIM_CMD_MEDIA_FAULT:
        sim_media_command(m, c, now_ms(), tell, &s);
        break;
    case SIM_CMD_PANEL:
        panel_command(s, c);
        break;
    case SIM_CMD_PANEL_FAULT:
        m.panel.drop_echo = c.level != 0;
        std::printf("panel-fault drop-echo %ld\n", c.level);
        break;
    case SIM_CMD_NO_ACK:
        m.write_faults.no_ack = c.first <= c.last;
        m.write_faults.no_ack_first = c.first;
        m.write_faults.no_ack_last = c.last;
        if (m.write_faults.no_ack)
            std::printf("no-ack %u-%u\n", c.first, c.last);
        else
            std::printf("no-ack off\n");
        break;
    case SIM_CMD_DROP_EVERY:
        s.drop_every = c.level;
        std::printf("drop-every %ld\n", c.level);
        break;
    case SIM_CMD_CLAMP:
        m.write_faults.clamp = c.level != 0;
        std::printf("clamp %ld\n", c.level);
        break;
    case SIM_CMD_RESET_FAULT:
    case SIM_CMD_FORCELOCK_IGNORE:
    case SIM_CMD_WLAN_ADD:
    case SIM_CMD_WLAN_CLEAR:
        sim_settings_command(m, c);
        break;
    }
}

// The whole lines standard input holds, each run as it comes.
void run_commands(Server& s, SimInput& in) {
    char line[SIM_INPUT_LINE];
    SimLine got;
    while ((got = sim_input_line(in, line, sizeof line)) != SIM_LINE_NONE) {
        if (got == SIM_LINE_TOO_LONG)
            std::printf("error: line longer than %d characters\n", SIM_INPUT_LINE - 1);
        else
            run_command(s, sim_command_parse(line));
    }
    std::fflush(stdout);
}

// --password-stdin: the first line of standard input, read before serving.
bool read_password(std::string& password, SimInput& in) {
    char line[SIM_INPUT_LINE];
    SimLine got;
    while ((got = sim_input_line(in, line, sizeof line)) == SIM_LINE_NONE) {
        if (!in.open) return false;
        sim_input_read(in, 0);
    }
    if (got == SIM_LINE_TOO_LONG) return false;
    password = line;
    return !password.empty();
}

void on_signal(int) {
    stop_requested = 1;
}

} // namespace

int sim_run(const SimOptions& given) {
    // The password given at start, wherever it came from, is the one a
    // factory reset brings back.
    SimOptions o = given;
    SimInput input;
    if (o.password_stdin && !read_password(o.password, input)) {
        std::fprintf(stderr, "vorne32-sim: no password on standard input\n");
        return 2;
    }
    Server s;
    s.o = &o;
    s.drop_every = o.drop_every;
    sim_mixer_init(*s.mixer, o);
    std::string media_error;
    if (!sim_media_init(s.mixer->media, o, media_error)) {
        std::fprintf(stderr, "vorne32-sim: --usb: %s\n", media_error.c_str());
        return 2;
    }
    std::signal(SIGINT, on_signal);
    std::signal(SIGTERM, on_signal);
    std::signal(SIGPIPE, SIG_IGN);

    if (o.tcp) {
        s.tcp_listen = bound_socket(SOCK_STREAM, "127.0.0.1", o.tcp_port);
        if (s.tcp_listen < 0 || listen(s.tcp_listen, 8) != 0) {
            std::fprintf(stderr, "vorne32-sim: cannot listen on 127.0.0.1:%u\n", o.tcp_port);
            return 2;
        }
        std::printf("tcp: 127.0.0.1:%u\n", local_port(s.tcp_listen));
    }
    if (o.udp) {
        s.udp = bound_socket(SOCK_DGRAM, "127.0.0.1", o.udp_port);
        if (s.udp < 0) {
            std::fprintf(stderr, "vorne32-sim: cannot bind 127.0.0.1:%u/udp\n", o.udp_port);
            return 2;
        }
        std::printf("udp: 127.0.0.1:%u\n", local_port(s.udp));
        if (o.discovery)
            s.udp_broadcast = bound_socket(SOCK_DGRAM, "127.0.0.255", local_port(s.udp));
    }
    if (o.serial) {
        s.pty = open_pty();
        if (s.pty < 0) {
            std::fprintf(stderr, "vorne32-sim: cannot open a pseudo-terminal\n");
            return 2;
        }
        add_client(s, CLIENT_SERIAL, s.pty);
        std::printf("serial: %s\n", ptsname(s.pty));
    }
    std::printf("ready\n");
    std::fflush(stdout);

    const std::uint32_t start = now_ms();
    restart_pacing(s, start);
    enum Role { ROLE_INPUT, ROLE_LISTEN, ROLE_UDP, ROLE_CLIENT };
    struct Watched {
        Role role;
        Client* client;
    };
    std::vector<pollfd> fds;
    std::vector<Watched> watched;
    while (!stop_requested) {
        const std::uint32_t now = now_ms();
        if (o.exit_after_s > 0 && now - start >= static_cast<std::uint32_t>(o.exit_after_s) * 1000)
            break;
        if (s.paused && static_cast<std::int32_t>(now - s.paused_until) >= 0) pause_for(s, 0);
        fds.clear();
        watched.clear();
        auto watch = [&](int fd, short events, Role role, Client* c = nullptr) {
            if (fd < 0) return;
            fds.push_back({fd, events, 0});
            watched.push_back({role, c});
        };
        // Without a terminal or pipe the simulator runs until a signal.
        if (input.open) watch(0, POLLIN, ROLE_INPUT);
        // Paused, only standard input is watched: what surfaces send waits
        // in the system's buffers.
        if (!s.paused) {
            if (static_cast<std::int32_t>(now - s.accept_again_at) >= 0)
                watch(s.tcp_listen, POLLIN, ROLE_LISTEN);
            watch(s.udp, POLLIN, ROLE_UDP);
            watch(s.udp_broadcast, POLLIN, ROLE_UDP);
            for (auto& c : s.clients)
                if (c->kind != CLIENT_UDP && static_cast<std::int32_t>(now - c->idle_until) >= 0)
                    watch(c->fd, client_has_output(*c) ? POLLIN | POLLOUT : POLLIN, ROLE_CLIENT,
                          c.get());
        }
        const bool busy = !s.paused && (s.flood_left > 0 || o.changes_per_second > 0);
        const int late = s.paused ? -1 : sim_late_wait(s.late, now);
        const int wait = late >= 0 ? std::min(late, busy ? 1 : 50) : busy ? 1 : 50;
        if (poll(fds.data(), fds.size(), wait) < 0 && errno != EINTR) break;
        for (std::size_t i = 0; i < fds.size(); ++i) {
            const short ev = fds[i].revents;
            // A pause from standard input holds back what came in with it.
            if (!ev || (s.paused && watched[i].role != ROLE_INPUT)) continue;
            Client* c = watched[i].client;
            switch (watched[i].role) {
            case ROLE_INPUT:
                sim_input_read(input, 0);
                run_commands(s, input);
                break;
            case ROLE_LISTEN:
                accept_client(s);
                break;
            case ROLE_UDP:
                receive_udp(s, fds[i].fd);
                break;
            case ROLE_CLIENT:
                if ((ev & POLLOUT) && !client_flush(*c)) send_failed(*c);
                if (ev & (POLLIN | POLLHUP | POLLERR)) receive_stream(s, *c);
                break;
            }
        }
        if (s.paused) continue;
        send_late(s);
        pace_changes(s, now_ms());
        sim_media_tick(*s.mixer, now_ms(), everyone, &s);
        sim_reset_tick(*s.mixer, now_ms(), everyone, &s);
        // Forget closed connections and UDP peers that went quiet; what a
        // closed one owned is free again.
        const std::uint32_t t = now_ms();
        for (auto& c : s.clients)
            if (c->dead) sim_media_forget(*s.mixer, c->view, everyone, &s);
        std::erase_if(s.clients, [&](const std::unique_ptr<Client>& c) {
            const bool gone =
                c->dead || (c->kind == CLIENT_UDP && t - c->last_seen > UDP_PEER_IDLE_MS);
            if (gone && c->kind == CLIENT_TCP) close(c->fd);
            return gone;
        });
    }
    for (auto& c : s.clients)
        if (c->kind == CLIENT_TCP) close(c->fd);
    for (int fd : {s.tcp_listen, s.udp, s.udp_broadcast, s.pty})
        if (fd >= 0) close(fd);
    return 0;
}
