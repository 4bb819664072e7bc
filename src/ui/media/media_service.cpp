/*
 * Keeps the single media engine in static storage and connects it to one protocol engine. Wiring
 * initialises the engine with a sink that sends through the protocol engine, then sets that
 * engine's media_frame and media_tick hooks, which pass each frame and tick on with the protocol
 * engine's clock. media_now reads that clock through the stored pointer, so it and everything that
 * calls it need media_service_wire to have run first.
 */
#include "ui/media/media_service.h"

#include "core/media/media_commands.h"
#include "core/protocol/engine.h"

#include <cstdio>

namespace {

MediaEngine the_engine;
Engine* the_link = nullptr; // the protocol engine the media engine was wired to

} // namespace

MediaEngine& media_engine() {
    return the_engine;
}

std::uint32_t media_now() {
    return engine_now(*the_link);
}

void media_service_set_log_level(int level) {
    the_engine.log_level = level;
}

void media_service_wire(Engine& engine) {
    the_link = &engine;
    const MediaSink sink{media_send_to_engine, &engine};
    // Callbacks registered before wiring are passed back in here.
    media_init(the_engine, sink, the_engine.cb, MEDIA_LOG_WARNING, stdout, engine_now(engine));
    EngineHooks& h = engine.hooks;
    h.media_frame = [](void*, const std::uint8_t* frame, int n) {
        media_on_frame(the_engine, frame, n, media_now());
    };
    h.media_tick = [](void*) { media_tick(the_engine, media_now()); };
}

void media_service_set_callbacks(const MediaCallbacks& cb) {
    the_engine.cb = cb;
}

void media_play_pause_key() {
    MediaEngine& m = the_engine;
    const std::uint32_t now = media_now();
    if (media_source(m) == MEDIA_SOURCE_BLUETOOTH)
        media_bt_play_pause(m, now);
    else if (media_source(m) == MEDIA_SOURCE_UDISK && media_play_state(m) == MEDIA_PLAYING)
        media_pause(m, now);
    else if (media_source(m) == MEDIA_SOURCE_UDISK)
        media_play(m, now);
}
