/*
 * Builds the factory-default word for every parameter and keeps a file copy of it on disk.
 * preset_build zeroes the image, then runs per-area writers in a fixed order, with later writes
 * overriding earlier ones at the same index. preset_block_build serializes that image into one
 * checksummed block. preset_file_write_path rewrites the file only when its twelve blocks differ
 * from the built one, and it reads and replaces only a regular file.
 */
#include "core/params/preset.h"

#include "core/util/crc16.h"
#include "core/util/regular_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

// Writes bands of (switch 7, frequency, gain 0 dB, width 1.00) from a slot on.
void put_bands(std::uint16_t* w, ChannelType type, unsigned c, unsigned first_slot,
               const std::uint16_t* freqs, int n) {
    for (int b = 0; b < n; ++b) {
        // Each band takes four consecutive slots: starting from slot 52, band 2 uses slots 60 to
        // 63.
        const unsigned s = first_slot + 4 * static_cast<unsigned>(b);
        w[param_id(type, c, s)] = 7;
        w[param_id(type, c, s + 1)] = freqs[b];
        w[param_id(type, c, s + 2)] = 500;
        w[param_id(type, c, s + 3)] = 100;
    }
}

void put(std::uint16_t* w, ChannelType type, unsigned c, unsigned slot, std::uint16_t v) {
    w[param_id(type, c, slot)] = v;
}

void put_filters(std::uint16_t* w, ChannelType type, unsigned c, unsigned first_slot) {
    put(w, type, c, first_slot, 20);         // high-pass type
    put(w, type, c, first_slot + 1, 0x80C4); // 19.6 Hz: high-pass off
    put(w, type, c, first_slot + 2, 21);     // low-pass type
    put(w, type, c, first_slot + 3, 20600);  // low-pass off
}

void put_inputs(std::uint16_t* w) {
    static constexpr std::uint16_t BANDS[] = {0x8320, 400, 2500, 12000};
    struct SlotValue {
        std::uint8_t slot;
        std::uint16_t value;
    };
    static constexpr SlotValue SLOTS[] = {
        {2, 1},     {3, 80},    {5, 3},     {6, 2},     {9, 1},  {10, 1}, {11, 100},
        {27, 1200}, {28, 1200}, {29, 1200}, {30, 1200}, {37, 1}, {39, 1}, {40, 100},
        {41, 100},  {42, 5000}, {45, 1200}, {46, 1},    {47, 1},
    };
    for (unsigned c = 0; c < INPUT_COUNT; ++c) {
        for (const SlotValue& sv : SLOTS)
            put(w, CH_INPUT, c, sv.slot, sv.value);
        // Filters fill slots 48 to 51 and the four bands fill 52 to 67, so the fifth band follows
        // at 68 without overlap.
        put_filters(w, CH_INPUT, c, 48);
        put_bands(w, CH_INPUT, c, 52, BANDS, 4);
        put(w, CH_INPUT, c, 4, 128);
        static constexpr std::uint16_t FIFTH[] = {20000};
        put_bands(w, CH_INPUT, c, 68, FIFTH, 1);
    }
    // The stereo input's halves do not feed the other side of the main pair.
    put(w, CH_INPUT, 33, 29, 0);
    put(w, CH_INPUT, 32, 30, 0);
}

void put_effects(std::uint16_t* w) {
    static constexpr std::uint16_t BANDS[] = {0x8320, 400, 2500, 12000, 20000};
    for (unsigned e = 0; e < EFFECT_COUNT; ++e) {
        put(w, CH_EFFECT, e, 182, 1);
        for (unsigned s = 197; s <= 200; ++s)
            put(w, CH_EFFECT, e, s, 1200);
        put(w, CH_EFFECT, e, 203, 1);
        put(w, CH_EFFECT, e, 204, 1);
        put_filters(w, CH_EFFECT, e, 205);
        // The five bands fill slots 209 to 228, after the filters at 205 to 208.
        put_bands(w, CH_EFFECT, e, 209, BANDS, 5);
        // Even effect channels get type 1 and odd ones get 17.
        put(w, CH_EFFECT, e, SLOT_EFFECT_TYPE, e % 2 ? 17 : 1);
        put(w, CH_EFFECT, e, 231, 78);
    }
}

void put_buses(std::uint16_t* w) {
    static constexpr std::uint16_t PEQ[] = {0x8276, 150, 400, 1000, 2500, 6300, 16000};
    static constexpr std::uint16_t GEQ[] = {0x80FA, 0x8190, 0x8276, 100,  163,  250,   400,  630,
                                            1000,   1600,   2500,   4000, 6300, 10000, 12000};
    for (unsigned b = 0; b < BUS_COUNT; ++b) {
        // Only buses 14 and up get 1200 here.
        put(w, CH_BUS, b, 72, b >= 14 ? 1200 : 0);
        for (unsigned s : {73u, 74u, 76u, 78u, 86u, 87u, 88u})
            put(w, CH_BUS, b, s, 1);
        put(w, CH_BUS, b, 79, 100);
        put(w, CH_BUS, b, 80, 100);
        put(w, CH_BUS, b, 81, 5000);
        put(w, CH_BUS, b, 83, 1200);
        put_filters(w, CH_BUS, b, 89);
        // Seven parametric bands take slots 93 to 120, and fifteen graphic bands take 121 to 180.
        put_bands(w, CH_BUS, b, 93, PEQ, 7);
        put_bands(w, CH_BUS, b, 121, GEQ, 15);
    }
    // Main left solos through its slot 84, main right through its slot 85.
    put(w, CH_BUS, 16, 84, 1200);
    put(w, CH_BUS, 17, 85, 1200);
}

void put_run(std::uint16_t* w, unsigned first, unsigned last, std::uint16_t v) {
    // Both ends are inclusive: 2515 to 2532 is 18 words.
    for (unsigned id = first; id <= last; ++id)
        w[id] = v;
}

void put_count(std::uint16_t* w, unsigned first, unsigned n) {
    // Writes 1 to n: put_count(w, 2533, 32) fills 2533 to 2564, so the next run starts at 2565.
    for (unsigned k = 0; k < n; ++k)
        w[first + k] = static_cast<std::uint16_t>(k + 1);
}

// Four blocks of 161 words, one per effect channel: a word 0, then 32
// records of (effect number, PARAM1, PARAM2, 0, 0).
void put_effect_memory(std::uint16_t* w) {
    struct Pq {
        std::uint8_t p, q;
    };
    // Records 1 to 16; even blocks (effect channels 0 and 2), odd blocks.
    static constexpr Pq EVEN[16] = {{0, 78},  {0, 78},  {8, 80},  {0, 78},  {0, 78},  {30, 50},
                                    {30, 50}, {30, 50}, {30, 50}, {30, 50}, {78, 50}, {35, 50},
                                    {25, 50}, {35, 50}, {35, 50}, {35, 50}};
    static constexpr Pq ODD[16] = {{0, 78},  {0, 78},  {8, 80},  {0, 78},  {0, 78},  {30, 50},
                                   {30, 50}, {30, 50}, {30, 50}, {70, 50}, {78, 50}, {25, 50},
                                   {35, 50}, {30, 50}, {35, 50}, {30, 50}};
    static constexpr unsigned BLOCKS[EFFECT_COUNT] = {5217, 5378, 5539, 5700};
    for (unsigned e = 0; e < EFFECT_COUNT; ++e) {
        const Pq* pq = e % 2 ? ODD : EVEN;
        for (unsigned r = 0; r < 32; ++r) {
            // The +1 skips the block's leading word, so for effect channel 1, record 2 starts at
            // 5378 + 1 + 10 = 5389. Blocks are 161 words apart (5217 + 161 = 5378). rec[3] and
            // rec[4] are never written and stay zero only because preset_build zeroes the image
            // first.
            std::uint16_t* rec = w + BLOCKS[e] + 1 + 5 * r;
            if (r < 16) {
                rec[0] = static_cast<std::uint16_t>(r + 1);
                rec[1] = pq[r].p;
                rec[2] = pq[r].q;
            } else {
                // Records 17 to 32 all hold the same entry.
                rec[0] = 1;
                rec[1] = 0;
                rec[2] = 78;
            }
        }
    }
}

} // namespace

void preset_build(std::uint16_t* w) {
    // The zeroing must come first, because every writer sets only some words and relies on the
    // rest being 0.
    std::memset(w, 0, sizeof(std::uint16_t) * PARAM_COUNT);
    put_inputs(w);
    put_effects(w);
    put_buses(w);
    w[2513] = 1000;
    w[2514] = 800;
    put_run(w, 2515, 2532, 1200);
    put_count(w, 2533, 32);
    put_count(w, 2565, 32);
    put_run(w, 2597, 2660, 50);
    put_run(w, 2661, 2692, 1);
    put_count(w, 2693, 34);
    w[4852] = 100;
    w[4853] = 1200;
    put_count(w, 4855, 18);
    put_run(w, ID_EFFECT_BUTTON, ID_EFFECT_BUTTON + 3, 1);
    // Written last, so its values stand over any earlier write to the same words.
    put_effect_memory(w);
}

void preset_block_build(std::uint8_t* block) {
    std::uint16_t words[PARAM_COUNT];
    preset_build(words);
    // Zeroing first leaves everything after the 2 * PARAM_COUNT image bytes as zero padding before
    // the checksum goes in.
    std::memset(block, 0, PRESET_BLOCK_SIZE);
    for (int i = 0; i < PARAM_COUNT; ++i) {
        // Low byte first: 0x1234 is stored as 0x34 then 0x12.
        block[2 * i] = static_cast<std::uint8_t>(words[i] & 0xFF);
        block[2 * i + 1] = static_cast<std::uint8_t>(words[i] >> 8);
    }
    const std::uint16_t crc = crc16_modbus(block, PRESET_BLOCK_SIZE - 2);
    block[PRESET_BLOCK_SIZE - 2] = static_cast<std::uint8_t>(crc & 0xFF);
    block[PRESET_BLOCK_SIZE - 1] = static_cast<std::uint8_t>(crc >> 8);
}

namespace {

// The file holds exactly twelve copies of the block.
bool file_matches(int fd, const std::uint8_t* block) {
    static std::uint8_t read_back[PRESET_BLOCK_SIZE];
    bool ok = true;
    // Each block must read in full and equal the built one. After that, one more read must find
    // nothing, so a longer file does not match, and ok must show no read error.
    for (int b = 0; b < PRESET_BLOCK_COUNT; ++b)
        if (file_read_up_to(fd, read_back, PRESET_BLOCK_SIZE, &ok) != PRESET_BLOCK_SIZE ||
            std::memcmp(read_back, block, PRESET_BLOCK_SIZE) != 0)
            return false;
    std::uint8_t extra;
    return file_read_up_to(fd, &extra, 1, &ok) == 0 && ok;
}

PresetWrite refused(const char* path, std::FILE* log) {
    std::fprintf(log, "[WARN] %s is not a regular file: the preset image is not written\n", path);
    return PRESET_REFUSED;
}

} // namespace

PresetWrite preset_file_write_path(const char* path, std::FILE* log) {
    static std::uint8_t block[PRESET_BLOCK_SIZE];
    preset_block_build(block);
    int fd;
    const FileStatus found = file_open_regular(path, O_RDONLY, FILE_NO_LINKS, &fd);
    // A name that exists but is not a regular file is never overwritten.
    if (found == FILE_NOT_REGULAR) return refused(path, log);
    if (found == FILE_OK) {
        const bool same = file_matches(fd, block);
        close(fd);
        if (same) return PRESET_UNCHANGED;
    }
    // Any status other than FILE_OK or FILE_NOT_REGULAR goes straight to writing.
    FileReplace r;
    const FileStatus begun = file_replace_begin(r, path);
    if (begun == FILE_NOT_REGULAR) return refused(path, log);
    if (begun != FILE_OK) return PRESET_FAILED;
    bool ok = true;
    // Writing stops at the first failed block, and file_replace_end gets ok to tell it whether all
    // twelve blocks went in.
    for (int b = 0; ok && b < PRESET_BLOCK_COUNT; ++b)
        ok = file_replace_write(r, block, PRESET_BLOCK_SIZE);
    return file_replace_end(r, ok) == FILE_OK ? PRESET_WRITTEN : PRESET_FAILED;
}

PresetWrite preset_file_write(const char* name, std::FILE* log) {
    const char* dir = std::getenv("TMPDIR");
    if (!dir || !*dir) dir = "/tmp";
    std::string path = dir;
    // A slash is added only when dir lacks one, so "/tmp" and "/tmp/" both lead to "/tmp/"
    // followed by the name.
    if (path.back() != '/') path += '/';
    path += name;
    return preset_file_write_path(path.c_str(), log);
}
