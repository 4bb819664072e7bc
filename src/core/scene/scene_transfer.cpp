/*
 * Runs one scene transfer as a state machine held in SceneTransfer. scene_transfer_tick sends or
 * repeats the current request and fails the transfer after silence. scene_transfer_reply checks a
 * reply through accept, which also stores what an export or compare reads, and then advance moves
 * on to the next chunk, text or phase. request_type derives every message type from phase and
 * direction. sent, last_request and last_progress are the timing state these paths share.
 */
#include "core/scene/scene_transfer.h"

#include "core/params/param_id.h"
#include "core/protocol/engine.h"
#include "core/protocol/frame.h"

#include <cstring>

namespace {

// The identifier the closing request starts at.
constexpr int WALK_END = PARAM_COUNT;

std::uint8_t byte_of(int v) {
    return static_cast<std::uint8_t>(v);
}

// The request type of the current phase and direction.
std::uint8_t request_type(const SceneTransfer& t) {
    const bool out = t.dir == SCENE_IMPORT;
    switch (t.phase) {
    case SCENE_VALUES:
        return out ? SCENE_MSG_WRITE_VALUES : SCENE_MSG_READ_VALUES;
    case SCENE_TEXTS:
        return out ? SCENE_MSG_WRITE_TEXT : SCENE_MSG_READ_TEXT;
    case SCENE_NAME:
        return out ? SCENE_MSG_WRITE_NAME : SCENE_MSG_READ_NAME;
    default:
        return SCENE_MSG_COMMIT;
    }
}

// Counts at most size - 1 bytes up to the first NUL. An entry that lacks a NUL still sends only 31
// bytes, and the NUL itself is never sent.
int text_length(const char* text, int size) {
    int n = 0;
    while (n < size - 1 && text[n])
        ++n;
    return n;
}

void send_request(SceneTransfer& t, Engine& e, std::uint32_t now) {
    std::uint8_t p[FRAME_PAYLOAD_MAX];
    int n = 0;
    p[n++] = byte_of(t.scene);
    switch (t.phase) {
    case SCENE_VALUES:
        p[n++] = byte_of(t.count);
        be16_put(p + n, static_cast<unsigned>(t.start));
        n += 2;
        if (t.dir == SCENE_IMPORT) {
            for (int k = 0; k < t.count; ++k, n += 2) {
                const int id = t.start + k;
                // The closing chunk starts at PARAM_COUNT, so all its values go out as 0.
                be16_put(p + n, id < PARAM_COUNT ? t.image.values[id] : 0);
            }
        }
        break;
    case SCENE_TEXTS:
        p[n++] = byte_of(t.text);
        if (t.dir == SCENE_IMPORT) {
            const char* text = t.image.texts[t.text];
            const int len = text_length(text, SCENE_TEXT_SIZE);
            std::memcpy(p + n, text, static_cast<std::size_t>(len));
            n += len;
        }
        break;
    case SCENE_NAME:
        if (t.dir == SCENE_IMPORT) {
            const int len = text_length(t.image.name, SCENE_TEXT_SIZE);
            std::memcpy(p + n, t.image.name, static_cast<std::size_t>(len));
            n += len;
        }
        break;
    default: // the commit names the scene only
        break;
    }
    frame_send(e, request_type(t), p, n);
    t.sent = true;
    t.last_request = now;
}

void enter(SceneTransfer& t, Engine& e, ScenePhase phase, std::uint32_t now) {
    t.phase = phase;
    t.sent = false;
    // The commit is not sent on entry. last_request is stamped here, so the first tick sends it
    // only once SCENE_COMMIT_REPEAT_MS has passed.
    if (phase == SCENE_COMMIT)
        t.last_request = now;
    else if (phase != SCENE_DONE && phase != SCENE_FAILED)
        send_request(t, e, now);
}

// Stores a text or name reply up to its first NUL.
void store_text(char* entry, const std::uint8_t* bytes, int n) {
    // With no NUL the whole payload is the text, and scene_image_put_text still cuts it to the
    // entry.
    const auto* end = static_cast<const std::uint8_t*>(std::memchr(bytes, 0, n));
    const std::size_t len = end ? static_cast<std::size_t>(end - bytes) : n;
    scene_image_put_text(entry, reinterpret_cast<const char*>(bytes), len);
}

// Whether a reply of this type and payload answers the request waiting;
// stores what an export reads.
bool accept(SceneTransfer& t, std::uint8_t type, const std::uint8_t* p, int len) {
    // The expected type comes from the current phase and direction. A read reply during an import,
    // or a text reply during the values, therefore never matches.
    if (type != request_type(t) || len < 1 || p[0] != t.scene) return false;
    switch (type) {
    case SCENE_MSG_READ_VALUES: {
        if (len < 4 || be16_at(p + 2) != t.start) return false;
        const int count = p[1];
        // A reply may carry fewer values than were asked for. Only those present are stored, and
        // the chunk still counts as answered.
        if (count > t.count || 4 + 2 * count > len) return false;
        for (int k = 0; k < count; ++k) {
            const int id = t.start + k;
            if (id < PARAM_COUNT) t.image.values[id] = be16_at(p + 4 + 2 * k);
        }
        return true;
    }
    case SCENE_MSG_WRITE_VALUES:
        return len >= 4 && be16_at(p + 2) == t.start;
    case SCENE_MSG_READ_TEXT:
        if (len < 2 || p[1] != t.text) return false;
        store_text(t.image.texts[t.text], p + 2, len - 2);
        return true;
    case SCENE_MSG_WRITE_TEXT:
        return len >= 2 && p[1] == t.text;
    case SCENE_MSG_READ_NAME:
        store_text(t.image.name, p + 1, len - 1);
        return true;
    default: // name write and commit name the scene only
        return true;
    }
}

// The next request after an accepted reply, or the next phase.
void advance(SceneTransfer& t, Engine& e, std::uint32_t now) {
    switch (t.phase) {
    case SCENE_VALUES: {
        ++t.chunks;
        // Each new count is the step just taken. From start 0 the next request is start 60, count
        // 60, and the step from the last full start to WALK_END gives the short closing count. The
        // reply at WALK_END finds next equal to start and ends the walk.
        const int next = t.start + SCENE_CHUNK < WALK_END ? t.start + SCENE_CHUNK : WALK_END;
        if (next == t.start) {
            t.text = 0;
            // A compare stops after the values; export and import go on to text 0.
            enter(t, e, t.dir == SCENE_COMPARE ? SCENE_DONE : SCENE_TEXTS, now);
            return;
        }
        t.count = next - t.start;
        t.start = next;
        send_request(t, e, now);
        return;
    }
    case SCENE_TEXTS:
        if (++t.text < SCENE_TEXT_COUNT)
            send_request(t, e, now);
        else
            enter(t, e, SCENE_NAME, now);
        return;
    case SCENE_NAME:
        enter(t, e, t.dir == SCENE_IMPORT ? SCENE_COMMIT : SCENE_DONE, now);
        return;
    default:
        enter(t, e, SCENE_DONE, now);
        return;
    }
}

} // namespace

bool scene_transfer_running(const SceneTransfer& t) {
    return t.phase != SCENE_IDLE;
}

bool scene_transfer_begin(SceneTransfer& t, SceneDirection dir, int scene, std::uint32_t now) {
    // Export and import are limited to the file slots; a compare may use any slot up to
    // SCENE_COUNT.
    const int last = dir == SCENE_COMPARE ? SCENE_COUNT : SCENE_SLOTS;
    if (scene_transfer_running(t) || scene < 1 || scene > last) return false;
    t.dir = dir;
    t.scene = scene;
    t.start = 0;
    t.count = SCENE_CHUNK;
    t.text = 0;
    t.chunks = 0;
    t.phase = SCENE_VALUES;
    t.last_progress = now;
    // The first request goes out on the first tick.
    t.sent = false;
    // An import keeps the buffer the caller filled. The other directions start from zero, so
    // anything the device does not answer stays 0.
    if (dir != SCENE_IMPORT) scene_image_clear(t.image);
    return true;
}

ScenePhase scene_transfer_tick(SceneTransfer& t, Engine& e, std::uint32_t now) {
    if (t.phase == SCENE_IDLE || t.phase == SCENE_DONE || t.phase == SCENE_FAILED) return t.phase;
    // Unsigned subtraction keeps the interval right across the clock's wrap at 2^32.
    if (now - t.last_progress > SCENE_SILENCE_MS) {
        enter(t, e, SCENE_FAILED, now);
        return t.phase;
    }
    // The commit's first request waits a period like its repeats.
    const bool commit = t.phase == SCENE_COMMIT;
    const std::uint32_t period = commit ? SCENE_COMMIT_REPEAT_MS : SCENE_REPEAT_MS;
    // A request repeats once strictly more than its period has passed since it last went out.
    if ((!t.sent && !commit) || now - t.last_request > period) send_request(t, e, now);
    return t.phase;
}

bool scene_transfer_reply(SceneTransfer& t, Engine& e, const std::uint8_t* frame, int n,
                          std::uint32_t now) {
    // Replies after DONE or FAILED, or before the first request went out, are ignored.
    if (n < 6 || !scene_transfer_running(t) || t.phase == SCENE_DONE || t.phase == SCENE_FAILED)
        return false;
    // Frame: start, length, type, payload, two CRC bytes.
    if (!t.sent || !accept(t, frame[2], frame + 3, n - 5)) return false;
    // Only an accepted reply resets the silence timer; repeated requests do not.
    t.last_progress = now;
    advance(t, e, now);
    return true;
}

void scene_transfer_end(SceneTransfer& t) {
    // Leaves the buffer as it is, so a finished export can still be read after the transfer has
    // ended.
    t.phase = SCENE_IDLE;
}
