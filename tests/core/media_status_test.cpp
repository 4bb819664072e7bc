// The media engine's state from status and play-time frames, the return to
// idle when the module falls silent, the commands and what they hold back.
#include "media_fixture.h"

#include "core/media/media_commands.h"
#include "engine_fixture.h"

#include <functional>

namespace {

using MediaStatus = MediaFixture;

TEST_F(MediaStatus, DiskAndUsbAudioAreReportedOncePerChange) {
    status({0, 0, MEDIA_STOPPED});
    status({MEDIA_DEVICE_UDISK, 0, MEDIA_STOPPED});
    status({MEDIA_DEVICE_UDISK, 0, MEDIA_STOPPED});
    status({MEDIA_DEVICE_USB_AUDIO, 0, MEDIA_STOPPED});
    status({MEDIA_DEVICE_USB_AUDIO, 0, MEDIA_STOPPED});
    status({0, 0, MEDIA_STOPPED});
    // An unchanged status frame gives no event. The first frame reports only the play state, since
    // device 0 is no change. Going from disk straight to USB audio reports the disk pulled before
    // the USB audio plugged.
    EXPECT_EQ(events, (std::vector<std::string>{"play state 1", "udisk plugged", "udisk pulled",
                                                "usb audio plugged", "usb audio pulled"}));
}

TEST_F(MediaStatus, SourcePlayStateAndBluetoothFollowTheFrames) {
    status({0, MEDIA_SOURCE_BLUETOOTH, MEDIA_PLAYING, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    status({0, MEDIA_SOURCE_BLUETOOTH, MEDIA_PAUSED, 0, 0, 0, 0, 0, 0, 0, 0, 0x10});
    status({0, MEDIA_SOURCE_BLUETOOTH, MEDIA_PAUSED, 0, 0, 0, 0, 0, 0, 0, 7, 0x10});
    status({0, MEDIA_SOURCE_RECORDER, MEDIA_RECORDING, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // Each change gives one event, in the order source, bluetooth, play state. Only the recorder
    // frame gives a playback report; bluetooth does not.
    EXPECT_EQ(events,
              (std::vector<std::string>{"source 6", "bt 11", "play state 2", "bt 10",
                                        "play state 3", "bt 00", "source 5", "play state 5"}));
    EXPECT_EQ(playback, (std::vector<std::string>{"playback 0 0 0:0 0 0"}));
    EXPECT_EQ(media_source(m), MEDIA_SOURCE_RECORDER);
    EXPECT_EQ(media_play_state(m), MEDIA_RECORDING);
    EXPECT_FALSE(media_bt_connected(m));
}

TEST_F(MediaStatus, PlaybackStatusOnlyForThePlayerAndRecorder) {
    // 300 files (little-endian), file 258, 3:07, WAV, repeat one.
    const Bytes tail = {0, 0, 0x2C, 0x01, 0x02, 0x01, 3, 7, 0x28};
    for (int source : {MEDIA_SOURCE_UDISK, MEDIA_SOURCE_BLUETOOTH, MEDIA_SOURCE_USB_AUDIO,
                       MEDIA_SOURCE_DIGITAL, MEDIA_SOURCE_RECORDER}) {
        Bytes p = {MEDIA_DEVICE_UDISK, static_cast<std::uint8_t>(source), MEDIA_PLAYING};
        p.insert(p.end(), tail.begin(), tail.end());
        playback.clear();
        status(p);
        // Of the five sources, only the disk player and the recorder report playback. The file
        // count and number are read as little-endian pairs: 0x2C,0x01 is 300, and 0x02,0x01 is
        // 258.
        const bool told = source == MEDIA_SOURCE_UDISK || source == MEDIA_SOURCE_RECORDER;
        EXPECT_EQ(playback, told ? std::vector<std::string>{"playback 300 258 3:7 2 1"}
                                 : std::vector<std::string>{})
            << "source " << source;
    }
    playback.clear();
    // A frame for one file of one gives "playback 1 1 0:0 5 0".
    status({MEDIA_DEVICE_UDISK, MEDIA_SOURCE_UDISK, MEDIA_PLAYING, 0, 0, 1, 0, 1, 0, 0, 0, 0x51});
    EXPECT_EQ(playback, (std::vector<std::string>{"playback 1 1 0:0 5 0"}));
}

TEST_F(MediaStatus, PlayTimeAndOtherFrameKinds) {
    frame({MEDIA_FRAME_PLAY_TIME, 42, 3, 15, 0x12, 0x34, 0x56, 0x78, 0, 0, 0, 0});
    // A frame with a different first byte is ignored.
    frame({0x81, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}); // another kind: ignored
    // Status frames of 11 or 13 bytes change nothing, so the device state stays 0. Only the
    // 12-byte frames above are read.
    frame({MEDIA_DEVICE_UDISK, MEDIA_SOURCE_UDISK, 2, 0, 0, 0, 0, 0, 0, 0, 0});       // 11 bytes
    frame({MEDIA_DEVICE_UDISK, MEDIA_SOURCE_UDISK, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}); // 13
    EXPECT_EQ(events, (std::vector<std::string>{"time 42 3:15 12345678"}));
    EXPECT_EQ(media_device_state(m), 0);
}

TEST_F(MediaStatus, SilenceReturnsToIdleOnce) {
    status({MEDIA_DEVICE_UDISK, MEDIA_SOURCE_BLUETOOTH, MEDIA_PLAYING, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    events.clear();
    const std::uint32_t heard = now();
    module.silent = true;
    // At exactly MEDIA_SILENCE_MS after the last frame heard, nothing changes yet.
    module.now = heard + MEDIA_SILENCE_MS;
    media_tick(m, now());
    EXPECT_TRUE(events.empty()) << "idle after exactly 4 s";
    module.now = heard + 4100;
    media_tick(m, now());
    // Past the silence limit the state goes back to idle in one pass, with one event per field
    // that changes. A second tick 20 ms later adds none.
    media_tick(m, now() + 20);
    EXPECT_EQ(events,
              (std::vector<std::string>{"play state 1", "source 0", "bt 00", "udisk pulled"}));
    EXPECT_EQ(media_device_state(m), 0);
}

// Each named command and its payload.
struct CommandCase {
    const char* name;
    // send takes the engine and the current time. Commands that need more arguments are wrapped in
    // lambdas that fix them.
    std::function<void(MediaEngine&, std::uint32_t)> send;
    Bytes payload;
};

// Each command sends exactly one payload, made of three-byte groups. A 32-bit value is split into
// its high half under D1 and its low half under D2, each half low byte first: 0x11223344 gives 22
// 11 D1 then 44 33 D2. The final D0 group's first byte tells the commands apart: 1 for play file,
// 2 for list folder, 5 for resume cached and 8 for next item. A digital input is sent as its
// number plus one: 0 gives 0x01 and 2 gives 0x03.
TEST_F(MediaStatus, CommandsSendTheirPayloads) {
    const CommandCase cases[] = {
        {"player", media_select_player, {0x00, 0x00, 0xA8}},
        {"recorder", media_select_recorder, {0x00, 0x00, 0xC8}},
        {"bluetooth", media_select_bluetooth, {0x00, 0x00, 0xC7}},
        {"usb audio", media_select_usb_audio, {0x00, 0x00, 0xB5}},
        {"optical",
         [](MediaEngine& e, std::uint32_t t) { media_select_digital(e, 0, t); },
         {0x01, 0x00, 0xC3}},
        {"coaxial",
         [](MediaEngine& e, std::uint32_t t) { media_select_digital(e, 2, t); },
         {0x03, 0x00, 0xC3}},
        {"play", media_play, {0x00, 0x00, 0xA0}},
        {"pause", media_pause, {0x00, 0x00, 0xA1}},
        {"previous", media_previous, {0x00, 0x00, 0xA4}},
        {"next", media_next, {0x00, 0x00, 0xA6}},
        {"bt play/pause", media_bt_play_pause, {0x00, 0x00, 0xA2}},
        {"repeat", media_repeat, {0x00, 0x00, 0xAA}},
        {"record", media_record_toggle, {0x00, 0x00, 0xE0}},
        {"resume cached", media_resume_cached, {0x05, 0x00, 0xD0}},
        {"play file",
         [](MediaEngine& e, std::uint32_t t) { media_play_file(e, 0x11223344, t); },
         {0x22, 0x11, 0xD1, 0x44, 0x33, 0xD2, 0x01, 0x00, 0xD0}},
        {"list folder",
         [](MediaEngine& e, std::uint32_t) { media_list_folder(e, 0xA1B2C3D4); },
         {0xB2, 0xA1, 0xD1, 0xD4, 0xC3, 0xD2, 0x02, 0x00, 0xD0}},
        {"next item",
         [](MediaEngine& e, std::uint32_t) { media_next_item(e, 0x0102); },
         {0x02, 0x01, 0xD1, 0x08, 0x00, 0xD0}},
    };
    for (const CommandCase& c : cases) {
        sent.clear();
        c.send(m, now());
        EXPECT_EQ(sent, std::vector<Bytes>{c.payload}) << c.name;
    }
}

// A record of the file now playing, queued as chunks.
void queue_playing(MediaEngine& m, std::uint32_t now) {
    std::uint8_t rec[MEDIA_RECORD_MAX];
    const int n = media_build_record(rec, MEDIA_KIND_PLAYING, 7, MEDIA_ITEM_FILE, 0x0A0B0C0D,
                                     reinterpret_cast<const std::uint8_t*>("song.mp3"), 8);
    // The record is cut into pieces of at most MEDIA_CHUNK_MAX bytes, with the last piece shorter.
    // Each piece is wrapped in a frame and fed in as if it came from the module.
    for (int at = 0; at < n; at += MEDIA_CHUNK_MAX) {
        std::uint8_t f[MEDIA_FRAME_SIZE];
        media_build_chunk(f, rec + at, std::min(MEDIA_CHUNK_MAX, n - at));
        media_on_frame(m, f, MEDIA_FRAME_SIZE, now);
    }
}

TEST_F(MediaStatus, UserCommandsHoldTheRecordsBackForTwoSeconds) {
    plug_disk();
    media_play(m, now());
    queue_playing(m, now());
    // After a user command the record waits: it is not given at 1980 ms, and it is given by 2020
    // ms.
    run(1980);
    EXPECT_TRUE(events.empty());
    run(40);
    EXPECT_EQ(events, (std::vector<std::string>{"playing song.mp3 0A0B0C0D 7"}));

    // The scanner's own questions hold nothing back.
    events.clear();
    // A scanner question holds nothing back, so the record arrives within the next 20 ms step.
    media_list_folder(m, 0);
    queue_playing(m, now());
    run(20);
    EXPECT_EQ(events.size(), 1u);
}

// What plays, for whoever asks: counts and minutes from the status frames,
// seconds and length from the play time frames (minutes counted on when
// the seconds wrap), the name only for the file the module named.
TEST_F(MediaStatus, WhatPlaysIsKeptFromEveryKindOfFrame) {
    EXPECT_FALSE(media_playing(m).heard);
    // 12 files, file 3, 1:58.
    status({MEDIA_DEVICE_UDISK, MEDIA_SOURCE_UDISK, MEDIA_PLAYING, 0, 0, 12, 0, 3, 0, 1, 58, 0x10});
    // The seconds go from 59 to 0, so the minutes count on from 1 to 2. That gives 120 s, and the
    // length 4:05 gives 245 s.
    frame({MEDIA_FRAME_PLAY_TIME, 59, 4, 5, 0x0A, 0x0B, 0x0C, 0x0D, 0, 0, 0, 0});
    frame({MEDIA_FRAME_PLAY_TIME, 0, 4, 5, 0x0A, 0x0B, 0x0C, 0x0D, 0, 0, 0, 0});
    const MediaPlaying& p = media_playing(m);
    EXPECT_TRUE(p.heard);
    EXPECT_EQ(p.count, 12);
    EXPECT_EQ(p.number, 3);
    EXPECT_EQ(p.minutes * 60 + p.seconds, 120);
    EXPECT_EQ(p.total_s, 245);
    EXPECT_EQ(p.file, 0x0A0B0C0Du);
    // The file id is known from the play-time frame, but the name stays empty until a record for
    // that file arrives.
    EXPECT_STREQ(media_playing_name(m), "");
    queue_playing(m, now());
    run(20);
    EXPECT_STREQ(media_playing_name(m), "song.mp3");
    // The next file, not named yet.
    frame({MEDIA_FRAME_PLAY_TIME, 1, 3, 0, 0, 0, 0, 9, 0, 0, 0, 0});
    // The play-time frame above names file 9, which differs from the named file, so the name is
    // cleared.
    EXPECT_STREQ(media_playing_name(m), "");
    // Bluetooth has no files: its status frames leave the times alone.
    status({MEDIA_DEVICE_UDISK, MEDIA_SOURCE_BLUETOOTH, MEDIA_PLAYING, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(media_playing(m).number, 3);
    // Silence forgets it all.
    module.silent = true;
    run(MEDIA_SILENCE_MS + 100);
    // Silence also clears the file id and the heard flag.
    EXPECT_FALSE(media_playing(m).heard);
    EXPECT_EQ(media_playing(m).file, 0u);
}

TEST_F(MediaStatus, ChunksThatDoNotFitAreDroppedWhole) {
    plug_disk();
    // It also holds the incoming records, so every chunk stays queued.
    media_play(m, now()); // holds the records in the queue
    const std::uint8_t ten[MEDIA_CHUNK_MAX] = {};
    std::uint8_t f[MEDIA_FRAME_SIZE];
    media_build_chunk(f, ten, MEDIA_CHUNK_MAX);
    for (int i = 0; i < 60; ++i)
        media_on_frame(m, f, MEDIA_FRAME_SIZE, now());
    // Only 51 of the 60 ten-byte chunks fit. The rest are dropped whole rather than cut, so the
    // queue stops at 510.
    EXPECT_EQ(media_queued(m), 510);
    media_build_chunk(f, ten, 2);
    // The 2-byte chunk still fits and fills the queue to MEDIA_QUEUE_SIZE.
    media_on_frame(m, f, MEDIA_FRAME_SIZE, now());
    EXPECT_EQ(media_queued(m), MEDIA_QUEUE_SIZE);

    // A count above ten is no chunk.
    std::uint8_t p[MEDIA_PAYLOAD_SIZE] = {MEDIA_FRAME_CHUNK, 11};
    // The chunk frame is built by hand because its count byte is 11, one more than a chunk may
    // carry.
    frame_build(f, sizeof f, MSG_MEDIA_STATUS, p, sizeof p);
    scan_start(m, now()); // empties the queue
    media_on_frame(m, f, MEDIA_FRAME_SIZE, now());
    EXPECT_EQ(media_queued(m), 0);
}

// The protocol engine's sink wraps each payload as a type-114 frame.
using MediaThroughEngine = EngineFixture;

TEST_F(MediaThroughEngine, CommandsGoOutAsType114Frames) {
    auto media = std::make_unique<MediaEngine>();
    MediaSink sink;
    // The sink hands each payload to the protocol engine, which is passed as the user pointer.
    sink.send = media_send_to_engine;
    sink.user = engine.get();
    media_init(*media, sink, {}, MEDIA_LOG_ERROR, nullptr, now);
    media_next(*media, now);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(frame_valid(sent[0].data(), static_cast<int>(sent[0].size())));
    // The frame carries the same three bytes that media_next sends straight to a sink.
    EXPECT_EQ(sent[0], make_frame(MSG_MEDIA_COMMAND, {0x00, 0x00, 0xA6}));
}

} // namespace
