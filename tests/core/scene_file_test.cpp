// Scene files: what is written reads back as the same scene, and a file that
// is damaged, incomplete, of another device or not a file at all is refused
// with the right message and never leaves a part of itself in the image.
#include "core/scene/scene_file.h"
#include "core/util/crc16.h"

#include "bounded_call.h"

#include <gtest/gtest.h>

#include <cjson/cJSON.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// 40 bytes: thirteen three-byte characters and a letter. A cut at 31 bytes
// would fall inside the eleventh character.
const std::string LONG_NAME = "舞台舞台舞台舞台舞台舞台舞A";

// Each value is its id times 40503 plus 0x1234, kept to 16 bits. So id 1 holds 0xB06B and id 2
// holds 0x4EA2, and a value stored under the wrong id shows up.
SceneImage sample_image() {
    SceneImage im;
    scene_image_clear(im);
    for (int id = 0; id < PARAM_COUNT; ++id)
        im.values[id] = static_cast<std::uint16_t>(id * 40503u + 0x1234);
    scene_image_put_text(im.name, LONG_NAME.data(), LONG_NAME.size());
    for (int k = 0; k < SCENE_TEXT_COUNT; ++k)
        std::snprintf(im.texts[k], SCENE_TEXT_SIZE, "Cue %d", k);
    // Text 3 holds a quote, a backslash, a newline and a tab, which the JSON writer must escape.
    // Text 9 is multi-byte UTF-8, and text 63 has 31 characters, the most an entry keeps.
    std::strcpy(im.texts[3], "Kick \"in\" \\ 1\n\t2");
    std::strcpy(im.texts[9], "Gesang Bühne 舞台");
    std::strcpy(im.texts[63], "0123456789012345678901234567890");
    return im;
}

// Takes the image by value, so sealing never touches the caller's copy.
SceneImage sealed(SceneImage im) {
    scene_image_seal(im);
    return im;
}

std::uint16_t text_crc(const std::string& s) {
    return crc16_modbus(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}

// Scrambling is its own inverse, as FileIsTheUnformattedDocumentScrambled shows by applying it
// twice, so unscrambled uses the same call.
Bytes scrambled(const std::string& text) {
    Bytes b(text.begin(), text.end());
    scene_file_scramble(b.data(), b.size());
    return b;
}

std::string unscrambled(Bytes b) {
    scene_file_scramble(b.data(), b.size());
    return {b.begin(), b.end()};
}

// The printed text is copied into a std::string before the buffer cJSON allocated is handed back
// to cJSON_free.
std::string printed(const cJSON* root) {
    char* t = cJSON_PrintUnformatted(root);
    std::string s = t;
    cJSON_free(t);
    return s;
}

// Edits of a parsed document.
using Edit = void (*)(cJSON* root);

// Returns the first element of the scenes array; the edits below work on that one scene.
cJSON* scene_of(cJSON* root) {
    return cJSON_GetArrayItem(cJSON_GetObjectItem(root, "scenes"), 0);
}
std::string string_of(cJSON* obj, const char* name) {
    return cJSON_GetStringValue(cJSON_GetObjectItem(obj, name));
}
void set(cJSON* obj, const char* name, cJSON* value) {
    cJSON_ReplaceItemInObject(obj, name, value);
}
void set_text(cJSON* obj, const char* name, const std::string& s) {
    set(obj, name, cJSON_CreateString(s.c_str()));
}
// Detaching a member and adding it back also moves it to the end of its object, so a renamed file
// differs in member order as well.
void rename_member(cJSON* obj, const char* from, const char* to) {
    cJSON_AddItemToObject(obj, to, cJSON_DetachItemFromObject(obj, from));
}
// The checksums a writer would give the edited texts.
double head_crc(cJSON* root) {
    // The head checksum covers the code text followed directly by the type text, which for the
    // built file is "0xE0010x27".
    return text_crc(string_of(root, "code") + string_of(root, "type"));
}
double data_crc(cJSON* root) {
    return text_crc(string_of(scene_of(root), "data"));
}
// Recomputes both checksums after an edit, so a refusal must come from the edit itself and not
// from a stale checksum.
void reseal(cJSON* root) {
    set(root, "magic", cJSON_CreateNumber(head_crc(root)));
    set(scene_of(root), "magic", cJSON_CreateNumber(data_crc(root)));
}
void set_data(cJSON* root, const std::string& data) {
    set_text(scene_of(root), "data", data);
    reseal(root);
}
// The data text with one character at index at replaced.
std::string data_with(cJSON* root, std::size_t at, char c) {
    std::string d = string_of(scene_of(root), "data");
    d[at] = c;
    return d;
}

// Parses, applies one edit and prints without whitespace, the form the writer produces; the caller
// decides whether to scramble the result.
std::string edited(const std::string& json, Edit edit) {
    cJSON* root = cJSON_Parse(json.c_str());
    edit(root);
    std::string s = printed(root);
    cJSON_Delete(root);
    return s;
}

// Walks every byte of the struct, so any field that decoding wrote to or failed to clear makes it
// false.
bool all_zero(const SceneImage& im) {
    const auto* p = reinterpret_cast<const unsigned char*>(&im);
    for (std::size_t i = 0; i < sizeof im; ++i)
        if (p[i]) return false;
    return true;
}

// A good file of the sample image, and an image to decode into that starts
// full of noise, so that whatever decoding leaves in it shows.
class SceneFile : public ::testing::Test {
  protected:
    // The good file is built once per test for scene number 7, and json keeps its plain text as
    // the starting point for edits.
    SceneFile() {
        EXPECT_TRUE(scene_file_build(image, 7, bytes));
        json = unscrambled(bytes);
    }
    // out is filled with 0xA5 before each decode, so any byte that decoding leaves alone differs
    // from both the expected image and zero.
    SceneFileResult decode(const Bytes& b) {
        std::memset(&out, 0xA5, sizeof out);
        return scene_file_decode(b.data(), b.size(), out);
    }
    // Compares raw bytes, so names and texts must also match after their terminators.
    static bool same(const SceneImage& a, const SceneImage& b) {
        return std::memcmp(&a, &b, sizeof a) == 0;
    }

    const SceneImage image = sample_image();
    Bytes bytes;
    std::string json;
    SceneImage out;
};

// Only the first value and the one before PARAM_LAST are set. The expected CRC covers 2 ×
// PARAM_LAST bytes, each value low byte first, so the slot at PARAM_LAST is left out. Writing
// 0x5555 there changes nothing, and seal then stores the checksum in that slot.
TEST(SceneImage, ChecksumTakesEachValueLowByteFirstAndLeavesItsOwnSlotOut) {
    SceneImage im;
    scene_image_clear(im);
    im.values[0] = 0x0102;
    im.values[PARAM_LAST - 1] = 0xA0B0;
    std::vector<std::uint8_t> words(2 * PARAM_LAST, 0);
    words[0] = 0x02;
    words[1] = 0x01;
    words[2 * PARAM_LAST - 2] = 0xB0;
    words[2 * PARAM_LAST - 1] = 0xA0;
    const std::uint16_t expected = crc16_modbus(words.data(), words.size());
    EXPECT_EQ(scene_image_checksum(im), expected);
    im.values[PARAM_LAST] = 0x5555;
    EXPECT_EQ(scene_image_checksum(im), expected);
    scene_image_seal(im);
    EXPECT_EQ(im.values[PARAM_LAST], expected);
}

// The entry starts filled with 0x7F, so any byte not zeroed shows. At most 31 bytes are kept, and
// a UTF-8 character that would end past that limit is dropped whole. LONG_NAME therefore keeps ten
// three-byte characters, 30 bytes, because the eleventh would end at byte 33.
TEST(SceneImage, TextsAreCutBetweenCharactersAndTerminated) {
    const struct {
        std::string text, stored;
    } cases[] = {
        {"", ""},
        {std::string(31, 'a'), std::string(31, 'a')},
        {std::string(32, 'a'), std::string(31, 'a')},
        {LONG_NAME, LONG_NAME.substr(0, 30)},
        {std::string(30, 'a') + "ü", std::string(30, 'a')},       // 2 bytes across the limit
        {std::string(29, 'a') + "ü", std::string(29, 'a') + "ü"}, // ends on it
        {std::string(28, 'a') + "😀", std::string(28, 'a')},       // 4 bytes across
    };
    for (const auto& c : cases) {
        char entry[SCENE_TEXT_SIZE];
        std::memset(entry, 0x7F, sizeof entry);
        scene_image_put_text(entry, c.text.data(), c.text.size());
        EXPECT_EQ(std::string(entry), c.stored) << c.text;
        for (std::size_t i = c.stored.size(); i < sizeof entry; ++i)
            EXPECT_EQ(entry[i], 0) << c.text << " byte " << i;
    }
}

// The assertion makes sure the sample's last slot is not already its checksum, so a match with the
// sealed copy proves that decoding seals. The last check shows that building left the caller's
// image unsealed.
TEST_F(SceneFile, ReadsBackAsTheSameSceneSealed) {
    const SceneImage expected = sealed(image);
    ASSERT_NE(expected.values[PARAM_LAST], image.values[PARAM_LAST]);
    ASSERT_EQ(decode(bytes), SCENE_FILE_OK);
    EXPECT_TRUE(same(out, expected));
    EXPECT_EQ(std::string(out.name), LONG_NAME.substr(0, 30));
    EXPECT_STREQ(out.texts[3], image.texts[3]);
    EXPECT_STREQ(out.texts[63], image.texts[63]);
    EXPECT_TRUE(same(image, sample_image())) << "the caller's image is not sealed";
}

// The scrambled bytes contain a zero, so the length has to travel with the buffer rather than end
// at a terminator. Every byte is changed by scrambling.
TEST_F(SceneFile, FileIsTheUnformattedDocumentScrambled) {
    cJSON* root = cJSON_Parse(json.c_str());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(printed(root), json) << "no whitespace, nothing after the document";
    EXPECT_EQ(bytes.size(), json.size());
    EXPECT_NE(std::find(bytes.begin(), bytes.end(), 0), bytes.end())
        << "a length taken after scrambling would cut this file";
    for (std::size_t i = 0; i < bytes.size(); ++i)
        ASSERT_NE(bytes[i], static_cast<std::uint8_t>(json[i])) << "byte " << i << " unchanged";
    Bytes twice = bytes;
    scene_file_scramble(twice.data(), twice.size());
    scene_file_scramble(twice.data(), twice.size());
    EXPECT_EQ(twice, bytes);

    std::string members;
    for (const cJSON* m = root->child; m; m = m->next)
        members += std::string(m->string) + " ";
    for (const cJSON* m = scene_of(root)->child; m; m = m->next)
        members += std::string(m->string) + " ";
    // Fixes the member order and the head: code 0xE001, type 0x27, and a head magic equal to the
    // CRC of those two texts joined.
    EXPECT_EQ(members, "code type magic scenes num name text data magic ");
    EXPECT_EQ(string_of(root, "code"), "0xE001");
    EXPECT_EQ(string_of(root, "type"), "0x27");
    EXPECT_EQ(cJSON_GetObjectItem(root, "magic")->valuedouble, text_crc("0xE0010x27"));
    const cJSON* scene = scene_of(root);
    EXPECT_EQ(cJSON_GetObjectItem(scene, "num")->valuedouble, 7);
    EXPECT_EQ(cJSON_GetArraySize(cJSON_GetObjectItem(scene, "text")), SCENE_TEXT_COUNT);
    const std::string data = string_of(scene_of(root), "data");
    // The data text holds one eight-digit group per id, made of four upper-case hex digits of the
    // id and four of the sealed value, so id 1 reads 0001B06B.
    ASSERT_EQ(data.size(), 8u * PARAM_COUNT);
    const SceneImage expected = sealed(image);
    for (int id : {0, 1, 255, 4096, PARAM_COUNT - 2, PARAM_COUNT - 1}) {
        char group[9];
        std::snprintf(group, sizeof group, "%04X%04X", id, expected.values[id]);
        EXPECT_EQ(data.substr(8 * id, 8), group) << id;
    }
    EXPECT_EQ(cJSON_GetObjectItem(scene, "magic")->valuedouble, text_crc(data));
    cJSON_Delete(root);
}

// Every file here is refused, and the image decoded into is all zero.
TEST_F(SceneFile, BrokenFilesAreRefusedAndLeaveNothing) {
    // EMPTY passes no bytes, PLAIN leaves the text unscrambled and HALF scrambles only its first
    // half. In the magic cases the right checksum comes as a string, a fraction, 1e300 or off by
    // 65536, so only a whole number within 16 bits is accepted. The G and the space land at 8 × 57
    // + 5 and + 4, value digits of id 57.
    enum Form { SCRAMBLED, PLAIN, HALF, EMPTY };
    const struct {
        const char* what;
        Edit edit;
        Form form;
        SceneFileResult result;
    } cases[] = {
        {"empty", nullptr, EMPTY, SCENE_FILE_WRONG},
        {"plain JSON", nullptr, PLAIN, SCENE_FILE_WRONG},
        {"cut in half", nullptr, HALF, SCENE_FILE_WRONG},
        {"device code 0xE002, its magic wrong too", [](cJSON* r) { set_text(r, "code", "0xE002"); },
         SCRAMBLED, SCENE_FILE_WRONG_DEVICE},
        {"device type 0x28",
         [](cJSON* r) {
             // Resealed, so the type is the only fault. The unresealed code case above also
             // expects WRONG_DEVICE, so the device is checked before the head checksum.
             set_text(r, "type", "0x28");
             reseal(r);
         },
         SCRAMBLED, SCENE_FILE_WRONG_DEVICE},
        {"device code past 16 bits",
         [](cJSON* r) {
             // 0x1E001 has the same low 16 bits as 0xE001, so the code must be compared at its
             // full width to be refused.
             set_text(r, "code", "0x1E001");
             reseal(r);
         },
         SCRAMBLED, SCENE_FILE_WRONG_DEVICE},
        {"one data digit changed",
         [](cJSON* r) { set_text(scene_of(r), "data", data_with(r, 13, 'F')); }, SCRAMBLED,
         SCENE_FILE_BAD},
        {"no code", [](cJSON* r) { cJSON_DeleteItemFromObject(r, "code"); }, SCRAMBLED,
         SCENE_FILE_BAD},
        {"no type", [](cJSON* r) { cJSON_DeleteItemFromObject(r, "type"); }, SCRAMBLED,
         SCENE_FILE_BAD},
        {"no magic", [](cJSON* r) { cJSON_DeleteItemFromObject(r, "magic"); }, SCRAMBLED,
         SCENE_FILE_BAD},
        {"no scenes", [](cJSON* r) { cJSON_DeleteItemFromObject(r, "scenes"); }, SCRAMBLED,
         SCENE_FILE_BAD},
        {"scene without name", [](cJSON* r) { cJSON_DeleteItemFromObject(scene_of(r), "name"); },
         SCRAMBLED, SCENE_FILE_BAD},
        {"scene without text", [](cJSON* r) { cJSON_DeleteItemFromObject(scene_of(r), "text"); },
         SCRAMBLED, SCENE_FILE_BAD},
        {"scene without data", [](cJSON* r) { cJSON_DeleteItemFromObject(scene_of(r), "data"); },
         SCRAMBLED, SCENE_FILE_BAD},
        {"scene without magic", [](cJSON* r) { cJSON_DeleteItemFromObject(scene_of(r), "magic"); },
         SCRAMBLED, SCENE_FILE_BAD},
        {"data a number", [](cJSON* r) { set(scene_of(r), "data", cJSON_CreateNumber(0)); },
         SCRAMBLED, SCENE_FILE_BAD},
        {"data with a G, resealed", [](cJSON* r) { set_data(r, data_with(r, 8 * 57 + 5, 'G')); },
         SCRAMBLED, SCENE_FILE_BAD},
        {"data with a space, resealed",
         [](cJSON* r) { set_data(r, data_with(r, 8 * 57 + 4, ' ')); }, SCRAMBLED, SCENE_FILE_BAD},
        {"data a character short, resealed",
         [](cJSON* r) { set_data(r, string_of(scene_of(r), "data").substr(1)); }, SCRAMBLED,
         SCENE_FILE_BAD},
        {"code with a letter O, resealed",
         [](cJSON* r) {
             // A letter O in place of a zero, trailing text and a bare 0x must each fail as
             // numbers even with correct checksums.
             set_text(r, "code", "0xE0O1");
             reseal(r);
         },
         SCRAMBLED, SCENE_FILE_BAD},
        {"code with text after it, resealed",
         [](cJSON* r) {
             set_text(r, "code", "0xE001Z");
             reseal(r);
         },
         SCRAMBLED, SCENE_FILE_BAD},
        {"code only 0x",
         [](cJSON* r) {
             set_text(r, "code", "0x");
             reseal(r);
         },
         SCRAMBLED, SCENE_FILE_BAD},
        {"type with a sign, resealed",
         [](cJSON* r) {
             // A sign is not accepted where hex digits are expected.
             set_text(r, "type", "+27");
             reseal(r);
         },
         SCRAMBLED, SCENE_FILE_BAD},
        {"code and type 16 characters, resealed",
         [](cJSON* r) {
             // Code and type joined come to 16 characters here, 12 plus 4, and are refused; the
             // 15-character form in the next test is read.
             set_text(r, "code", "0x000000E001");
             reseal(r);
         },
         SCRAMBLED, SCENE_FILE_BAD},
        {"scenes empty", [](cJSON* r) { set(r, "scenes", cJSON_CreateArray()); }, SCRAMBLED,
         SCENE_FILE_BAD},
        {"scenes the scene itself",
         [](cJSON* r) { set(r, "scenes", cJSON_Duplicate(scene_of(r), true)); }, SCRAMBLED,
         SCENE_FILE_BAD},
        {"magic a string", [](cJSON* r) { set_text(r, "magic", std::to_string(int(head_crc(r)))); },
         SCRAMBLED, SCENE_FILE_BAD},
        {"magic a fraction",
         [](cJSON* r) { set(r, "magic", cJSON_CreateNumber(head_crc(r) + 0.5)); }, SCRAMBLED,
         SCENE_FILE_BAD},
        {"magic 1e300", [](cJSON* r) { set(r, "magic", cJSON_CreateNumber(1e300)); }, SCRAMBLED,
         SCENE_FILE_BAD},
        {"magic 65536 below",
         [](cJSON* r) { set(r, "magic", cJSON_CreateNumber(head_crc(r) - 65536)); }, SCRAMBLED,
         SCENE_FILE_BAD},
        {"magic 65536 above",
         [](cJSON* r) { set(r, "magic", cJSON_CreateNumber(head_crc(r) + 65536)); }, SCRAMBLED,
         SCENE_FILE_BAD},
        {"scene magic a string",
         [](cJSON* r) { set_text(scene_of(r), "magic", std::to_string(int(data_crc(r)))); },
         SCRAMBLED, SCENE_FILE_BAD},
        {"scene magic a fraction",
         [](cJSON* r) { set(scene_of(r), "magic", cJSON_CreateNumber(data_crc(r) + 0.5)); },
         SCRAMBLED, SCENE_FILE_BAD},
        {"scene magic 1e300",
         [](cJSON* r) { set(scene_of(r), "magic", cJSON_CreateNumber(1e300)); }, SCRAMBLED,
         SCENE_FILE_BAD},
        {"scene magic 65536 below",
         [](cJSON* r) { set(scene_of(r), "magic", cJSON_CreateNumber(data_crc(r) - 65536)); },
         SCRAMBLED, SCENE_FILE_BAD},
        {"scene magic 65536 above",
         [](cJSON* r) { set(scene_of(r), "magic", cJSON_CreateNumber(data_crc(r) + 65536)); },
         SCRAMBLED, SCENE_FILE_BAD},
    };
    // Cases without an edit use the built text unchanged. After every refusal out must be all
    // zero, not keep the 0xA5 fill or part of a decode.
    for (const auto& c : cases) {
        const std::string text = c.edit ? edited(json, c.edit) : json;
        Bytes file;
        switch (c.form) {
        case SCRAMBLED:
            file = scrambled(text);
            break;
        case PLAIN:
            file.assign(text.begin(), text.end());
            break;
        case HALF:
            file = scrambled(text.substr(0, text.size() / 2));
            break;
        case EMPTY:
            break;
        }
        EXPECT_EQ(decode(file), c.result) << c.what;
        EXPECT_TRUE(all_zero(out)) << c.what;
    }
}

// Files that differ from what this program writes but are read all the same.
TEST_F(SceneFile, ReadsWhatOtherWritersMayWrite) {
    // Each case edits the good document and adjusts a copy of the image to what decoding should
    // produce. The copy is then sealed, because the decoder stores a fresh checksum whatever the
    // data held.
    const struct {
        const char* what;
        Edit edit;
        void (*expect)(SceneImage& im);
    } cases[] = {
        {"member names in other cases",
         [](cJSON* r) {
             // The renamed members are still found with their names in other letter cases, and
             // they have also moved to the end of their objects.
             rename_member(r, "code", "CODE");
             rename_member(r, "scenes", "Scenes");
             rename_member(scene_of(r), "data", "Data");
         },
         [](SceneImage&) {}},
        {"code and type without 0x, lower case",
         [](cJSON* r) {
             // Without the 0x prefix and in lower case, the texts still read as 0xE001 and 0x27,
             // so the file is taken as the same device.
             set_text(r, "code", "e001");
             set_text(r, "type", "27");
             reseal(r);
         },
         [](SceneImage&) {}},
        {"code and type 15 characters",
         [](cJSON* r) {
             set_text(r, "code", "0x00000E001");
             reseal(r);
         },
         [](SceneImage&) {}},
        {"values in lower case", [](cJSON* r) { set_data(r, data_with(r, 8 * 1 + 4, 'a')); },
         [](SceneImage& im) { im.values[1] = (im.values[1] & 0x0FFF) | 0xA000; }},
        {"identifiers past the last skipped",
         [](cJSON* r) { set_data(r, string_of(scene_of(r), "data") + "16E7FFFFFFFF0001"); },
         [](SceneImage&) {}},
        {"only some identifiers", [](cJSON* r) { set_data(r, "0003BEEF00050001"); },
         [](SceneImage& im) {
             // Ids missing from the data come back as zero; only ids 3 and 5 are given.
             std::memset(im.values, 0, sizeof im.values);
             im.values[3] = 0xBEEF;
             im.values[5] = 1;
         }},
        {"name no string", [](cJSON* r) { set(scene_of(r), "name", cJSON_CreateNumber(4)); },
         [](SceneImage& im) { std::memset(im.name, 0, sizeof im.name); }},
        {"name of 40 bytes", [](cJSON* r) { set_text(scene_of(r), "name", LONG_NAME + "X"); },
         [](SceneImage&) {}},
        {"a text no string",
         [](cJSON* r) {
             // A null where a text belongs clears only that text, and the other texts keep their
             // values.
             cJSON_ReplaceItemInArray(cJSON_GetObjectItem(scene_of(r), "text"), 5,
                                      cJSON_CreateNull());
         },
         [](SceneImage& im) { std::memset(im.texts[5], 0, SCENE_TEXT_SIZE); }},
        {"texts no array", [](cJSON* r) { set_text(scene_of(r), "text", "Cue 0"); },
         [](SceneImage& im) { std::memset(im.texts, 0, sizeof im.texts); }},
        {"65 texts",
         [](cJSON* r) {
             // A 65th text and, in the next case, a second scene are ignored, so the image comes
             // back as built.
             cJSON_AddItemToArray(cJSON_GetObjectItem(scene_of(r), "text"),
                                  cJSON_CreateString("extra"));
         },
         [](SceneImage&) {}},
        {"a second scene",
         [](cJSON* r) {
             cJSON_AddItemToArray(cJSON_GetObjectItem(r, "scenes"), cJSON_CreateString("junk"));
         },
         [](SceneImage&) {}},
    };
    // In the lower-case case, position 8 × 1 + 4 is the first value digit of id 1, so 0xB06B
    // becomes 0xA06B, which the expected image gets by replacing the top four bits. The appended
    // groups with ids 0x16E7 and 0xFFFF change nothing.
    for (const auto& c : cases) {
        SceneImage expected = image;
        c.expect(expected);
        scene_image_seal(expected);
        EXPECT_EQ(decode(scrambled(edited(json, c.edit))), SCENE_FILE_OK) << c.what;
        EXPECT_TRUE(same(out, expected)) << c.what;
    }
}

// cJSON allocates through hooks; these run out after a given count.
struct ScarceMemory {
    // Counts down the allocations still allowed, and once it reaches zero every request returns
    // null. While the object lives, cJSON allocates through allocate and frees with std::free, and
    // the destructor passes null to bring back cJSON's default allocator.
    static inline long left = 0;
    static void* allocate(std::size_t n) { return left-- > 0 ? std::malloc(n) : nullptr; }
    ScarceMemory() {
        cJSON_Hooks hooks{allocate, std::free};
        cJSON_InitHooks(&hooks);
    }
    ~ScarceMemory() { cJSON_InitHooks(nullptr); }
};

TEST_F(SceneFile, BuildingFailsCleanlyWhereverMemoryRunsOut) {
    int failures = 0;
    bool built = false;
    {
        const ScarceMemory scarce;
        // Allowing 0, 1, 2 and more allocations makes building fail at each allocation in turn
        // until it finally succeeds. That successful run must match the unlimited build byte for
        // byte, and 5000 bounds the loop.
        for (long allowed = 0; allowed < 5000 && !built; ++allowed) {
            ScarceMemory::left = allowed;
            Bytes b;
            built = scene_file_build(image, 7, b);
            if (built) {
                EXPECT_EQ(b, bytes);
            } else {
                ++failures;
            }
        }
    }
    EXPECT_TRUE(built);
    // More than 2 × SCENE_TEXT_COUNT failed attempts shows that failures inside the text entries
    // were reached too.
    EXPECT_GT(failures, 2 * SCENE_TEXT_COUNT) << "each text is an allocation or two";
}

// Real files in a folder of the test's own.
class SceneFileOnDisk : public SceneFile {
  protected:
    // mkdtemp fills in the X characters of the string in place, which is why tmpl is passed
    // through data().
    SceneFileOnDisk() {
        std::string tmpl = ::testing::TempDir() + "vorne32-scene-XXXXXX";
        dir = mkdtemp(tmpl.data());
    }
    // Removes every name a test may create; unlink or rmdir of a name that was never made simply
    // fails.
    ~SceneFileOnDisk() override {
        for (const char* n : {"/scene.scn", "/link.scn", "/fifo.scn", "/big.scn"})
            unlink((dir + n).c_str());
        rmdir((dir + "/folder.scn").c_str());
        rmdir(dir.c_str());
    }
    std::string write(const char* name, const Bytes& b) const {
        const std::string path = dir + name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
        return path;
    }
    SceneFileResult load(const std::string& path) {
        std::memset(&out, 0xA5, sizeof out);
        return scene_file_load(path.c_str(), out);
    }
    // The good document followed by spaces up to size bytes, which a reader
    // takes as a good file.
    Bytes padded(std::size_t size) const {
        // size must be at least the document's length for the padding count to make sense.
        return scrambled(json + std::string(size - json.size(), ' '));
    }

    std::string dir;
};

// A file of exactly SCENE_FILE_CAP bytes is read, while the case below with one byte more is
// refused.
TEST_F(SceneFileOnDisk, ReadsOnlyRegularFilesUpToTheCap) {
    const std::string good = write("/scene.scn", bytes);
    EXPECT_EQ(load(good), SCENE_FILE_OK);
    EXPECT_TRUE(same(out, sealed(image)));
    EXPECT_EQ(load(write("/big.scn", padded(SCENE_FILE_CAP))), SCENE_FILE_OK);
    EXPECT_TRUE(same(out, sealed(image)));

    // A symbolic link to a good file is refused as well, so only the regular file itself is
    // accepted.
    ASSERT_EQ(symlink(good.c_str(), (dir + "/link.scn").c_str()), 0);
    ASSERT_EQ(mkdir((dir + "/folder.scn").c_str(), 0700), 0);
    ASSERT_EQ(mkfifo((dir + "/fifo.scn").c_str(), 0600), 0);
    const struct {
        const char* what;
        std::string path;
    } cases[] = {
        {"a link to a good file", dir + "/link.scn"},
        {"a folder", dir + "/folder.scn"},
        {"a FIFO", dir + "/fifo.scn"},
        {"one byte over the cap", write("/big.scn", padded(SCENE_FILE_CAP + 1))},
        {"missing", dir + "/missing.scn"},
    };
    for (const auto& c : cases) {
        SceneFileResult result = SCENE_FILE_OK;
        // Opening a FIFO for reading blocks until a writer appears, so every load runs through
        // returns_promptly, which is given the FIFO's path. The lambda stores the result through
        // its reference capture.
        EXPECT_TRUE(returns_promptly(dir + "/fifo.scn", [&] { result = load(c.path); })) << c.what;
        EXPECT_EQ(result, SCENE_FILE_WRONG) << c.what;
        // Every refused path must leave out all zero, just like a refused buffer.
        EXPECT_TRUE(all_zero(out)) << c.what;
    }
}

} // namespace
