// The control port's options and its key in the settings file.
#include "console_capture.h"
#include "core/host/host_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// The outcome of one parse: the returned code, all text the parser wrote, and the settings it
// filled.
struct Parsed {
    int code;
    std::string out;
    HostSettings s;
};

// Puts the program name in front as argv[0], runs the parser against a temporary file and reads
// back what it printed.
Parsed options(std::vector<const char*> args) {
    args.insert(args.begin(), "vorne32");
    Parsed r{};
    std::FILE* out = std::tmpfile();
    r.code = parse_options(static_cast<int>(args.size()), args.data(), r.s, out);
    r.out = capture(out);
    std::fclose(out);
    return r;
}

// Without -osc the port stays 0, the closed state, and the bind address defaults to loopback.
TEST(OscOptions, ThePortIsClosedUnlessAskedAndBoundToLoopback) {
    Parsed r = options({"-link", "3"});
    EXPECT_EQ(r.code, OPTIONS_CONTINUE);
    EXPECT_EQ(r.s.osc_port, 0u);
    EXPECT_STREQ(r.s.osc_bind, "127.0.0.1");

    r = options({"-osc", "9000", "-tcp-port", "18087"});
    EXPECT_EQ(r.code, OPTIONS_CONTINUE);
    EXPECT_EQ(r.s.osc_port, 9000u);
    EXPECT_EQ(r.s.tcp_port, 18087u);
    EXPECT_STREQ(r.s.osc_bind, "127.0.0.1");

    r = options({"-osc", "9000", "-osc-bind", "127.0.0.2", "-osc-allow", "127.0.0.1"});
    EXPECT_EQ(r.code, OPTIONS_CONTINUE);
    EXPECT_STREQ(r.s.osc_bind, "127.0.0.2");
    EXPECT_STREQ(r.s.osc_allow, "127.0.0.1");

    // Options apply in any order, and a non-loopback bind is accepted once an allow list is given.
    r = options({"-osc-bind", "192.168.1.10", "-osc", "9000", "-osc-allow", "192.168.1.0/24"});
    EXPECT_EQ(r.code, OPTIONS_CONTINUE);
    EXPECT_STREQ(r.s.osc_bind, "192.168.1.10");
}

// Each case must end with code 1 and print exactly its message, nothing more. 0 is refused as a
// port although it is the closed default. A non-loopback bind without -osc-allow is refused even
// when -osc is absent.
TEST(OscOptions, BadValuesAndAnOpenBindWithoutAllowListEndWithOne) {
    const struct {
        std::vector<const char*> args;
        const char* message;
    } cases[] = {
        {{"-osc"}, "invalid port for '-osc'!\n"},
        {{"-osc", "0"}, "invalid port for '-osc'!\n"},
        {{"-osc", "65536"}, "invalid port for '-osc'!\n"},
        {{"-osc", "90x"}, "invalid port for '-osc'!\n"},
        {{"-osc", "-9000"}, "invalid port for '-osc'!\n"},
        {{"-tcp-port", "abc"}, "invalid port for '-tcp-port'!\n"},
        {{"-osc-bind", "localhost"}, "invalid address for '-osc-bind'!\n"},
        {{"-osc-bind"}, "invalid address for '-osc-bind'!\n"},
        {{"-osc-allow", "10.0.0.1;10.0.0.2"}, "invalid address list for '-osc-allow'!\n"},
        {{"-osc", "9000", "-osc-bind", "0.0.0.0"},
         "the control port on 0.0.0.0 needs '-osc-allow'!\n"},
        {{"-osc-bind", "192.168.1.10"}, "the control port on 192.168.1.10 needs '-osc-allow'!\n"},
    };
    for (const auto& c : cases) {
        const Parsed r = options(c.args);
        EXPECT_EQ(r.code, 1) << c.message;
        EXPECT_EQ(r.out, c.message);
    }
}

TEST(OscOptions, HelpListsTheControlPort) {
    std::FILE* out = std::tmpfile();
    print_usage(out);
    const std::string text = capture(out);
    std::fclose(out);
    for (const char* option : {"-osc PORT", "-osc-bind", "-osc-allow", "OSC_PORT=", "-tcp-port"})
        EXPECT_NE(text.find(option), std::string::npos) << option;
}

// The file path carries the process id so parallel runs do not share it.
TEST(OscOptions, TheSettingsFileOpensThePortByItsKey) {
    const std::string path =
        ::testing::TempDir() + "vorne32_osc_" + std::to_string(getpid()) + ".ini";
    const struct {
        const char* text;
        unsigned port;
        bool warned;
    } cases[] = {
        {"[app]\nOSC_PORT=9000\n", 9000, false}, {"[app]\nLANG=en\n", 0, false},
        {"[app]\nOSC_PORT=\n", 0, false},        {"[app]\nOSC_PORT=nine\n", 0, true},
        {"[app]\nOSC_PORT=70000\n", 0, true},    {"[net]\nOSC_PORT=9000\n", 0, false},
    };
    // OSC_PORT counts only under [app]. An empty value leaves 0 quietly, while a non-number or a
    // value above 65535 leaves 0 and writes a warning naming the key.
    for (const auto& c : cases) {
        // The temporary stream is flushed and closed at the end of this statement, so the whole
        // text is on disk before read_osc_port opens it.
        std::ofstream(path) << c.text;
        std::FILE* log = std::tmpfile();
        EXPECT_EQ(read_osc_port(path.c_str(), log), c.port) << c.text;
        EXPECT_EQ(capture(log).find("OSC_PORT") != std::string::npos, c.warned) << c.text;
        std::fclose(log);
    }
    std::remove(path.c_str());
}

} // namespace
