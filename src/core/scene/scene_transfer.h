// Copies a scene slot of the device into the transfer buffer (export) or the
// buffer into a slot (import), one request at a time over the device link.
//
// Both walk the same phases: the values in chunks of 60 identifiers, the 64
// texts, the name, and for an import the commit that makes the device keep
// what it was sent. A phase sends its request as soon as it is entered and
// repeats it every 100 ms (the commit every 500 ms, the first one 500 ms
// late) until the matching reply arrives; a reply sends the next request at
// once. More than 3000 ms without a reply fails the transfer.
//
// The value walk sends starts 0, 60, ..., 5820 with 60 identifiers each and
// closes with start 5863 and count 43, which the device expects; values past
// the last identifier are never stored, and sent as 0.
//
//   scene_transfer_begin(t, dir, scene, now)   the buffer holds the import
//   scene_transfer_tick(t, engine, now)        every 10 ms until it returns
//                                              SCENE_DONE or SCENE_FAILED
//   scene_transfer_reply(t, engine, frame, n)  each reply frame (types 90 to
//                                              94, 106, 107) as dispatched
#pragma once

#include "core/scene/scene_image.h"

#include <cstdint>

struct Engine;

inline constexpr int SCENE_CHUNK = 60;
inline constexpr int SCENE_CHUNKS = 99; // 98 full chunks and the closing one
inline constexpr int SCENE_SLOTS = 12;  // the slots files move in and out of
inline constexpr std::uint32_t SCENE_REPEAT_MS = 100;
inline constexpr std::uint32_t SCENE_COMMIT_REPEAT_MS = 500;
inline constexpr std::uint32_t SCENE_SILENCE_MS = 3000;

// Message types of the transfer, request and reply alike. Each starts with
// the scene number; counts are one byte, start identifiers two, values two.
enum SceneMsg : std::uint8_t {
    SCENE_MSG_READ_VALUES = 90,  // scene, count, start -> the same, then the values
    SCENE_MSG_WRITE_VALUES = 91, // scene, count, start, values -> scene, 0, start
    SCENE_MSG_COMMIT = 92,       // scene -> scene
    SCENE_MSG_READ_TEXT = 93,    // scene, index -> scene, index, text
    SCENE_MSG_WRITE_TEXT = 94,   // scene, index, text -> scene, index
    SCENE_MSG_READ_NAME = 106,   // scene -> scene, name
    SCENE_MSG_WRITE_NAME = 107,  // scene, name -> scene
};

// A compare reads the values only, from any of the 16 slots.
enum SceneDirection { SCENE_EXPORT, SCENE_IMPORT, SCENE_COMPARE };

enum ScenePhase {
    SCENE_IDLE,
    SCENE_VALUES,
    SCENE_TEXTS,
    SCENE_NAME,
    SCENE_COMMIT, // import only
    SCENE_DONE,   // export: the buffer holds the slot; import: committed
    SCENE_FAILED, // the device fell silent
};

struct SceneTransfer {
    SceneImage image; // the transfer buffer
    SceneDirection dir;
    ScenePhase phase;
    int scene;
    int start;                   // first identifier of the current chunk
    int count;                   // identifiers of the current chunk
    int text;                    // current text index
    int chunks;                  // value chunks answered, 0 to SCENE_CHUNKS (progress)
    bool sent;                   // the current request went out at least once
    std::uint32_t last_progress; // the last accepted reply, or the start
    std::uint32_t last_request;
};

bool scene_transfer_running(const SceneTransfer& t);
// Starts a transfer with scene 1 to 12 (a compare 1 to 16); false (nothing changes) while one
// runs or for another scene number. An import sends the buffer as it is
// (sealed by the caller).
bool scene_transfer_begin(SceneTransfer& t, SceneDirection dir, int scene, std::uint32_t now);
ScenePhase scene_transfer_tick(SceneTransfer& t, Engine& e, std::uint32_t now);
// True when the frame answered the request waiting; anything else (another
// scene, start or index, a short frame, a count past the payload or the
// request) is ignored and the request stays due for its repeat.
bool scene_transfer_reply(SceneTransfer& t, Engine& e, const std::uint8_t* frame, int n,
                          std::uint32_t now);
// Back to idle after SCENE_DONE or SCENE_FAILED has been handled.
void scene_transfer_end(SceneTransfer& t);
