/*
 * Checks the preset image and the preset file. preset_build fills a PARAM_COUNT word image, and
 * its entries are checked per channel through param_id and by absolute id. preset_file_write_path
 * stores that image as PRESET_BLOCK_COUNT copies of one block, each closed by a CRC-16/MODBUS. On
 * a later call it returns PRESET_UNCHANGED when the file already matches and rewrites the file
 * whole when it does not. It returns PRESET_FAILED when it cannot write, and preset_file_write
 * takes only a name, which ends up under TMPDIR.
 */
#include "core/params/preset.h"

#include "core/util/crc16.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Builds the default image once per test. at() reads one channel parameter by channel type,
// channel index and slot, and leaves the id arithmetic to param_id.
class PresetImage : public ::testing::Test {
  protected:
    PresetImage() { preset_build(w); }
    std::uint16_t at(ChannelType t, unsigned c, unsigned slot) const {
        return w[param_id(t, c, slot)];
    }
    std::uint16_t w[PARAM_COUNT];
};

// Some defaults depend on the channel index and not only the slot. Inputs 32 and 33 swap which of
// slots 29 and 30 holds 1200, buses 16 and 17 do the same with slots 84 and 85, and effect 229
// alternates between 1 and 17.
TEST_F(PresetImage, ChannelDefaults) {
    const struct {
        ChannelType type;
        unsigned index, slot;
        std::uint16_t value;
    } cases[] = {
        {CH_INPUT, 0, 2, 1},        {CH_INPUT, 7, 3, 80},        {CH_INPUT, 7, 11, 100},
        {CH_INPUT, 7, 12, 0},       {CH_INPUT, 7, 29, 1200},     {CH_INPUT, 33, 29, 0},
        {CH_INPUT, 32, 29, 1200},   {CH_INPUT, 32, 30, 0},       {CH_INPUT, 33, 30, 1200},
        {CH_INPUT, 0, 42, 5000},    {CH_INPUT, 0, 48, 20},       {CH_INPUT, 0, 49, 0x80C4},
        {CH_INPUT, 0, 50, 21},      {CH_INPUT, 0, 51, 20600},    {CH_INPUT, 5, 52, 7},
        {CH_INPUT, 5, 53, 0x8320},  {CH_INPUT, 5, 57, 400},      {CH_INPUT, 5, 65, 12000},
        {CH_INPUT, 5, 66, 500},     {CH_INPUT, 5, 67, 100},      {CH_INPUT, 5, 4, 128},
        {CH_INPUT, 5, 68, 7},       {CH_INPUT, 5, 69, 20000},    {CH_INPUT, 5, 71, 100},
        {CH_EFFECT, 0, 181, 0},     {CH_EFFECT, 0, 182, 1},      {CH_EFFECT, 3, 200, 1200},
        {CH_EFFECT, 3, 196, 0},     {CH_EFFECT, 1, 206, 0x80C4}, {CH_EFFECT, 1, 225, 7},
        {CH_EFFECT, 1, 226, 20000}, {CH_EFFECT, 0, 229, 1},      {CH_EFFECT, 1, 229, 17},
        {CH_EFFECT, 2, 229, 1},     {CH_EFFECT, 3, 229, 17},     {CH_EFFECT, 3, 231, 78},
        {CH_BUS, 13, 72, 0},        {CH_BUS, 14, 72, 1200},      {CH_BUS, 0, 75, 0},
        {CH_BUS, 0, 77, 0},         {CH_BUS, 0, 81, 5000},       {CH_BUS, 16, 84, 1200},
        {CH_BUS, 16, 85, 0},        {CH_BUS, 17, 84, 0},         {CH_BUS, 17, 85, 1200},
        {CH_BUS, 3, 94, 0x8276},    {CH_BUS, 3, 118, 16000},     {CH_BUS, 3, 122, 0x80FA},
        {CH_BUS, 3, 178, 12000},    {CH_BUS, 3, 180, 100},       {CH_DCA, 0, 236, 0},
        {CH_MUTE_GROUP, 0, 244, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(at(c.type, c.index, c.slot), c.value)
            << int(c.type) << "/" << c.index << "/" << c.slot;
}

// These ids are absolute positions in the image, not param_id results. The commented groups are
// runs of consecutive words, so a shift in that record layout moves every value in the group.
TEST_F(PresetImage, GlobalDefaultsAndEffectMemory) {
    const struct {
        unsigned id;
        std::uint16_t value;
    } cases[] = {
        {0, 0},
        {2513, 1000},
        {2514, 800},
        {2515, 1200},
        {2532, 1200},
        {2533, 1},
        {2564, 32},
        {2565, 1},
        {2596, 32},
        {2597, 50},
        {2660, 50},
        {2661, 1},
        {2692, 1},
        {2693, 1},
        {2726, 34},
        {4852, 100},
        {4853, 1200},
        {4854, 0},
        {4855, 1},
        {4872, 18},
        {5116, 1},
        {5119, 1},
        {5217, 0},
        {5862, 0},
        // effect channel 0, records 3 and 10; effect channel 1, record 10
        {5228, 3},
        {5229, 8},
        {5230, 80},
        {5263, 10},
        {5264, 30},
        {5265, 50},
        {5424, 10},
        {5425, 70},
        {5426, 50},
        {5378, 0},
        // record 17 of the last block
        {5700 + 1 + 80, 1},
        {5700 + 1 + 81, 0},
        {5700 + 1 + 82, 78},
        {5860, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(w[c.id], c.value) << c.id;
}

// The nine ASCII digits give 0x4B37, the standard CRC-16/MODBUS check value. The five-byte frame
// pins the result for a real request, and an empty input returns the initial register 0xFFFF
// untouched.
TEST(Crc16, ModbusCheckValuesAndAFrame) {
    const std::uint8_t digits[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(crc16_modbus(digits, 9), 0x4B37);
    const std::uint8_t request0[] = {0x80, 0x05, 0x06, 0x00, 0x00};
    EXPECT_EQ(crc16_modbus(request0, 5), 0x13C5);
    EXPECT_EQ(crc16_modbus(digits, 0), 0xFFFF);
}

// Each test gets its own directory from mkdtemp, which fills the template in place, and path names
// a file inside it. The destructor removes the file first, because rmdir only removes an empty
// directory.
class PresetFile : public ::testing::Test {
  protected:
    PresetFile() {
        char tmpl[] = "/tmp/vorne32-preset-XXXXXX";
        dir = mkdtemp(tmpl);
        path = dir + "/preset.bin";
    }
    ~PresetFile() override {
        std::remove(path.c_str());
        rmdir(dir.c_str());
    }
    // Reads the whole file as raw bytes; a file that cannot be opened gives an empty vector.
    std::vector<std::uint8_t> read() const {
        std::ifstream f(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    }
    void write(const std::vector<std::uint8_t>& bytes) const {
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
    }
    // The stat result is not checked, so a missing file leaves st zeroed and gives a zero time.
    timespec mtime() const {
        struct stat st {};
        stat(path.c_str(), &st);
        return st.st_mtim;
    }
    std::string dir, path;
};

// Each block holds the image as words, low byte first, then zero padding, then a two-byte CRC over
// everything before it, also low byte first. Four sample ids stand in for the whole image, from
// the first word to 5862.
TEST_F(PresetFile, WritesTwelveIdenticalBlocksWithTheirCrc) {
    ASSERT_EQ(preset_file_write_path(path.c_str()), PRESET_WRITTEN);
    const std::vector<std::uint8_t> bytes = read();
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(PRESET_FILE_SIZE));
    std::uint16_t image[PARAM_COUNT];
    preset_build(image);
    for (int b = 0; b < PRESET_BLOCK_COUNT; ++b) {
        const std::uint8_t* block = bytes.data() + b * PRESET_BLOCK_SIZE;
        for (int i : {0, 75, 2513, 5862}) {
            EXPECT_EQ(block[2 * i], image[i] & 0xFF) << i;
            EXPECT_EQ(block[2 * i + 1], image[i] >> 8) << i;
        }
        // ASSERT stops at the first nonzero padding byte instead of reporting every one of them.
        for (int k = 2 * PARAM_COUNT; k < PRESET_BLOCK_SIZE - 2; ++k)
            ASSERT_EQ(block[k], 0) << k;
        const std::uint16_t crc = crc16_modbus(block, PRESET_BLOCK_SIZE - 2);
        EXPECT_EQ(block[PRESET_BLOCK_SIZE - 2], crc & 0xFF);
        EXPECT_EQ(block[PRESET_BLOCK_SIZE - 1], crc >> 8);
    }
}

// The file's times are set back to second 1000000, so any rewrite would move mtime. An unchanged
// mtime shows that the second call only read and compared the file.
TEST_F(PresetFile, CorrectFileIsLeftUntouched) {
    ASSERT_EQ(preset_file_write_path(path.c_str()), PRESET_WRITTEN);
    const timespec before = {1000000, 0};
    const timespec times[2] = {before, before};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    EXPECT_EQ(preset_file_write_path(path.c_str()), PRESET_UNCHANGED);
    EXPECT_EQ(mtime().tv_sec, before.tv_sec);
}

TEST_F(PresetFile, DamagedOrMisSizedFileIsRewrittenWhole) {
    ASSERT_EQ(preset_file_write_path(path.c_str()), PRESET_WRITTEN);
    const std::vector<std::uint8_t> good = read();

    std::vector<std::uint8_t> third_block_off = good;
    // The flipped bit lies in the third block, so a check of only the first block would pass it.
    // The short, long and empty files test the size rule, and every case must end as exactly the
    // good bytes.
    third_block_off[2 * PRESET_BLOCK_SIZE + 100] ^= 1;
    std::vector<std::uint8_t> short_file(good.begin(), good.end() - 1);
    std::vector<std::uint8_t> long_file = good;
    long_file.push_back(0);
    for (const auto& bad : {third_block_off, short_file, long_file, std::vector<std::uint8_t>{}}) {
        write(bad);
        EXPECT_EQ(preset_file_write_path(path.c_str()), PRESET_WRITTEN);
        EXPECT_EQ(read(), good);
    }
}

TEST_F(PresetFile, UnwritablePlaceFailsQuietly) {
    // The parent directory does not exist, so no file can be created and the call reports
    // PRESET_FAILED.
    EXPECT_EQ(preset_file_write_path((dir + "/missing/preset.bin").c_str()), PRESET_FAILED);
}

// TMPDIR is pointed at the fixture's directory, so the file named here lands on path and read()
// finds it. The old value, or its absence, is restored afterwards for the tests that follow.
TEST_F(PresetFile, NameIsPlacedInTheTemporaryDirectory) {
    const char* old = std::getenv("TMPDIR");
    const std::string saved = old ? old : "";
    setenv("TMPDIR", dir.c_str(), 1);
    EXPECT_EQ(preset_file_write("preset.bin"), PRESET_WRITTEN);
    EXPECT_EQ(read().size(), static_cast<std::size_t>(PRESET_FILE_SIZE));
    if (old)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
}

} // namespace
