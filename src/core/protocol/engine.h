// The protocol engine: turns the device link's bytes into frames and
// dispatches them, paces and repeats what goes out, keeps the scene and
// channel name tables and the device status bytes, and supervises the link.
//
// How the host drives it (main thread only):
//   engine_init(e, store, link)  once, after param_store_init; set the link's
//                                mode, path, rate and wake callback first
//   e.hooks, e.settings          the pages' hooks and the start settings
//   engine_open_link(e)          opens the link in its mode
//   backend_tick(e)              at least every 20 ms, and at once after the
//                                link's wake callback or hooks.wake_main_loop
//                                has run
//   link_supervisor_tick(e)      every 1000 ms
// The link's wake callback runs on a reader thread: it must only post a
// coalesced call of backend_tick to the main thread.
#pragma once

#include "core/link/device_link.h"
#include "core/params/param_names.h"
#include "core/params/param_store.h"
#include "core/params/send_queue.h"
#include "core/protocol/frame.h"
#include "core/protocol/frame_ring.h"

#include <cstdint>

inline constexpr int SCENE_COUNT = 16;
inline constexpr int CHANNEL_NAME_COUNT = 64;
inline constexpr int NAME_SIZE = 32; // at most 31 characters and a NUL
inline constexpr int ANALYSER_LEVELS = 31;
inline constexpr std::uint32_t ONLINE_TIMEOUT_MS = 5100;
inline constexpr std::uint32_t RESYNC_DELAY_MS = 1000;
inline constexpr std::uint32_t SENDER_PERIOD_MS = 20;
inline constexpr int REOPEN_TICKS = 10;
inline constexpr std::uint16_t DEVICE_CODE = 0xE001;
inline constexpr std::uint8_t DEVICE_TYPE = 0x27;
inline constexpr const char* PRODUCT_NAME = "VORNE32";
inline constexpr int TEXT_SET_MAX = 249;

// Device status bytes.
enum StatusByte {
    STATUS_SCENE_CALLED = 31, // a scene call succeeded
    STATUS_SCENE_SAVED = 32,  // a scene save succeeded
    STATUS_READ_DONE = 33,    // the full read is complete (identifier 5862 arrived)
    STATUS_TRANSFER_SESSION = 34,
    STATUS_TRANSFER_INDEX = 35,
    STATUS_COUNT = 36,
};

// Toast colours (RGB565).
inline constexpr std::uint16_t TOAST_GREEN = 0x07E0;
inline constexpr std::uint16_t TOAST_RED = 0xF800;

inline constexpr const char* IDENTITY_NOTICE =
    "Your device is experiencing connection issues.\nThis may be due to outdated browser "
    "cache.\nYou can clear your browser cache and try reconnecting to resolve this problem.";

// Where the engine reaches out to the pages and the host. Every hook is
// optional: a page that does not exist yet simply leaves its hook empty.
struct EngineHooks {
    void* user = nullptr;
    // Names: a scene name arrived (current page's on_text), a channel name
    // arrived (current page's on_name and the strip pages).
    void (*on_text)(void* user, int scene, const char* name) = nullptr;
    void (*on_name)(void* user, int index, const char* name) = nullptr;
    // Scene page: a call or a save succeeded; the device changed scenes.
    void (*scene_called)(void* user, int scene) = nullptr;
    void (*scene_saved)(void* user) = nullptr;
    void (*scene_changed)(void* user) = nullptr;
    void (*set_scene_key_lock)(void* user, bool on) = nullptr;
    // The surface lock state reported by the device (identifier 5213).
    void (*surface_lock)(void* user, bool locked) = nullptr;
    // Link supervision edges: show the online or offline icon, tell the frame.
    void (*online_changed)(void* user, bool online) = nullptr;
    // A full read finished: refresh the panel indicators and positions.
    void (*read_finished)(void* user) = nullptr;
    // All queued values went out: the copy page's busy mark ends.
    void (*values_sent)(void* user) = nullptr;
    // System page.
    void (*show_device_name)(void* user, const char* name) = nullptr;
    void (*show_firmware_version)(void* user, const char* version) = nullptr;
    // Network page: a key of a query reply, the saved notice, one Wi-Fi name.
    void (*network_key)(void* user, const char* key, const char* value) = nullptr;
    // A settings set answered: saved, or refused with a RESULT other than OK.
    void (*network_saved)(void* user, bool saved) = nullptr;
    void (*wlan_network)(void* user, const char* name) = nullptr;
    // A timed toast; the dialogs a command result closes.
    void (*toast)(void* user, const char* text, std::uint16_t colour, int ms,
                  bool block_touch) = nullptr;
    void (*password_dialog_close)(void* user) = nullptr;
    void (*reset_dialog_close)(void* user) = nullptr;
    // A foreign device answered the handshake: show IDENTITY_NOTICE for good.
    void (*identity_failed)(void* user) = nullptr;
    // The physical panel: input (type 96) and acknowledgements (type 99)
    // as big-endian pairs, a reported level to drive, its paced sender and
    // its queue being dropped.
    void (*panel_input)(void* user, const std::uint8_t* pairs, int n_pairs) = nullptr;
    void (*panel_ack)(void* user, const std::uint8_t* pairs, int n_pairs) = nullptr;
    void (*panel_queue_position)(void* user, ParamId id) = nullptr;
    void (*panel_send)(void* user) = nullptr;
    void (*panel_cancel)(void* user) = nullptr;
    // Scene transfer replies (types 90 to 94, 106, 107) and media frames
    // (type 113), whole; the media engine's tick.
    void (*scene_transfer)(void* user, const std::uint8_t* frame, int n) = nullptr;
    void (*media_frame)(void* user, const std::uint8_t* frame, int n) = nullptr;
    void (*media_tick)(void* user) = nullptr;
    // Releases the main loop's semaphore (a bulk reply asks for the next
    // request batch at once).
    void (*wake_main_loop)(void* user) = nullptr;
};

struct EngineSettings {
    bool heartbeat_enabled = true;
    bool disable_online_lock = false;
    bool disable_resync = false;        // re-request everything on the first up-edge only
    bool print_friendly_writes = false; // readable dump of every sent value
    bool reconnect_enabled = true;      // the 10-second reopen of a down TCP link
};

struct SceneOp {
    int pending; // scene number, 0 = none
    int left;    // transmissions left
    int countdown;
};

struct Engine {
    ParamStore* store;
    DeviceLink* link;
    const ParamNames* names; // for the readable dump; may be null
    EngineHooks hooks;
    EngineSettings settings;

    FrameRing ring;
    std::uint8_t frame[FRAME_MAX]; // the frame being dispatched
    std::uint8_t out[FRAME_MAX];   // the frame being sent, apart so a handler may send

    char scene_names[SCENE_COUNT + 1][NAME_SIZE]; // 1 to 16
    char channel_names[CHANNEL_NAME_COUNT][NAME_SIZE];
    std::uint8_t status[STATUS_COUNT];
    SendQueue<SCENE_COUNT + 1> scene_name_requests; // items 1 to 16
    SendQueue<SCENE_COUNT + 1> scene_name_writes;
    SendQueue<CHANNEL_NAME_COUNT> channel_name_requests;
    SendQueue<CHANNEL_NAME_COUNT> channel_name_writes;
    SceneOp call;
    SceneOp save;

    std::uint32_t last_paced;
    std::uint32_t last_values_walk; // when the value sender last walked its queue
    bool requests_were_pending;
    bool values_were_pending;
    bool read_finished_mark;
    bool surface_locked;
    bool device_list_open;
    bool identity_failed;

    // Supervision.
    bool link_online;
    std::uint32_t last_type6;
    bool previous_online;
    bool resync_done;
    bool resync_scheduled;
    std::uint32_t resync_at;
    int reopen_countdown;
};

// Empty tables, default scene names, and the store's engine hooks (names,
// cancel, analyser) pointed at this engine; the store's page hooks are the
// host's and stay as they are. The store and link outlive the engine.
void engine_init(Engine& e, ParamStore& store, DeviceLink& link);
bool engine_open_link(Engine& e);
std::uint32_t engine_now(const Engine& e);

// One pass of the protocol engine: poll the link, dispatch every frame,
// run the senders.
void backend_tick(Engine& e);
// Milliseconds until the paced senders are due again (0 to 20). A host that
// runs its next pass no later than this sends a queued value within one
// period instead of a period plus whatever its own timer drifted.
int engine_ms_until_paced(const Engine& e);
// The 1000 ms link supervision.
void link_supervisor_tick(Engine& e);
// The deferred full re-request after an up-edge.
void resync_after_connect(Engine& e);
// The device list opened (the link counts as down, every queue is dropped)
// or closed.
void engine_set_device_list_open(Engine& e, bool open);

// Frames that go out at once.
void frame_send(Engine& e, std::uint8_t type, const std::uint8_t* payload, int length);
void send_pair_now(Engine& e, ParamId id, std::uint16_t value);
// A value of this surface that must not wait for the paced sender (an effect
// choice): its queued write goes out now and counts as its first
// transmission, so the sender repeats it until acknowledged as any other.
// Nothing happens when the value is not waiting to be sent.
void send_value_now(Engine& e, ParamId id);
void request_analyser(Engine& e);
void send_handshake(Engine& e);

// Scene call and save, paced by backend_tick. scene_save refuses (false)
// while a save is pending.
void scene_call(Engine& e, int scene);
bool scene_save(Engine& e, int scene);
int pending_scene_call(const Engine& e);
int pending_scene_save(const Engine& e);

// Name tables.
const char* scene_name(const Engine& e, int scene);
void set_scene_name(Engine& e, int scene, const char* text);
const char* custom_channel_name(const Engine& e, int index);
void set_custom_channel_name(Engine& e, int index, const char* text);
void request_scene_names(Engine& e);
void request_channel_names(Engine& e);
void engine_cancel_name_queues(Engine& e);

// The text command channel.
void send_text_query(Engine& e, const char* text);
// Dropped silently when longer than 249 bytes.
void send_text_set(Engine& e, const char* text);
void request_wlan_scan(Engine& e);

// Dispatches one whole, checked frame of n bytes held in e.frame.
void engine_dispatch(Engine& e, int n);
// Extracts and dispatches every frame the ring holds: first discarding
// garbage as it is met, then looking past damaged candidates.
void engine_take_frames(Engine& e);
// Received bytes from elsewhere than the link (at most the ring's free
// room), then every frame they complete. False when they do not fit.
bool engine_feed(Engine& e, const std::uint8_t* bytes, int n);
