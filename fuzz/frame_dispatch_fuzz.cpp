// Frame extraction and dispatch over arbitrary received bytes: the bytes
// arrive in chunks of input-chosen sizes, with engine passes and link
// supervision between them, on a link that sends nowhere.
#include "core/protocol/engine.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

struct World {
    ParamStore pristine;
    ParamStore store;
    DeviceLink link;
    Engine engine;
    std::uint32_t now = 0;
};

World& world() {
    static World* w = [] {
        auto* x = new World;
        param_store_init(x->pristine);
        x->link.clock = {[](void* u) { return *static_cast<std::uint32_t*>(u); }, &x->now};
        return x;
    }();
    return *w;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    World& w = world();
    std::memcpy(&w.store, &w.pristine, sizeof w.store);
    // The serial link (unopened, so sends go nowhere) also answers probes.
    w.link.mode = (data[0] & 1) ? LINK_SERIAL : LINK_NONE;
    engine_init(w.engine, w.store, w.link);
    if (data[0] & 2) param_request_all_with_names(w.store);
    if (data[0] & 4) scene_call(w.engine, 1 + data[0] % 16);
    ++data;
    --size;
    while (size > 0) {
        // Each chunk: a header byte, then its bytes. Header bit 7 set: the
        // bytes (type first) go out as one valid frame, so the dispatcher
        // sees well-formed frames of every type and length; clear: raw bytes.
        const std::uint8_t header = data[0];
        const std::size_t chunk = std::min<std::size_t>((header & 0x7F) * 2u, size - 1);
        const std::uint8_t* bytes = data + 1;
        int n = static_cast<int>(chunk);
        std::uint8_t frame[FRAME_MAX];
        if ((header & 0x80) && chunk >= 1) {
            n = frame_build(frame, sizeof frame, bytes[0], bytes + 1,
                            static_cast<int>(std::min<std::size_t>(chunk - 1, FRAME_PAYLOAD_MAX)));
            bytes = frame;
        }
        n = std::min(n, frame_ring_free(w.engine.ring));
        engine_feed(w.engine, bytes, n);
        if (frame_ring_count(w.engine.ring) > FRAME_RING_SIZE) std::abort();
        data += 1 + chunk;
        size -= 1 + chunk;
        w.now += 7;
        backend_tick(w.engine);
        if (w.now % 1000 < 7) link_supervisor_tick(w.engine);
    }
    return 0;
}
