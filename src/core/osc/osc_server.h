// The control port's message handling, on the main thread: every message the
// receiving thread queued is handled in the main loop's pass, and every
// refusal is answered to its sender with /vorne32/error, a short reason and
// the address it refused. Text commands (and so every password and key)
// have no address here.
//
//   osc_server_init(server, store, engine)   once; set hooks afterwards
//   osc_take_messages(server, now)           in every pass of the main loop,
//                                            before the protocol step (so
//                                            that writes leave in it)
//   osc_send_changes(server, now)            after the protocol step (so
//                                            that the device's changes are
//                                            passed on in the same pass)
//
// The host owns the socket: it fills server.queue from its receiving thread
// and sends what hooks.send is given.
#pragma once

#include "core/osc/osc_address.h"
#include "core/osc/osc_queue.h"
#include "core/osc/osc_subscribers.h"
#include "core/protocol/engine.h"

#include <cstdint>

inline constexpr char OSC_ERROR_ADDRESS[] = "/vorne32/error";

struct OscHooks {
    void* user = nullptr;
    // A reply or notification for m.peer.
    void (*send)(void* user, const OscMessage& m) = nullptr;
    // Shows a page by its name as the navigation would, with arg when
    // has_arg; null when it did, else why it did not.
    const char* (*show_page)(void* user, const char* name, std::int32_t arg,
                             bool has_arg) = nullptr;
    // The name of the page on screen, the innermost one.
    const char* (*page_on_screen)(void* user) = nullptr;
    // Copies every setting of source onto each target (indices of one
    // family) for peer, who hears the outcome once the mixer acknowledged the
    // values or gave up; null when the copy started, else why not.
    const char* (*copy)(void* user, ChannelType type, unsigned source, const unsigned* targets,
                        int count, const OscPeer& peer) = nullptr;
    // Calls, saves, renames, exports, imports or compares scene, or undoes
    // the last call (scene 0), for peer, who hears the outcome when it is
    // known; text is the new name or the file's path. Null when it started,
    // else why not.
    const char* (*scene)(void* user, OscSceneAction action, int scene, const char* text,
                         const OscPeer& peer) = nullptr;
    // The identifier of the file at path on the player's lists (see
    // playlist_find_path); null when found, else why not.
    const char* (*media_file)(void* user, const char* path, std::uint32_t* id) = nullptr;
    // The name the player's lists give the file with identifier id, or "";
    // for the status while the module has not named the file it plays.
    const char* (*media_name)(void* user, std::uint32_t id) = nullptr;
};

struct MediaEngine;

struct OscServer {
    ParamStore* store;
    Engine* engine;
    MediaEngine* media; // null: no media module to drive
    OscHooks hooks;
    OscQueue queue;
    OscSubscribers subscribers;
    char device_name[NAME_SIZE];
    std::uint32_t handled; // messages taken from the queue
    std::uint32_t refused; // of those, answered with an error
    OscMessage out;        // the reply being built
};

void osc_server_init(OscServer& server, ParamStore& store, Engine& engine);
// The media module the /vorne32/media addresses drive (osc_media.h).
void osc_set_media(OscServer& server, MediaEngine& media);
// The device's name as it reported it (for the status reply).
void osc_set_device_name(OscServer& server, const char* name);

// Answers m's sender with /vorne32/error, why and m's address.
void osc_refuse(OscServer& server, const OscMessage& m, const char* why);

// One message, as if it had just been taken from the queue.
void osc_handle(OscServer& server, const OscMessage& m, std::uint32_t now);
// Handles the messages waiting at the start of the pass, at most the
// queue's size.
void osc_take_messages(OscServer& server, std::uint32_t now);
// Sends the subscribers what changed. Returns the milliseconds until a
// held-back change falls due, or -1 when none waits.
int osc_send_changes(OscServer& server, std::uint32_t now);
