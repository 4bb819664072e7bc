// A media engine wired to a fake module: every command it sends is kept and
// answered, every callback is written to one event log as text.
#pragma once

#include "media_fake_module.h"

#include "core/media/media_scan.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

struct MediaFixture : ::testing::Test {
    std::unique_ptr<MediaEngine> engine = std::make_unique<MediaEngine>();
    MediaEngine& m = *engine;
    FakeModule module;
    std::vector<Bytes> sent;
    std::vector<std::string> events;
    std::vector<std::string> playback;    // the playback status reports, apart
    std::vector<std::string> files;       // "folder/file" of every scan item
    std::vector<std::string> first_files; // those with the first flag
    // Called from inside the scan item callback, after it is logged.
    void (*on_item)(MediaFixture& f) = nullptr;

    static MediaFixture& of(void* u) { return *static_cast<MediaFixture*>(u); }

    void SetUp() override {
        module.now = 100000;
        MediaSink sink;
        sink.user = this;
        sink.send = [](void* u, const std::uint8_t* p, int n) {
            of(u).sent.emplace_back(p, p + n);
            of(u).module.command(p, n);
        };
        MediaCallbacks cb;
        cb.user = this;
        cb.udisk_plugged = [](void* u) { of(u).events.push_back("udisk plugged"); };
        cb.udisk_pulled = [](void* u) { of(u).events.push_back("udisk pulled"); };
        cb.usb_audio_plugged = [](void* u) { of(u).events.push_back("usb audio plugged"); };
        cb.usb_audio_pulled = [](void* u) { of(u).events.push_back("usb audio pulled"); };
        cb.source_changed = [](void* u, int s) {
            of(u).events.push_back("source " + std::to_string(s));
        };
        cb.play_state_changed = [](void* u, int s) {
            of(u).events.push_back("play state " + std::to_string(s));
        };
        cb.bt_changed = [](void* u, bool c, bool p) {
            of(u).events.push_back(std::string("bt ") + (c ? "1" : "0") + (p ? "1" : "0"));
        };
        cb.playback_status = [](void* u, int count, int current, int min, int sec, int format,
                                bool one) {
            char s[96];
            std::snprintf(s, sizeof s, "playback %d %d %d:%d %d %d", count, current, min, sec,
                          format, one);
            of(u).playback.push_back(s);
        };
        cb.play_time = [](void* u, int e, int tm, int ts, std::uint32_t file) {
            char s[96];
            std::snprintf(s, sizeof s, "time %d %d:%d %08X", e, tm, ts, file);
            of(u).events.push_back(s);
        };
        cb.scan_item = [](void* u, const MediaNode* folder, const char* name, std::uint32_t, int,
                          bool first) {
            MediaFixture& f = of(u);
            const std::string path = std::string(folder->name) + "/" + name;
            f.files.push_back(path);
            if (first) f.first_files.push_back(path);
            if (f.on_item) f.on_item(f);
        };
        cb.scan_finished = [](void* u, int count, int code) {
            of(u).events.push_back("finished " + std::to_string(count) + " " +
                                   std::to_string(code));
        };
        cb.playing_file = [](void* u, const char* name, std::uint32_t file, int index) {
            char s[400];
            std::snprintf(s, sizeof s, "playing %s %08X %d", name, file, index);
            of(u).events.push_back(s);
        };
        media_init(m, sink, cb, MEDIA_LOG_ERROR, nullptr, module.now);
    }

    std::uint32_t now() const { return module.now; }
    void run(std::uint32_t ms) { module.run(m, ms); }

    void status(Bytes p) {
        p.resize(MEDIA_PAYLOAD_SIZE);
        frame(p);
    }
    void frame(const Bytes& payload) {
        std::uint8_t f[FRAME_MAX];
        const int n = frame_build(f, sizeof f, MSG_MEDIA_STATUS, payload.data(),
                                  static_cast<int>(payload.size()));
        media_on_frame(m, f, n, now());
    }

    // The disk is in, the player chosen; the events so far are forgotten.
    void plug_disk() {
        status({MEDIA_DEVICE_UDISK, MEDIA_SOURCE_UDISK, MEDIA_STOPPED});
        events.clear();
    }

    // Starts a scan and runs until it ends.
    void scan(std::uint32_t limit_ms = 120000) {
        ASSERT_TRUE(scan_start(m, now()));
        finish(limit_ms);
    }
    // Runs until the scan ends, at most limit_ms of the test's clock.
    void finish(std::uint32_t limit_ms = 120000) {
        for (std::uint32_t t = 0; t < limit_ms && scan_running(m); t += 20)
            run(20);
        ASSERT_FALSE(scan_running(m)) << "the scan did not end";
    }

    // The folders the engine asked to list, by the fake module's names.
    std::vector<std::string> listed() const {
        std::vector<std::string> names;
        for (const Bytes& p : sent)
            if (p.size() == 9 && p[6] == 0x02) {
                const std::uint32_t id = static_cast<std::uint32_t>(p[1]) << 24 |
                                         static_cast<std::uint32_t>(p[0]) << 16 |
                                         static_cast<std::uint32_t>(p[4]) << 8 | p[3];
                names.push_back(fake_utf8(
                    module.items[static_cast<std::size_t>(FakeModule::item_of(id))].name));
            }
        return names;
    }
};
