// preset.bin lives in the shared temporary folder and nativecfg.ini in the
// working directory: what others leave under those names must neither be
// overwritten through, nor hang the program, nor fill its memory, and a
// reader must never see half a file.
#include "core/host/host_settings.h"
#include "core/host/ini_file.h"
#include "core/params/preset.h"

#include "bounded_call.h"
#include "console_capture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Kinds of entry planted at a path before the code under test opens it: a symlink to the victim
// file, a symlink to a device, a named pipe and a directory.
enum Neighbour { LINK_TO_FILE, LINK_TO_DEVICE, FIFO, DIRECTORY };

// Contents of the file the links point at; each test checks it is unchanged afterwards.
const char* const VICTIM_TEXT = "[app]\nLANG=zh-cn\nDEBUG=yes\n";

// Per-test fixture: a fresh temporary directory holding the victim file, plus a tmpfile passed as
// the console that the code under test prints to.
struct Neighbours : ::testing::Test {
    std::string dir, victim;
    std::FILE* console = std::tmpfile();

    Neighbours() {
        // mkdtemp replaces the six X characters in place, so the template must be a writable
        // buffer, which tmpl.data() gives.
        std::string tmpl = ::testing::TempDir() + "vorne32-files-XXXXXX";
        dir = mkdtemp(tmpl.data());
        victim = dir + "/victim";
        write(victim, VICTIM_TEXT);
    }
    // Removes every listed entry. It tries rmdir first so planted directories go, and falls back
    // to unlink for files, links and pipes. Unlinking a symlink removes the link and leaves the
    // victim.
    ~Neighbours() override {
        std::fclose(console);
        std::vector<std::string> names = entries();
        for (const std::string& n : names) {
            const std::string p = dir + "/" + n;
            if (rmdir(p.c_str()) != 0) unlink(p.c_str());
        }
        rmdir(dir.c_str());
    }
    // Skips names starting with a dot, which drops . and ..; tests count the rest to see that no
    // temporary file is left behind.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        if (DIR* d = opendir(dir.c_str())) {
            while (dirent* e = readdir(d))
                if (e->d_name[0] != '.') names.push_back(e->d_name);
            closedir(d);
        }
        return names;
    }
    static void write(const std::string& path, const std::string& bytes) {
        // The stream is a temporary, so it is flushed and closed by the end of the statement.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    static std::string read(const std::string& path) {
        std::ifstream f(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    }
    // An ASSERT inside this void helper only returns from the helper, so the calling test carries
    // on after a failed plant.
    void plant(Neighbour n, const std::string& path) const {
        switch (n) {
        case LINK_TO_FILE:
            ASSERT_EQ(symlink(victim.c_str(), path.c_str()), 0);
            break;
        case LINK_TO_DEVICE:
            ASSERT_EQ(symlink("/dev/null", path.c_str()), 0);
            break;
        case FIFO:
            // Opening a FIFO for reading blocks until a writer appears, so any open of this path
            // must not stall the test.
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
            break;
        case DIRECTORY:
            ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
            break;
        }
    }
    // What the console got since the last look.
    std::string said() {
        // Reads what has been printed so far, then rewinds and truncates, so the next call sees
        // only new text.
        const std::string text = capture(console);
        std::rewind(console);
        EXPECT_EQ(ftruncate(fileno(console), 0), 0);
        return text;
    }
};

std::string good_image() {
    // One block repeated PRESET_BLOCK_COUNT times forms the whole image that a successful write
    // must leave on disk.
    static std::uint8_t block[PRESET_BLOCK_SIZE];
    preset_block_build(block);
    std::string image;
    for (int b = 0; b < PRESET_BLOCK_COUNT; ++b)
        image.append(reinterpret_cast<const char*>(block), PRESET_BLOCK_SIZE);
    return image;
}

} // namespace

TEST_F(Neighbours, PresetFileIsOnlyEverARegularFile) {
    const std::string path = dir + "/preset.bin";
    for (Neighbour n : {LINK_TO_FILE, LINK_TO_DEVICE, FIFO, DIRECTORY}) {
        plant(n, path);
        PresetWrite result = PRESET_WRITTEN;
        // The calls run under returns_promptly, whose result must be true for every planted kind,
        // including the FIFO.
        EXPECT_TRUE(returns_promptly(path, [&] {
            result = preset_file_write_path(path.c_str(), console);
        })) << n;
        EXPECT_EQ(result, PRESET_REFUSED) << n;
        // The refusal must name the path on the console, and the victim's text must survive each
        // kind.
        EXPECT_NE(said().find(path + " is not a regular file"), std::string::npos) << n;
        EXPECT_EQ(read(victim), VICTIM_TEXT) << n;
        // The planted entry is removed before the next kind is planted at the same path, since
        // symlink, mkfifo and mkdir all fail on an existing name.
        if (rmdir(path.c_str()) != 0) unlink(path.c_str());
    }
}

// What a writer killed mid-write used to leave: the first 81920 bytes.
TEST_F(Neighbours, TruncatedPresetFileIsReplacedWhole) {
    const std::string path = dir + "/preset.bin";
    const std::string good = good_image();
    // 81920 bytes is a leading part of the full image; the writer must replace it with the whole
    // image and print nothing.
    write(path, good.substr(0, 81920));
    EXPECT_EQ(preset_file_write_path(path.c_str(), console), PRESET_WRITTEN);
    EXPECT_EQ(read(path), good);
    EXPECT_EQ(said(), "");
    // Two entries: the victim and preset.bin.
    EXPECT_EQ(entries().size(), 2u) << "no temporary file is left behind";
}

// A reader keeps reading the file while it is repaired again and again.
TEST_F(Neighbours, PresetReaderNeverSeesAPartialImage) {
    const std::string path = dir + "/preset.bin";
    std::string damaged = good_image();
    // Flipping one bit in block 2 makes each staged file differ from the good image, so every
    // round has something to write.
    damaged[2 * PRESET_BLOCK_SIZE + 100] ^= 1;
    std::atomic<bool> stop{false};
    std::atomic<int> reads{0}, partial{0};
    std::thread reader([&] {
        while (!stop.load()) {
            const std::string seen = read(path);
            // An empty read, as when the open fails, is not counted; any other size than
            // PRESET_FILE_SIZE counts as partial.
            if (!seen.empty() && seen.size() != static_cast<std::size_t>(PRESET_FILE_SIZE))
                ++partial;
            ++reads;
        }
    });
    const std::string staged = dir + "/staged";
    for (int round = 0; round < 40; ++round) {
        write(staged, damaged);
        // rename puts the damaged file in place in one step, so the test's own side never exposes
        // a partial file to the reader.
        ASSERT_EQ(rename(staged.c_str(), path.c_str()), 0);
        ASSERT_EQ(preset_file_write_path(path.c_str(), console), PRESET_WRITTEN);
    }
    stop = true;
    reader.join();
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(partial.load(), 0);
}

TEST_F(Neighbours, SettingsFileIsOnlyEverARegularFile) {
    const std::string path = dir + "/nativecfg.ini";
    for (Neighbour n : {LINK_TO_FILE, LINK_TO_DEVICE, FIFO, DIRECTORY}) {
        plant(n, path);
        // Prefilled with "?" and true, so the defaults "en" and false must actually be stored.
        char lang[HOST_SETTING_SIZE] = "?";
        bool debug = true, written = true;
        EXPECT_TRUE(returns_promptly(path, [&] {
            read_language(path.c_str(), lang, sizeof lang, console);
            debug = read_debug_mode(path.c_str(), console);
            written = write_language(path.c_str(), "zh-cn", console);
        })) << n;
        // A path that is not a regular file yields the defaults, language en and debug off, and
        // writing is refused; both console messages must appear.
        EXPECT_STREQ(lang, "en") << n;
        EXPECT_FALSE(debug) << n;
        EXPECT_FALSE(written) << n;
        const std::string text = said();
        EXPECT_NE(text.find(path + " is not a regular file: the defaults are used"),
                  std::string::npos)
            << n << text;
        EXPECT_NE(text.find(path + " is not a regular file: not written"), std::string::npos)
            << n << text;
        EXPECT_EQ(read(victim), VICTIM_TEXT) << n;
        if (rmdir(path.c_str()) != 0) unlink(path.c_str());
    }
}

// Only the first 64 kB are read: keys past them keep their defaults, a line
// the limit cuts is not half read, and the file is not rewritten (that would
// lose its tail).
TEST_F(Neighbours, OversizedSettingsFileIsReadUpToTheLimit) {
    const std::string path = dir + "/nativecfg.ini";
    const struct {
        const char* name;
        std::string text;
        bool debug;
    } cases[] = {
        {"key past the limit", "[app]\nLANG=zh-cn\n" + std::string(200000, ';') + "\nDEBUG=yes\n",
         false},
        {"line cut by the limit",
         "[app]\nLANG=zh-cn\n;" + std::string(INI_FILE_MAX - 28, ';') + "\nDEBUG=yesterday\n",
         false},
        {"just inside the limit",
         "[app]\nLANG=zh-cn\n;" + std::string(INI_FILE_MAX - 38, ';') + "\nDEBUG=yes\n", true},
    };
    // In each case LANG, near the start, is always read. DEBUG is read only when its whole line
    // lies inside INI_FILE_MAX, so a line cut at the limit reads as absent.
    for (const auto& c : cases) {
        write(path, c.text);
        char lang[HOST_SETTING_SIZE];
        read_language(path.c_str(), lang, sizeof lang, console);
        EXPECT_STREQ(lang, "zh-cn") << c.name;
        EXPECT_EQ(read_debug_mode(path.c_str(), console), c.debug) << c.name;
        // A file over the limit must not be rewritten: write_language fails, the size message
        // appears, and the text stays byte for byte.
        const bool over = c.text.size() > INI_FILE_MAX;
        EXPECT_EQ(write_language(path.c_str(), "en", console), !over) << c.name;
        EXPECT_EQ(said().find("is larger than 65536 bytes") != std::string::npos, over) << c.name;
        if (over) {
            EXPECT_EQ(read(path), c.text) << c.name;
        }
    }
}

// The language is written through a temporary file: the file keeps its
// permissions and nothing is left beside it.
TEST_F(Neighbours, SettingsFileIsReplacedWhole) {
    const std::string path = dir + "/nativecfg.ini";
    write(path, "; mine\n[app]\nDEBUG=yes\n");
    // Mode 0600 is set here so the check below shows whether the replacement kept the mode.
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    ASSERT_TRUE(write_language(path.c_str(), "zh-cn", console));
    // The new key is added after the existing lines; the comment and the DEBUG line are kept.
    EXPECT_EQ(read(path), "; mine\n[app]\nDEBUG=yes\nLANG=zh-cn\n");
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Two entries: the victim and nativecfg.ini.
    EXPECT_EQ(entries().size(), 2u);
    EXPECT_EQ(said(), "");
}
