/*
 * Tests the host's two-pass option parsing, the per-user folder path, the INI reader and writer
 * for section app, and the fixed-layout configuration block with its search in a byte image. The
 * option tests put the program name in front as argv[0]. They send everything the parser prints to
 * a temporary file, which is read back into a string so messages can be compared exactly. IniTest
 * gives each test one temporary file named by process id, removed before and after the test. The
 * block tests start from config_block_defaults and compare raw bytes at fixed offsets.
 */
#include "console_capture.h"
#include "core/host/config_block.h"
#include "core/host/config_block_find.h"
#include "core/host/host_settings.h"
#include "core/host/ini_file.h"
#include "core/version.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// The result of one second pass: its return code, everything it printed, and the settings it
// filled in; r{} value-initialises the whole run first.
struct OptionRun {
    int code;
    std::string out;
    HostSettings s;
};

// Takes the list by value so the program name can be inserted as argv[0] without touching the
// caller's list; argc then counts that name too.
OptionRun second_pass(std::vector<const char*> args) {
    args.insert(args.begin(), "vorne32");
    OptionRun r{};
    // tmpfile gives the parser a real FILE* to print to; the output is captured before the file is
    // closed, so that order matters.
    std::FILE* out = std::tmpfile();
    r.code = parse_options(static_cast<int>(args.size()), args.data(), r.s, out);
    r.out = capture(out);
    std::fclose(out);
    return r;
}

TEST(Options, SecondPassSwitchesAndValues) {
    // foo is a stray word between options; the pass carries on past it and still reads -pr.
    OptionRun r = second_pass({"-gbar", "1", "foo", "-pr", "1"});
    EXPECT_EQ(r.code, OPTIONS_CONTINUE);
    EXPECT_TRUE(r.s.sw.show_global_bar);
    EXPECT_TRUE(r.s.sw.print_link_rx);
    EXPECT_FALSE(r.s.sw.take_over_panel);

    r = second_pass({"-panel", "-pr", "1"}); // a switch without a value
    EXPECT_EQ(r.code, OPTIONS_CONTINUE);
    EXPECT_TRUE(r.s.sw.take_over_panel);
    EXPECT_TRUE(r.s.sw.print_link_rx);

    r = second_pass({"-ps"}); // a missing value counts as 0
    EXPECT_EQ(r.code, OPTIONS_CONTINUE);
    EXPECT_FALSE(r.s.sw.print_link_tx);

    // Values are read as leading digits, so 7x gives 7 and sets -ps. -log6951 takes the negative
    // value -3. -wdc takes no value here, so -link still reads 3.
    r = second_pass({"-ps", "7x", "-log6951", "-3", "-wdc", "-link", "3", "-serial", "/dev/pts/4",
                     "-rate", "115200", "-discover", "lo"});
    EXPECT_EQ(r.code, OPTIONS_CONTINUE);
    EXPECT_TRUE(r.s.sw.print_link_tx);
    EXPECT_EQ(r.s.media_log_level, -3);
    EXPECT_EQ(r.s.link_mode, 3);
    EXPECT_STREQ(r.s.serial_path, "/dev/pts/4");
    EXPECT_EQ(r.s.serial_rate, 115200u);
    EXPECT_STREQ(r.s.discover_adapter, "lo");
}

// Each case must end the pass with code 1 and print exactly the message shown, without
// OPTIONS_CONTINUE or 0.
TEST(Options, UnknownOptionsAndBadValuesEndWithOne) {
    // The parser appends this list after any rejected -rate value, so a rate must be one of these
    // exact numbers.
    const std::string rates = " supported rates: 1200 2400 4800 9600 19200 38400 57600 115200 "
                              "128000 230400 460800 500000 576000 921600 1000000 1152000 1500000 "
                              "2000000 2500000 3000000 3500000 4000000\n";
    // Covers an unknown switch, and a name with format signs that is printed literally. Covers a
    // link mode that is out of range or missing. Covers rates that are negative, overflowing, not
    // in the list, not numeric, or missing; a missing rate shows as empty quotes.
    const struct {
        std::vector<const char*> args;
        std::string message;
    } cases[] = {
        {{"-mkdef"}, "unknow parameter '-mkdef'!\n"},
        {{"-gbar", "1", "-x%s%n"}, "unknow parameter '-x%s%n'!\n"},
        {{"--help"}, "unknow parameter '--help'!\n"},
        {{"-link", "9"}, "invalid link mode for '-link'!\n"},
        {{"-link"}, "invalid link mode for '-link'!\n"},
        {{"-rate", "-5"}, "unsupported serial rate '-5'!" + rates},
        {{"-rate", "99999999999"}, "unsupported serial rate '99999999999'!" + rates},
        {{"-rate", "128001"}, "unsupported serial rate '128001'!" + rates},
        {{"-rate", "fast"}, "unsupported serial rate 'fast'!" + rates},
        {{"-link", "1", "-rate"}, "unsupported serial rate ''!" + rates},
    };
    for (const auto& c : cases) {
        const OptionRun r = second_pass(c.args);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.out, c.message);
    }
}

// option_number reads an optional sign and then digits from the very start, stopping at the first
// other character.
TEST(Options, NumbersReadOnlyLeadingDigits) {
    const struct {
        const char* text;
        long value;
    } cases[] = {{"12", 12},  {"+7", 7},  {"-4", -4},
                 {"3abc", 3}, {"abc", 0}, {"", 0},
                 {"-", 0},    {" 5", 0},  {"99999999999999999999999", 0},
                 {nullptr, 0}};
    // Text with no digits, a leading space, a bare sign, an overflowing value and null all give 0;
    // 3abc gives 3.
    for (const auto& c : cases)
        EXPECT_EQ(option_number(c.text), c.value) << (c.text ? c.text : "null");
}

// The first pass runs its side effects through the callbacks in EarlyActions, each handed the user
// pointer. Log records the order of calls, and probe_ok picks success or failure.
TEST(Options, FirstPassRunsItsActionsInOrder) {
    struct Log {
        std::string calls;
        bool probe_ok = true;
    } log;
    EarlyActions a;
    a.user = &log;
    a.make_preset = [](void* u) { static_cast<Log*>(u)->calls += "mkdef;"; };
    a.wait_datacenter = [](void* u) {
        static_cast<Log*>(u)->calls += "wdc;";
        return static_cast<Log*>(u)->probe_ok;
    };
    // The per-user folder fails like the probe does.
    a.use_user_dir = [](void* u) {
        static_cast<Log*>(u)->calls += "userdir;";
        return static_cast<Log*>(u)->probe_ok;
    };
    // From the table: -wdc prints its waiting line, then ok or error, and continues either way.
    // -mkdef ends the pass with 0 and stops reading, so a second -wdc after it never runs. An
    // unknown switch is ignored in this pass. A failing -user-dir ends the pass with 1 before
    // -mkdef can run.
    const struct {
        std::vector<const char*> args;
        bool probe_ok;
        int code;
        const char* calls;
        const char* out;
    } cases[] = {
        {{"-ps", "1"}, true, OPTIONS_CONTINUE, "", ""},
        {{"-wdc"}, true, OPTIONS_CONTINUE, "wdc;", "waiting datacenter...\nok!\n"},
        {{"-wdc"}, false, OPTIONS_CONTINUE, "wdc;", "waiting datacenter...\nerror!\n"},
        {{"-wdc", "-mkdef", "-wdc"}, true, 0, "wdc;mkdef;", "waiting datacenter...\nok!\n"},
        {{"-bogus", "-mkdef"}, true, 0, "mkdef;", ""},
        {{"-user-dir", "-ps", "1"}, true, OPTIONS_CONTINUE, "userdir;", ""},
        {{"-user-dir", "-mkdef"}, false, 1, "userdir;", ""},
    };
    for (const auto& c : cases) {
        // Resets the call record and sets the value both callbacks return for this case.
        log = Log{"", c.probe_ok};
        std::vector<const char*> args = c.args;
        args.insert(args.begin(), "vorne32");
        std::FILE* out = std::tmpfile();
        EXPECT_EQ(parse_options_early(static_cast<int>(args.size()), args.data(), a, out), c.code);
        EXPECT_EQ(capture(out), c.out);
        std::fclose(out);
        EXPECT_EQ(log.calls, c.calls);
    }
    // --help and --version both end the first pass with 0. The usage text is only checked for two
    // option names, while the version line must match exactly.
    std::vector<const char*> help = {"vorne32", "--help"};
    std::FILE* out = std::tmpfile();
    EXPECT_EQ(parse_options_early(2, help.data(), a, out), 0);
    const std::string usage = capture(out);
    EXPECT_NE(usage.find("-discover"), std::string::npos);
    EXPECT_NE(usage.find("-panel"), std::string::npos);
    std::fclose(out);
    std::vector<const char*> version = {"vorne32", "--version"};
    out = std::tmpfile();
    EXPECT_EQ(parse_options_early(2, version.data(), a, out), 0);
    EXPECT_EQ(capture(out), std::string("vorne32 ") + VORNE32_VERSION + "\n");
    std::fclose(out);
}

// The per-user folder the desktop entry works in.
TEST(HostSettings, UserDirFollowsXdgThenHome) {
    // From the table: an absolute XDG value gets the program folder appended. An empty, null or
    // relative XDG value falls back to HOME plus .config. With no usable XDG value, a null or
    // relative HOME fails.
    const struct {
        const char* xdg;
        const char* home;
        bool ok;
        const char* path;
    } cases[] = {
        {"/cfg", "/home/u", true, "/cfg/vorne32"},
        {"", "/home/u", true, "/home/u/.config/vorne32"},
        {nullptr, "/home/u", true, "/home/u/.config/vorne32"},
        {"relative", "/home/u", true, "/home/u/.config/vorne32"}, // not absolute: ignored
        {nullptr, nullptr, false, ""},
        {nullptr, "relative", false, ""},
    };
    for (const auto& c : cases) {
        // The buffer starts empty, and only successful cases compare it.
        char path[64] = "";
        EXPECT_EQ(user_dir_path(c.xdg, c.home, path, sizeof path), c.ok) << (c.xdg ? c.xdg : "-");
        if (c.ok) {
            EXPECT_STREQ(path, c.path);
        }
    }
    // Eight bytes cannot hold the XDG path plus the appended folder, so the call returns false
    // even though HOME is not needed.
    char tiny[8];
    EXPECT_FALSE(user_dir_path("/a/long/folder", nullptr, tiny, sizeof tiny)) << "does not fit";
}

// A fresh fixture is built for every test, so each test starts without the file. write replaces
// the whole file and read returns it byte for byte.
class IniTest : public ::testing::Test {
  protected:
    // One file per process: the plain and sanitizer suites run side by side.
    IniTest()
        : path(::testing::TempDir() + "vorne32_nativecfg_" + std::to_string(getpid()) + ".ini") {
        // Removing first keeps a file left by an earlier run out of this test.
        std::remove(path.c_str());
    }
    ~IniTest() override { std::remove(path.c_str()); }
    // The temporary ofstream is flushed and closed at the end of the statement, so the file is
    // complete before the code under test opens it.
    void write(const std::string& text) { std::ofstream(path) << text; }
    std::string read() {
        std::ifstream in(path);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::string path;
};

// With no file, the language falls back to en and debug mode is off.
TEST_F(IniTest, MissingFileGivesDefaults) {
    char lang[HOST_SETTING_SIZE];
    read_language(path.c_str(), lang, sizeof lang);
    EXPECT_STREQ(lang, "en");
    EXPECT_FALSE(read_debug_mode(path.c_str()));
}

TEST_F(IniTest, ReadsKeysOfSectionApp) {
    // From the table: section and key names match in any case, and values are trimmed of spaces
    // and CR. An empty LANG gives en. DEBUG is on only for the lowercase value yes. Keys in
    // another section or before any section are ignored. A long value is cut to its first 11
    // characters here. Malformed lines are skipped.
    const struct {
        const char* text;
        const char* lang;
        bool debug;
    } cases[] = {
        {"[app]\nLANG=zh-cn\nDEBUG=yes\n", "zh-cn", true},
        {"[APP]\r\n lang = zh-cn \r\ndebug=yes\r\n", "zh-cn", true},
        {"[app]\nLANG=\nDEBUG=Yes\n", "en", false},
        {"[other]\nLANG=zh-cn\n[app]\nDEBUG=no\n", "en", false},
        {"LANG=zh-cn\n", "en", false},
        {"[app]\nLANG=a-very-long-language-name\n", "a-very-long", false},
        {"garbage\n\x01\x02[app\n=\n[app]\nLANG\n", "en", false},
    };
    for (const auto& c : cases) {
        write(c.text);
        char lang[HOST_SETTING_SIZE];
        read_language(path.c_str(), lang, sizeof lang);
        EXPECT_STREQ(lang, c.lang) << c.text;
        EXPECT_EQ(read_debug_mode(path.c_str()), c.debug) << c.text;
    }
}

TEST_F(IniTest, WritingTheLanguageKeepsTheRest) {
    // write_language replaces an existing LANG in place. A missing key is added after the last key
    // of app, before any blank line and the next section. A missing section is appended at the end
    // of the file, and comments and other sections are kept.
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"", "[app]\nLANG=zh-cn\n"},
        {"[app]\nDEBUG=yes\nLANG=en\n", "[app]\nDEBUG=yes\nLANG=zh-cn\n"},
        {"[app]\nDEBUG=yes\n\n[net]\nX=1\n", "[app]\nDEBUG=yes\nLANG=zh-cn\n\n[net]\nX=1\n"},
        {"; comment\n[net]\nX=1\n", "; comment\n[net]\nX=1\n[app]\nLANG=zh-cn\n"},
    };
    for (const auto& c : cases) {
        write(c.before);
        ASSERT_TRUE(write_language(path.c_str(), "zh-cn"));
        EXPECT_EQ(read(), c.after) << c.before;
    }
    // Writing fails when the file's folder does not exist; the last argument is an output stream,
    // here stdout.
    EXPECT_FALSE(ini_write("/nonexistent-dir/x.ini", "app", "LANG", "en", stdout));
}

// The marker fills the first 47 bytes and the serial name sits at offset 56 as a C string. The
// three bytes at 68, read little-endian, hold 128000.
TEST(ConfigBlock, LayoutDefaultsAndFactoryWord) {
    const ConfigBlock b = config_block_defaults();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&b);
    EXPECT_EQ(std::memcmp(bytes, CONFIG_MARKER, 47), 0);
    EXPECT_EQ(bytes[47], 1);
    EXPECT_EQ(bytes[48], 1);
    EXPECT_EQ(bytes[52], 2);
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 56), "/dev/ttyS0");
    EXPECT_EQ(bytes[68] | bytes[69] << 8 | bytes[70] << 16, 128000);
    EXPECT_EQ(bytes[72], 1);
    EXPECT_EQ(bytes[73], 1);
    EXPECT_EQ(bytes[76], 10);
    EXPECT_FALSE(config_block_is_factory(b));

    // The factory word KESTREL is written with its NUL over the start of the marker. All eight
    // bytes must match, so a letter in place of the NUL does not count.
    ConfigBlock f = b;
    std::memcpy(f.marker, "KESTREL", 8);
    EXPECT_TRUE(config_block_is_factory(f));
    f.marker[7] = 'X'; // a letter where the NUL should be
    EXPECT_FALSE(config_block_is_factory(f));

    // factory_access follows the factory word, and the link mode and serial name are taken from
    // the block into the settings.
    HostSettings s;
    host_settings_from_block(s, f);
    EXPECT_FALSE(s.factory_access);
    std::memcpy(f.marker, "KESTREL", 8);
    f.link_mode = 3;
    std::memcpy(f.serial_name, "/dev/pts/11", 12);
    host_settings_from_block(s, f);
    EXPECT_TRUE(s.factory_access);
    EXPECT_EQ(s.link_mode, 3);
    EXPECT_STREQ(s.serial_path, "/dev/pts/11");
}

TEST(ConfigBlock, FoundByMarkerOrByItsTailBehindTheFactoryWord) {
    // The image is filled with one repeated byte, so only the copied block can match.
    std::vector<std::uint8_t> image(4096, 0xAB);
    const ConfigBlock b = config_block_defaults();
    std::memcpy(image.data() + 1000, &b, sizeof b);
    EXPECT_EQ(config_block_find(image.data(), image.size()), 1000);
    // With the marker replaced by the factory word, the block is still found at 1000 through the
    // bytes that follow the word.
    std::memcpy(image.data() + 1000, "KESTREL", 8);
    EXPECT_EQ(config_block_find(image.data(), image.size()), 1000);
    std::memcpy(image.data() + 3000, &b, sizeof b); // a second copy: ambiguous
    EXPECT_EQ(config_block_find(image.data(), image.size()), -1);
    // Only 50 bytes of the first copy fall inside the first 1050 bytes, so no whole block is
    // there.
    EXPECT_EQ(config_block_find(image.data(), 1050), -1); // cut short: not a whole block
    std::vector<std::uint8_t> empty(100, 0);
    // An all-zero image holds no block; -1 is returned both for none and for more than one.
    EXPECT_EQ(config_block_find(empty.data(), empty.size()), -1);
}

} // namespace
