// vorne32-cfg on a stand-in for the program: a file with one configuration
// block among other bytes, and files that are not that.
#include "core/host/config_block.h"
#include "core/host/config_tool.h"

#include "bounded_call.h"
#include "console_capture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// The offset of the configuration block inside the 4096-byte image. The rest of the image is 0xAB
// filler, so the tool has to find the block among other bytes.
constexpr long BLOCK_AT = 1000;

struct ConfigTool : ::testing::Test {
    std::string dir, program;

    // Each test gets its own directory from mkdtemp, with the default block written into the
    // program file.
    ConfigTool() {
        std::string tmpl = ::testing::TempDir() + "vorne32-cfg-XXXXXX";
        dir = mkdtemp(tmpl.data());
        program = dir + "/vorne32";
        write_program(config_block_defaults());
    }
    // Removes every name any test may create. unlink and rmdir fail without effect for names a
    // given test never made. The folder is removed before the directory that holds it.
    ~ConfigTool() override {
        for (const char* name : {"vorne32", "link", "fifo", "empty", "plain"})
            unlink((dir + "/" + name).c_str());
        rmdir((dir + "/folder").c_str());
        rmdir(dir.c_str());
    }
    void write_program(const ConfigBlock& b) const {
        std::vector<char> image(4096, static_cast<char>(0xAB));
        std::memcpy(image.data() + BLOCK_AT, &b, sizeof b);
        std::ofstream(program, std::ios::binary).write(image.data(), 4096);
    }

    struct Run {
        int code;
        std::string out, err;
    };
    // Runs the tool's entry point in process with the arguments vorne32-cfg, the path and then the
    // options. It collects what the tool wrote to its two streams through temporary files.
    Run run(const std::string& path, std::vector<const char*> options = {}) const {
        options.insert(options.begin(), {"vorne32-cfg", path.c_str()});
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        Run r{};
        EXPECT_TRUE(returns_promptly(path, [&] {
            r.code = config_tool_run(static_cast<int>(options.size()), options.data(), out, err);
        })) << path;
        r.out = capture(out);
        r.err = capture(err);
        std::fclose(out);
        std::fclose(err);
        return r;
    }
};

// No NUL from the serial name to the end of the block: the name is printed
// up to the end of its field, and nothing past the block is read.
TEST_F(ConfigTool, PrintsAnUnterminatedSerialNameOnlyToTheFieldsEnd) {
    ConfigBlock b = config_block_defaults();
    const std::size_t from = offsetof(ConfigBlock, serial_name);
    // Fills everything from serial_name to the end of the block with 'A', so no NUL follows the
    // name and every later field is made of 0x41 bytes. Four of them give rate 0x41414141 =
    // 1094795585, and one gives heartbeat and post-fader 65. Fields before the name keep their
    // defaults.
    std::memset(reinterpret_cast<char*>(&b) + from, 'A', sizeof b - from);
    write_program(b);
    const Run r = run(program);
    EXPECT_EQ(r.code, 0);
    // Twelve A's: the width of the serial field.
    EXPECT_EQ(r.out, "factory=0 link=2 serial=AAAAAAAAAAAA rate=1094795585 heartbeat=65 "
                     "analyser=1 post-fader=65\n");
}

// A link to the program is followed, as installed programs often are.
TEST_F(ConfigTool, PatchesThroughALinkAndRefusesAnUnsupportedRate) {
    const std::string link = dir + "/link";
    ASSERT_EQ(symlink(program.c_str(), link.c_str()), 0);
    // The plain read afterwards shows that patching through the link changed the program file
    // itself.
    Run r = run(link, {"--link", "1", "--rate", "115200"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(run(program).out.find("link=1 serial=/dev/ttyS0 rate=115200"), std::string::npos);

    // An unsupported rate exits with 2 and lists the supported rates. The program keeps the 115200
    // written before.
    r = run(link, {"--rate", "12345"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("bad value for --rate: 12345\nsupported rates: 1200 2400"),
              std::string::npos)
        << r.err;
    EXPECT_NE(run(program).out.find("rate=115200"), std::string::npos);
}

TEST_F(ConfigTool, RefusesWhatIsNotTheProgram) {
    ASSERT_EQ(mkdir((dir + "/folder").c_str(), 0700), 0);
    ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0600), 0);
    std::ofstream(dir + "/empty").flush();
    // This file is larger than the program image and holds only 'x', so it contains no block.
    std::ofstream(dir + "/plain") << std::string(5000, 'x');
    const struct {
        const char* name;
        int code;
        const char* says;
    } cases[] = {
        {"folder", 2, "is not a regular file"},
        {"fifo", 2, "is not a regular file"},
        {"missing", 2, "cannot read"},
        {"empty", 1, "no unique configuration block"},
        {"plain", 1, "no unique configuration block"},
    };
    for (const auto& c : cases) {
        const std::string path = dir + "/" + c.name;
        // Each path is tried without options and with a patch option. Both runs fail with the same
        // code and message, and nothing reaches standard output.
        for (const std::vector<const char*>& options :
             {std::vector<const char*>{}, std::vector<const char*>{"--link", "3"}}) {
            const Run r = run(path, options);
            EXPECT_EQ(r.code, c.code) << c.name;
            EXPECT_NE(r.err.find(c.says), std::string::npos) << c.name << ": " << r.err;
            EXPECT_EQ(r.out, "") << c.name;
        }
    }
}

} // namespace
