// The text command reader over arbitrary text and buffer sizes, and the
// reply handlers behind it.
#include "core/protocol/engine.h"
#include "core/protocol/text_command.h"

#include <cstdlib>
#include <cstring>

namespace {

// The store, link and engine that the reply frames are fed into. They are built once and kept
// across inputs, so state left by one input carries into the next.
struct World {
    ParamStore store;
    DeviceLink link;
    Engine engine;
};

// The store is initialised before engine_init receives it, and the link mode is set to LINK_NONE.
// The World is held through a static pointer for the rest of the process.
World& world() {
    static World* w = [] {
        auto* x = new World;
        param_store_init(x->store);
        x->link.mode = LINK_NONE;
        engine_init(x->engine, x->store, x->link);
        return x;
    }();
    return *w;
}

// Aborts unless the field fits in cap along with its terminator and has no leading or trailing
// space.
void check_field(const char* s, int cap) {
    const std::size_t n = std::strlen(s);
    if (n >= static_cast<std::size_t>(cap)) std::abort();
    if (n > 0 && (s[0] == ' ' || s[n - 1] == ' ')) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // The first two bytes choose capacities of 1..80, which fit the 80-byte buffers; for example,
    // byte 200 gives 1 + 200 % 80 = 41.
    const int key_cap = 1 + data[0] % 80;
    const int value_cap = 1 + data[1] % 80;
    const char* text = reinterpret_cast<const char*>(data + 2);
    const int n = static_cast<int>(size - 2);

    TextCommandReader r = text_reader(text, n);
    char key[80], value[80];
    while (text_next_pair(r, key, key_cap, value, value_cap)) {
        check_field(key, key_cap);
        check_field(value, value_cap);
        if (key[0] == 0 || std::strchr(key, '=') || std::strchr(value, '\n')) std::abort();
    }
    text_find_value(r, "CMD", value, value_cap);
    check_field(value, value_cap);

    // The same text as a query reply and a set reply from the device.
    World& w = world();
    // The payload is cut to FRAME_PAYLOAD_MAX. The ring is reset before each frame so that each
    // message type is fed on its own.
    const int len = std::min(n, FRAME_PAYLOAD_MAX);
    std::uint8_t frame[FRAME_MAX];
    for (std::uint8_t type : {MSG_TEXT_QUERY, MSG_TEXT_SET, MSG_WLAN_LIST}) {
        const int f = frame_build(frame, sizeof frame, type, data + 2, len);
        frame_ring_reset(w.engine.ring);
        engine_feed(w.engine, frame, f);
    }
    return 0;
}
