// The control port's message handling over arbitrary decoded messages:
// addresses (most starting with one of the port's own prefixes), argument
// types and values, subscriptions and time going by. Every message gets at
// most one answer, every refusal exactly one error, and every answer is a
// well-formed message.
#include "core/osc/osc_server.h"

#include <cstdlib>
#include <cstring>

namespace {

// One World serves every input, so store, engine and server state carry over from one input to the
// next. The answers field counts the sends that are checked as answers.
struct World {
    ParamStore store;
    DeviceLink link;
    Engine engine;
    OscServer server;
    int answers;
    std::uint32_t now;
};

// Aborts unless a NUL lies within cap bytes, so every text field must end inside its buffer.
void check_text(const char* s, std::size_t cap) {
    if (std::memchr(s, 0, cap) == nullptr) std::abort();
}

// Built once on first use and never freed.
World& world() {
    static World* w = [] {
        auto* x = new World;
        param_store_init(x->store);
        x->link.mode = LINK_NONE;
        engine_init(x->engine, x->store, x->link);
        osc_server_init(x->server, x->store, x->engine);
        OscHooks& h = x->server.hooks;
        h.user = x;
        // Checks that each outgoing message is well formed: address and texts terminated, argc
        // within 0 to OSC_ARG_MAX. Sends to the 18-character "/vorne32/param/id/" prefix are left
        // out of the answer count.
        h.send = [](void* u, const OscMessage& m) {
            check_text(m.address, sizeof m.address);
            if (m.argc < 0 || m.argc > OSC_ARG_MAX) std::abort();
            for (int k = 0; k < m.argc; ++k)
                if (m.args[k].type == OSC_TEXT) check_text(m.args[k].s, sizeof m.args[k].s);
            if (std::strncmp(m.address, "/vorne32/param/id/", 18) != 0)
                ++static_cast<World*>(u)->answers;
        };
        // Accepts only page names that start with 'x'; any other name returns a refusal text.
        h.show_page = [](void*, const char* name, std::int32_t, bool) -> const char* {
            return name[0] == 'x' ? nullptr : "unknown page";
        };
        h.page_on_screen = [](void*) { return "brief_channel"; };
        x->now = 1000;
        return x;
    }();
    return *w;
}

// One byte modulo 12 picks the prefix; the last entry is empty, so the whole address then comes
// from the input.
constexpr const char* PREFIXES[] = {
    "/vorne32/param/id/", "/vorne32/position/", "/vorne32/ch/in/",  "/vorne32/ch/fx/",
    "/vorne32/ch/bus/",   "/vorne32/ch/main/",  "/vorne32/ch/dca/", "/vorne32/page",
    "/vorne32/subscribe", "/vorne32/status",    "/vorne32/",        "",
};

struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    // Once the input runs out, reads yield 0 without moving, so the reader never overruns.
    std::uint8_t byte() { return size ? (--size, *data++) : 0; }
    // Big-endian: bytes 01 02 03 04 give 0x01020304.
    std::int32_t word() {
        std::uint32_t v = 0;
        for (int k = 0; k < 4; ++k)
            v = v << 8 | byte();
        return static_cast<std::int32_t>(v);
    }
    // Text up to a NUL or the end, cut to cap - 1 bytes.
    void text(char* out, std::size_t cap) {
        std::size_t n = 0;
        while (size && *data && n + 1 < cap)
            out[n++] = static_cast<char>(byte());
        byte(); // the NUL
        out[n] = 0;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World& w = world();
    Reader r{data, size};
    while (r.size) {
        const std::uint8_t head = r.byte();
        OscMessage m;
        m.peer = {0x7F000001, static_cast<std::uint16_t>(40000 + (head & 15))};
        // Only when bits 4 and 5 are both set do bits 6 and 7 (modulo 3) choose the decode result,
        // e.g. head 0x70 gives 1. Otherwise the message counts as decoded. The low four bits
        // choose one of 16 loopback ports.
        m.decode = static_cast<OscDecode>((head >> 4) % 4 == 3 ? (head >> 6) % 3 : OSC_DECODED);
        const char* prefix = PREFIXES[r.byte() % std::size(PREFIXES)];
        const std::size_t n = std::strlen(prefix);
        std::memcpy(m.address, prefix, n);
        r.text(m.address + n, sizeof m.address - n);
        m.argc = r.byte() % (OSC_ARG_MAX + 1);
        for (int k = 0; k < m.argc; ++k) {
            OscArg& a = m.args[k];
            const std::uint8_t t = r.byte();
            a.type = "ifsh"[t % 4];
            const std::int32_t v = r.word();
            a.i = v;
            std::memcpy(&a.f, &v, sizeof a.f); // every float, NaN and infinities too
            if (a.type == OSC_TEXT) r.text(a.s, sizeof a.s);
        }
        // Counts taken before handling: more than one new answer aborts, and so does a refusal
        // that did not bring exactly one answer.
        const int answers = w.answers;
        const std::uint32_t refused = w.server.refused;
        osc_handle(w.server, m, w.now);
        if (w.answers - answers > 1) std::abort();
        if (w.server.refused != refused && w.answers - answers != 1) std::abort();
        // Time moves on by 0 to 255 per message before pending changes are sent and the engine
        // runs.
        w.now += r.byte();
        osc_send_changes(w.server, w.now);
        backend_tick(w.engine);
    }
    return 0;
}
