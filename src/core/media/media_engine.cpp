/*
 * Takes the media module's fixed-size frames, checks their length and dispatches on payload byte
 * 0: status, play time or a chunk of the item-record stream. Status frames go through the
 * media_state setters and fill the playing fields; play time frames keep the seconds and file;
 * chunks only append bytes to the queue. The queue is decoded later in media_tick, after the
 * silence check, the mute and scan supervision, and each record goes either to the playing fields
 * or to the scanner. Every timestamp comes from the caller's now.
 */
#include "core/media/media_engine.h"

#include "core/media/media_log.h"
#include "core/media/media_scan.h"
#include "core/media/media_state.h"

#include <cstring>

namespace {

// Little-endian: bytes 34 12 give 0x1234 (4660).
int le16(const std::uint8_t* p) {
    return p[0] | p[1] << 8;
}

void on_status(MediaEngine& m, const std::uint8_t* p) {
    media_set_device(m, p[0]);
    media_set_source(m, p[1]);
    // Byte 10 holds the Bluetooth link flag only in the Bluetooth source (0 means connected); in
    // timed sources the same byte is the seconds.
    const bool connected = m.source == MEDIA_SOURCE_BLUETOOTH && p[10] == 0;
    media_set_bluetooth(m, connected, connected && p[11] == 0);
    media_set_play_state(m, p[2]);
    MediaPlaying& now = m.playing;
    now.heard = true;
    const MediaCallbacks& cb = m.cb;
    // Only player and recorder fill count, number and time; other sources keep the last values.
    const bool timed = m.source == MEDIA_SOURCE_UDISK || m.source == MEDIA_SOURCE_RECORDER;
    if (timed) {
        now.count = le16(p + 5);
        now.number = le16(p + 7);
        now.minutes = p[9];
        now.seconds = p[10];
    }
    if (timed && cb.playback_status)
        cb.playback_status(cb.user, le16(p + 5), le16(p + 7), p[9], p[10], p[11] >> 4,
                           (p[11] & 0x0F) == 8);
    if (cb.status_frame) cb.status_frame(cb.user, p);
}

void on_play_time(MediaEngine& m, const std::uint8_t* p) {
    // The identifier is big-endian in bytes 4 to 7.
    const std::uint32_t file = static_cast<std::uint32_t>(p[4]) << 24 |
                               static_cast<std::uint32_t>(p[5]) << 16 |
                               static_cast<std::uint32_t>(p[6]) << 8 | p[7];
    MediaPlaying& now = m.playing;
    // Minutes come only with status frames, so a wrap from 59 to 0 counts one on: 2:59 then 0
    // becomes 3:00. A jump that skips 59 adds nothing.
    if (now.seconds == 59 && p[1] == 0) ++now.minutes;
    now.seconds = p[1];
    // For example, p[2] = 3 and p[3] = 25 give 205 s.
    now.total_s = p[2] * 60 + p[3];
    now.file = file;
    if (m.cb.play_time) m.cb.play_time(m.cb.user, p[1], p[2], p[3], file);
}

// Stream bytes; a chunk that does not fit the queue whole is dropped whole.
void on_chunk(MediaEngine& m, const std::uint8_t* p) {
    // p[1] is the byte count after two header bytes; with 500 bytes queued, 12 are free and a
    // 20-byte chunk is dropped.
    const int n = p[1];
    if (n > MEDIA_CHUNK_MAX || n > MEDIA_QUEUE_SIZE - frame_ring_count(m.queue)) return;
    frame_ring_write(m.queue, p + 2, n);
}

void on_record(MediaEngine& m, const MediaRecord& r, std::uint32_t now) {
    if (r.kind == MEDIA_KIND_PLAYING) {
        media_log(m, MEDIA_LOG_INFO, "[INFO] got playing file: %s\n", r.name);
        std::memcpy(m.playing.name, r.name, sizeof m.playing.name);
        // named remembers which file the name belongs to, so media_playing_name shows it only
        // while the play time frames report that same identifier.
        m.playing.named = r.id;
        if (m.cb.playing_file) m.cb.playing_file(m.cb.user, r.name, r.id, r.index);
    } else if (r.kind == MEDIA_KIND_ITEM || r.kind == MEDIA_KIND_EMPTY) {
        scan_on_record(m, r, now);
    }
}

} // namespace

void media_init(MediaEngine& m, const MediaSink& sink, const MediaCallbacks& cb, int log_level,
                std::FILE* log, std::uint32_t now) {
    m.sink = sink;
    m.cb = cb;
    m.log_level = log_level;
    m.log = log;
    m.device_state = MEDIA_DEVICE_NONE;
    m.udisk_present = false;
    m.usb_audio_present = false;
    m.source = MEDIA_SOURCE_NONE;
    m.play_state = 0;
    m.bt_connected = false;
    m.bt_playing = false;
    m.last_rx = now;
    frame_ring_reset(m.queue);
    m.mute = false;
    m.mute_since = 0;
    m.playing = MediaPlaying{};
    MediaScan& s = m.scan;
    s.state = SCAN_IDLE;
    s.root = s.cursor = s.last_child = nullptr;
    s.file_count = 0;
    s.nodes_used = 0;
    s.nodes_live = 0;
    s.in_step = false;
    s.cancelled = false;
}

void media_on_frame(MediaEngine& m, const std::uint8_t* frame, int n, std::uint32_t now) {
    // Frames of another size do not refresh last_rx, so they do not keep the module counted as
    // alive.
    if (n != MEDIA_FRAME_SIZE) return;
    m.last_rx = now;
    const std::uint8_t* p = frame + 3;
    // A byte 0 below 0x80 is a status frame's device byte; higher values name the frame type.
    if (p[0] < 0x80)
        on_status(m, p);
    else if (p[0] == MEDIA_FRAME_PLAY_TIME)
        on_play_time(m, p);
    else if (p[0] == MEDIA_FRAME_CHUNK)
        on_chunk(m, p);
}

void media_tick(MediaEngine& m, std::uint32_t now) {
    // Checked on every tick, muted or not; the unsigned subtraction stays right across a wrap of
    // now.
    if (now - m.last_rx > MEDIA_SILENCE_MS) media_go_idle(m);
    bool supervise = true;
    if (m.mute) {
        // While muted the tick stops here, so records build up in the queue undecoded.
        if (now - m.mute_since < MEDIA_MUTE_MS) return;
        m.mute = false;
        // The tick that ends a mute decodes the held-back records before supervision runs again on
        // the next tick.
        supervise = false;
    }
    if (supervise) scan_supervise(m, now);
    // Decodes every complete record queued; m.record holds the one being decoded between calls.
    while (media_take_record(m.queue, m.record))
        on_record(m, m.record, now);
}
