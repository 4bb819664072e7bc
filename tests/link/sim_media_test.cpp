// The simulated media module against the core's own MediaEngine over TCP: a
// scan of the simulated disk finds exactly its tree, through every fault
// switch; the transport, recorder, Bluetooth and digital input commands
// change what every surface hears; one surface at a time owns the module.
#include "media_peer.h"
#include "sim_process.h"

#include "core/media/media_name.h"
#include "sim/sim_media.h"
#include "sim/sim_media_disk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// What a scan of d must report: every file, in the order of a walk, with
// the folder holding it.
std::vector<ScannedFile> expected(const SimDisk& d) {
    std::vector<ScannedFile> out;
    auto name = [&](int item) {
        const auto& raw = d.items[static_cast<std::size_t>(item)].name;
        char text[MEDIA_NAME_SIZE];
        media_name_from_utf16(raw.data(), static_cast<int>(raw.size()), text);
        return std::string(text);
    };
    for (int f : d.files) {
        const SimDiskItem& file = d.items[static_cast<std::size_t>(f)];
        int depth = 0;
        for (int p = file.parent; p != 0; p = d.items[static_cast<std::size_t>(p)].parent)
            ++depth;
        out.push_back({d.items[static_cast<std::size_t>(file.parent)].id,
                       file.parent == 0 ? "ROOT" : name(file.parent), depth, file.id, name(f)});
    }
    return out;
}

class SimMediaTest : public ::testing::Test {
  protected:
    bool start(const std::vector<std::string>& args) { return sim.start(args); }
    std::unique_ptr<MediaPeer> connect() {
        auto p = std::make_unique<MediaPeer>(sim.tcp_port);
        EXPECT_GE(p->raw.fd, 0);
        // The first status frame tells it of the disk.
        p->run(3000, [&] { return p->m->device_state != MEDIA_DEVICE_NONE; });
        return p;
    }
    SimProcess sim;
};

TEST_F(SimMediaTest, ScanOfAGeneratedDiskFindsExactlyItsTree) {
    constexpr int FILES = 250;
    ASSERT_TRUE(start({"--usb-files", std::to_string(FILES)}));
    auto peer = connect();
    ASSERT_TRUE(peer->scan());
    SimDisk disk;
    sim_disk_generate(disk, FILES);
    EXPECT_EQ(peer->finished_code, SCAN_COMPLETE);
    EXPECT_EQ(peer->finished_count, FILES);
    EXPECT_EQ(peer->files, expected(disk));
    EXPECT_EQ(peer->file_count, FILES); // the status frames count them too
}

// A host folder with an empty folder, a chain deeper than the scan goes,
// a link back to an ancestor and names outside the basic plane.
TEST_F(SimMediaTest, ScanOfAHostFolderFindsItsFilesUpToTheDepthLimit) {
    char pattern[] = "/tmp/vorne32-usb-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path root = pattern;
    auto touch = [](const fs::path& p) { std::ofstream(p) << "x"; };
    touch(root / "B \xF0\x9D\x84\x9E clef.flac");
    touch(root / "a.mp3");
    fs::create_directory(root / "Empty");
    fs::create_directory(root / "Loop");
    touch(root / "Loop" / "in loop.wav");
    fs::create_directory_symlink("..", root / "Loop" / "back");
    fs::path deep = root / "Deep";
    for (int level = 1; level <= SIM_DISK_DEPTH_MAX + 2; ++level) {
        fs::create_directory(deep);
        touch(deep / ("level " + std::to_string(level) + ".mp3"));
        deep /= "d";
    }
    ASSERT_TRUE(start({"--usb", root.string()}));
    auto peer = connect();
    ASSERT_TRUE(peer->scan());
    fs::remove_all(root);

    EXPECT_EQ(peer->finished_code, SCAN_COMPLETE);
    std::vector<std::string> got;
    for (const auto& f : peer->files)
        got.push_back(std::to_string(f.depth) + " " + f.folder_name + "/" + f.name);
    std::vector<std::string> want = {"0 ROOT/B \xF0\x9D\x84\x9E clef.flac", "0 ROOT/a.mp3"};
    want.push_back("1 Deep/level 1.mp3");
    for (int level = 2; level <= SIM_DISK_DEPTH_MAX; ++level)
        want.push_back(std::to_string(level) + " d/level " + std::to_string(level) + ".mp3");
    want.push_back("1 Loop/in loop.wav");
    EXPECT_EQ(got, want);
}

// Each fault switch, from the start or set while running, costs time but
// never a file: the scan still finds exactly the tree.
TEST_F(SimMediaTest, ScanSurvivesEveryFaultSwitch) {
    constexpr int FILES = 12;
    SimDisk disk;
    sim_disk_generate(disk, FILES);
    const struct {
        const char* name;
        int value;
        bool at_start;
    } faults[] = {
        {"drop", 6, true},        {"drop", 5, false},        {"late", 300, true},
        {"late", 50, false},      {"bad-sum", 6, true},      {"bad-sum", 4, false},
        {"false-start", 3, true}, {"false-start", 1, false},
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(std::string(f.name) + " " + std::to_string(f.value) +
                     (f.at_start ? " from the start" : " while running"));
        std::vector<std::string> args = {"--usb-files", std::to_string(FILES)};
        if (f.at_start) {
            args.push_back(std::string("--media-") + f.name);
            args.push_back(std::to_string(f.value));
        }
        sim.stop();
        ASSERT_TRUE(start(args));
        const std::string line =
            "media-fault " + std::string(f.name) + " " + std::to_string(f.value);
        if (!f.at_start) {
            ASSERT_EQ(sim.command(line), line);
        }
        auto peer = connect();
        ASSERT_TRUE(peer->scan(30000));
        EXPECT_EQ(peer->finished_code, SCAN_COMPLETE);
        EXPECT_EQ(peer->files, expected(disk));
    }
}

TEST_F(SimMediaTest, CommandsChangeWhatEverySurfaceHears) {
    ASSERT_TRUE(start({"--usb-files", "30"}));
    auto a = connect();
    auto b = connect();
    auto both = [&](const std::function<bool(const MediaPeer&)>& done) {
        return a->run(3000, [&] {
            b->run(5);
            return done(*a) && done(*b);
        });
    };
    media_play(*a->m, a->now());
    EXPECT_TRUE(both([](const MediaPeer& p) { return p.m->play_state == MEDIA_PLAYING; }));
    media_next(*a->m, a->now());
    EXPECT_TRUE(both([](const MediaPeer& p) { return p.current == 2 && !p.playing.empty(); }));
    EXPECT_EQ(b->playing, "Walk-in 02.mp3");
    media_previous(*b->m, b->now());
    EXPECT_TRUE(both([](const MediaPeer& p) { return p.current == 1; }));
    media_pause(*a->m, a->now());
    EXPECT_TRUE(both([](const MediaPeer& p) { return p.m->play_state == MEDIA_PAUSED; }));

    media_select_recorder(*a->m, a->now());
    media_record_toggle(*a->m, a->now());
    EXPECT_TRUE(both([](const MediaPeer& p) {
        return p.m->source == MEDIA_SOURCE_RECORDER && p.m->play_state == MEDIA_RECORDING;
    }));
    media_record_toggle(*b->m, b->now());
    EXPECT_TRUE(both([](const MediaPeer& p) { return p.m->play_state == MEDIA_STOPPED; }));

    ASSERT_EQ(sim.command("media bt-pair"), "media bt-pair on");
    media_select_bluetooth(*a->m, a->now());
    EXPECT_TRUE(both([](const MediaPeer& p) { return p.m->bt_connected && !p.m->bt_playing; }));
    media_bt_play_pause(*a->m, a->now());
    EXPECT_TRUE(both([](const MediaPeer& p) { return p.m->bt_playing; }));

    media_select_digital(*a->m, 2, a->now());
    EXPECT_TRUE(both([](const MediaPeer& p) {
        return p.m->source == MEDIA_SOURCE_DIGITAL && p.m->play_state == 2 && !p.m->bt_connected;
    }));
}

TEST_F(SimMediaTest, PlayTimeComesEverySecondWhilePlaying) {
    ASSERT_TRUE(start({"--usb-files", "5"}));
    auto peer = connect();
    peer->run(1500);
    EXPECT_EQ(peer->play_times, 0);
    media_play(*peer->m, peer->now());
    peer->run(2600);
    EXPECT_GE(peer->play_times, 2);
    EXPECT_LE(peer->play_times, 4);
}

TEST_F(SimMediaTest, PlugPullAndSilenceReachTheEngine) {
    ASSERT_TRUE(start({"--usb-files", "5"}));
    auto peer = connect();
    EXPECT_EQ(peer->plugged, 1);
    ASSERT_EQ(sim.command("media pull"), "media pull");
    EXPECT_TRUE(peer->run(3000, [&] { return peer->pulled == 1; }));
    ASSERT_EQ(sim.command("media plug"), "media plug");
    EXPECT_TRUE(peer->run(3000, [&] { return peer->plugged == 2; }));

    // Silent, the module's state returns to idle in the engine.
    ASSERT_EQ(sim.command("media silent 30"), "media silent 30");
    peer->run(1200);
    peer->skip(MEDIA_SILENCE_MS);
    EXPECT_TRUE(peer->run(1000, [&] { return peer->pulled == 2; }));
    EXPECT_EQ(peer->m->source, MEDIA_SOURCE_NONE);
    ASSERT_EQ(sim.command("media silent 0"), "media silent 0");
    EXPECT_TRUE(peer->run(3000, [&] { return peer->plugged == 3; }));
}

// The claim words: the first surface to claim owns the module, every
// surface hears who; another's claim changes nothing; the owner's release,
// or its going away, frees the module.
TEST_F(SimMediaTest, OneSurfaceAtATimeOwnsTheModule) {
    ASSERT_TRUE(start({"--usb-files", "5"}));
    auto a = connect();
    auto b = connect();
    auto owner = [&](MediaPeer& p) {
        const auto it = p.values.find(SIM_MEDIA_OWNER);
        return it == p.values.end() ? -1 : it->second;
    };
    a->write(SIM_MEDIA_CLAIM, 1);
    ASSERT_TRUE(b->run(3000, [&] { return owner(*b) >= 0; }));
    a->run(300);
    EXPECT_EQ(owner(*a), owner(*b));
    const int a_owns = owner(*b);
    EXPECT_TRUE(a_owns & 0x8000);

    b->write(SIM_MEDIA_CLAIM, 1);
    b->write(SIM_MEDIA_CLAIM, 0);
    a->run(500);
    EXPECT_EQ(owner(*a), a_owns);

    a->write(SIM_MEDIA_CLAIM, 0);
    EXPECT_TRUE(b->run(3000, [&] { return owner(*b) == 0; }));
    b->write(SIM_MEDIA_CLAIM, 1);
    EXPECT_TRUE(a->run(3000, [&] { return owner(*a) > 0 && owner(*a) != a_owns; }));
    const int b_owns = owner(*a);
    b.reset(); // goes away owning it
    EXPECT_TRUE(a->run(3000, [&] { return owner(*a) == 0; })) << b_owns;
}

} // namespace
