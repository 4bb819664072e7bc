// The mixer's media module as the surface sees it: status, play time and the
// item-record stream arrive as fixed 17-byte frames (type 113); commands go
// out as short frames (type 114). The engine keeps the module's state, tells
// the player page through one table of callbacks, and walks the USB disk's
// folder tree item by item (media_scan.h).
//
// How the host drives it (main thread only):
//   media_init(m, sink, callbacks, level, log)  once at start-up
//   media_on_frame(m, frame, n, now)            every type-113 frame, whole
//   media_tick(m, now)                          every pass of the backend
// Every function that needs the time takes it; the engine reads no clock.
#pragma once

#include "core/media/media_record.h"
#include "core/protocol/frame_ring.h"

#include <cstdint>
#include <cstdio>

inline constexpr int MEDIA_QUEUE_SIZE = 512; // item-record bytes waiting to be decoded
inline constexpr std::uint32_t MEDIA_SILENCE_MS = 4000;
inline constexpr std::uint32_t MEDIA_MUTE_MS = 2000;
inline constexpr std::uint32_t SCAN_RETRY_MS = 2000;
inline constexpr int SCAN_RETRIES_MAX = 10;
inline constexpr std::uint32_t SCAN_EMPTY_WAIT_MS = 100;
inline constexpr int SCAN_DEPTH_MAX = 32;     // folders below ROOT; deeper ones are skipped
inline constexpr int SCAN_FOLDERS_MAX = 4096; // folders one scan may meet, ROOT included
inline constexpr int SCAN_ITEMS_MAX = 65536 + SCAN_FOLDERS_MAX; // files and folders taken
inline constexpr int SCAN_SEEN_SLOTS = 1 << 17; // the set of items taken, at most half full

// Status byte 0.
enum MediaDevice { MEDIA_DEVICE_NONE = 0, MEDIA_DEVICE_UDISK = 2, MEDIA_DEVICE_USB_AUDIO = 4 };

// Status byte 1: the module's active source.
enum MediaSource {
    MEDIA_SOURCE_NONE = 0,
    MEDIA_SOURCE_UDISK = 2,
    MEDIA_SOURCE_RECORDER = 5,
    MEDIA_SOURCE_BLUETOOTH = 6,
    MEDIA_SOURCE_USB_AUDIO = 9,
    MEDIA_SOURCE_DIGITAL = 10,
};

// Status byte 2.
enum MediaPlayState {
    MEDIA_STOPPED = 1,
    MEDIA_PLAYING = 2,
    MEDIA_PAUSED = 3,
    MEDIA_RECORDING = 5,
};

// Lines starting "[INFO]" print from level 3, "[WARNING]" from 2, "[ERROR]"
// from 1.
enum MediaLogLevel { MEDIA_LOG_ERROR = 1, MEDIA_LOG_WARNING = 2, MEDIA_LOG_INFO = 3 };

// How a scan ended.
enum ScanEnd {
    SCAN_COMPLETE = 0,
    SCAN_CANCELLED = 1,
    SCAN_NO_ANSWER = 2, // SCAN_RETRIES_MAX repeats went unanswered
    SCAN_TOO_MANY = 3,  // more than SCAN_FOLDERS_MAX folders or SCAN_ITEMS_MAX items
    SCAN_DISK_GONE = 4, // the disk was pulled, or the module fell silent
};

// A folder of the walk: one per folder on the current path and per sibling
// not yet visited. The identifier is the big-endian value of the record's
// four identifier bytes; ROOT has 0.
struct MediaNode {
    MediaNode* parent;
    MediaNode* child; // the first child not yet visited
    MediaNode* next;
    std::uint32_t id;
    int index;
    int depth; // ROOT 0
    char name[MEDIA_NAME_SIZE];
};

// Where the commands go: one type-114 payload at a time.
struct MediaSink {
    void (*send)(void* user, const std::uint8_t* payload, int n) = nullptr;
    void* user = nullptr;
};

// The page's callbacks, in this order; each may be empty.
struct MediaCallbacks {
    void* user = nullptr;
    void (*udisk_plugged)(void* user) = nullptr;
    void (*udisk_pulled)(void* user) = nullptr;
    void (*usb_audio_plugged)(void* user) = nullptr;
    void (*usb_audio_pulled)(void* user) = nullptr;
    void (*source_changed)(void* user, int source) = nullptr;
    void (*play_state_changed)(void* user, int state) = nullptr;
    void (*bt_changed)(void* user, bool connected, bool playing) = nullptr;
    // Player and recorder only; format 1 MP3, 2 WAV, 3 WMA, 4 APE, 5 FLAC.
    void (*playback_status)(void* user, int file_count, int current, int minutes, int seconds,
                            int format, bool repeat_one) = nullptr;
    void (*play_time)(void* user, int elapsed_s, int total_min, int total_s,
                      std::uint32_t file) = nullptr;
    void (*status_frame)(void* user, const std::uint8_t* payload) = nullptr; // 12 bytes
    // A file the scan found; first is set for the first file of its folder.
    void (*scan_item)(void* user, const MediaNode* folder, const char* name, std::uint32_t file,
                      int index, bool first) = nullptr;
    void (*scan_finished)(void* user, int file_count, int code) = nullptr;
    void (*playing_file)(void* user, const char* name, std::uint32_t file, int index) = nullptr;
};

enum ScanState { SCAN_IDLE, SCAN_ENTERING, SCAN_QUERYING, SCAN_WAITING };

// The walk. Nodes come from a fixed pool, handed out in order during one
// scan; a scan that needs more ends with SCAN_TOO_MANY.
struct MediaScan {
    ScanState state;
    MediaNode* root;
    MediaNode* cursor;     // the folder being listed; null when idle
    MediaNode* last_child; // the cursor's last child added
    bool first_file;       // the next file reported is its folder's first
    int last_index;        // of the item the next-item query asks after
    int retries;
    std::uint32_t last_request;
    std::uint32_t wait_start;
    int file_count;
    int nodes_used;
    int nodes_live;
    // Identifiers of the items taken, to know a late answer from a new one.
    std::uint32_t seen_ids[SCAN_SEEN_SLOTS];
    std::uint64_t seen_used[SCAN_SEEN_SLOTS / 64];
    int seen_count;
    // Repeats of a "no items" answer still to come: one per repeat of the
    // question it answered.
    int empty_repeats;
    bool in_step;   // a step runs: a cancel waits for its end
    bool cancelled; // cancelled during the step
    MediaNode nodes[SCAN_FOLDERS_MAX];
};

// What the module plays, as its frames tell it. The play time frames give
// the seconds within the minute; the minutes come with the status frames
// and are counted on when the seconds wrap.
struct MediaPlaying {
    bool heard;  // a status frame came since the module was last idle
    int count;   // files the module counts (player and recorder)
    int number;  // the file playing, 1-based
    int minutes; // elapsed
    int seconds;
    int total_s;                // the file's length
    std::uint32_t file;         // identifier, from the play time frames
    std::uint32_t named;        // identifier of the file name names
    char name[MEDIA_NAME_SIZE]; // from the playing-file record
};

struct MediaEngine {
    MediaSink sink;
    MediaCallbacks cb;
    int log_level;
    std::FILE* log; // null: silent

    int device_state;
    bool udisk_present;
    bool usb_audio_present;
    int source;
    int play_state;
    bool bt_connected;
    bool bt_playing;
    std::uint32_t last_rx;

    // The item-record stream; it holds at most MEDIA_QUEUE_SIZE bytes.
    FrameRing queue;
    MediaRecord record; // the record being decoded

    bool mute;
    std::uint32_t mute_since;

    MediaPlaying playing;
    MediaScan scan;
};

// Zero state, no scan; the module counts as heard at now.
void media_init(MediaEngine& m, const MediaSink& sink, const MediaCallbacks& cb, int log_level,
                std::FILE* log, std::uint32_t now);

// One type-113 frame of n bytes, whole (start marker to CRC); other lengths
// are ignored.
void media_on_frame(MediaEngine& m, const std::uint8_t* frame, int n, std::uint32_t now);

// Return to idle after silence, scan supervision, the records queued.
void media_tick(MediaEngine& m, std::uint32_t now);

inline int media_device_state(const MediaEngine& m) {
    return m.device_state;
}
inline int media_source(const MediaEngine& m) {
    return m.source;
}
inline int media_play_state(const MediaEngine& m) {
    return m.play_state;
}
inline bool media_bt_connected(const MediaEngine& m) {
    return m.bt_connected;
}
inline bool media_bt_playing(const MediaEngine& m) {
    return m.bt_playing;
}
inline const MediaPlaying& media_playing(const MediaEngine& m) {
    return m.playing;
}
// The name of the file playing, or "" while the module has not named it.
inline const char* media_playing_name(const MediaEngine& m) {
    return m.playing.named == m.playing.file ? m.playing.name : "";
}
inline int media_queued(const MediaEngine& m) {
    return frame_ring_count(m.queue);
}
