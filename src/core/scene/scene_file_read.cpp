/*
 * Turns scene file bytes back into a sealed SceneImage. scene_file_decode unscrambles a copy of
 * the bytes and parses it with cJSON. check_device then tests the top-level members and their
 * checksum, and read_scene fills a scratch image from the first element of "scenes". out receives
 * the scratch copy only when every step passed, so it is either all zero or a complete scene.
 * scene_file_load reads the file into a capped buffer and decodes it the same way.
 */
#include "core/scene/scene_file.h"

#include "core/protocol/engine.h"
#include "core/scene/scene_text_crc.h"
#include "core/util/regular_file.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace {

struct DocumentDeleter {
    void operator()(cJSON* doc) const { cJSON_Delete(doc); }
};
using Document = std::unique_ptr<cJSON, DocumentDeleter>;

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Four hexadecimal digits; false when one is not a digit.
bool read_hex4(const char* s, std::uint16_t* v) {
    unsigned x = 0;
    for (int k = 0; k < 4; ++k) {
        const int d = hex_digit(s[k]);
        if (d < 0) return false;
        // Example: "0A1F" gives 0x0A1F. A NUL among the four characters fails as a non-digit, so
        // nothing past it is read.
        x = x << 4 | static_cast<unsigned>(d);
    }
    *v = static_cast<std::uint16_t>(x);
    return true;
}

// The device code or type: a member that is no string or an empty one counts
// as 0; otherwise hexadecimal digits, "0x" in front allowed. Values past 16
// bits are held at 0x10000, which matches no device. False on anything but
// digits.
bool read_id_member(const cJSON* item, std::uint32_t* v) {
    *v = 0;
    const char* s = cJSON_IsString(item) ? item->valuestring : "";
    if (!*s) return true;
    if (s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s += 2;
    if (!*s) return false;
    // The clamp bounds *v however many digits follow. For "0x123456", *v reaches 0x12345 after
    // five digits, is held at 0x10000 and stays there.
    for (; *s; ++s) {
        const int d = hex_digit(*s);
        if (d < 0) return false;
        *v = std::min<std::uint32_t>(*v << 4 | static_cast<std::uint32_t>(d), 0x10000);
    }
    return true;
}

// A checksum member matches only as a whole number equal to crc: strings,
// fractions, negative and out-of-range numbers never do.
bool magic_matches(const cJSON* magic, std::uint16_t crc) {
    if (!cJSON_IsNumber(magic)) return false;
    // The range test runs before the int casts, so the casts are defined. A value of 1.5 fails
    // because it differs from its truncation 1.
    const double v = magic->valuedouble;
    return v >= 0 && v <= 0xFFFF && v == static_cast<double>(static_cast<int>(v)) &&
           static_cast<int>(v) == crc;
}

SceneFileResult check_device(const cJSON* root) {
    const cJSON* code = cJSON_GetObjectItem(root, "code");
    const cJSON* type = cJSON_GetObjectItem(root, "type");
    const cJSON* magic = cJSON_GetObjectItem(root, "magic");
    // Missing members make the file BAD before the device is compared. Unreadable digits in either
    // member make it BAD before a foreign code or type can give WRONG_DEVICE.
    if (!code || !type || !magic || !cJSON_GetObjectItem(root, "scenes")) return SCENE_FILE_BAD;
    std::uint32_t code_value, type_value;
    if (!read_id_member(code, &code_value) || !read_id_member(type, &type_value))
        return SCENE_FILE_BAD;
    if (code_value != DEVICE_CODE || type_value != DEVICE_TYPE) return SCENE_FILE_WRONG_DEVICE;
    // Both are non-empty strings from here on.
    char head[16];
    const std::size_t code_len = std::strlen(code->valuestring);
    const std::size_t type_len = std::strlen(type->valuestring);
    if (code_len + type_len > sizeof head - 1) return SCENE_FILE_BAD;
    std::memcpy(head, code->valuestring, code_len);
    std::memcpy(head + code_len, type->valuestring, type_len);
    return magic_matches(magic, scene_text_crc(head, code_len + type_len)) ? SCENE_FILE_OK
                                                                           : SCENE_FILE_BAD;
}

// A non-string name or entry leaves that entry zero, and array elements past the 64th are ignored.
// A "text" member that is not an array reads no texts.
void read_texts(const cJSON* name, const cJSON* texts, SceneImage& image) {
    if (cJSON_IsString(name))
        scene_image_put_text(image.name, name->valuestring, std::strlen(name->valuestring));
    int k = 0;
    for (const cJSON* t = cJSON_IsArray(texts) ? texts->child : nullptr; t && k < SCENE_TEXT_COUNT;
         t = t->next, ++k)
        if (cJSON_IsString(t))
            scene_image_put_text(image.texts[k], t->valuestring, std::strlen(t->valuestring));
}

// Groups of identifier and value; identifiers past the last are skipped.
bool read_values(const cJSON* data, const cJSON* magic, SceneImage& image) {
    if (!cJSON_IsString(data)) return false;
    const char* s = data->valuestring;
    const std::size_t n = std::strlen(s);
    // The checksum covers the whole data text and is tested before any value is stored.
    if (n % 8 != 0 || !magic_matches(magic, scene_text_crc(s, n))) return false;
    for (std::size_t at = 0; at < n; at += 8) {
        std::uint16_t id, value;
        if (!read_hex4(s + at, &id) || !read_hex4(s + at + 4, &value)) return false;
        if (id < PARAM_COUNT) image.values[id] = value;
    }
    return true;
}

SceneFileResult read_scene(const cJSON* root, SceneImage& image) {
    const cJSON* scenes = cJSON_GetObjectItem(root, "scenes");
    // Only the first element of "scenes" is read, and its "num" is not read. With no first element
    // every lookup finds nothing and the file is BAD.
    const cJSON* scene = cJSON_IsArray(scenes) ? scenes->child : nullptr;
    const cJSON* name = cJSON_GetObjectItem(scene, "name");
    const cJSON* texts = cJSON_GetObjectItem(scene, "text");
    const cJSON* data = cJSON_GetObjectItem(scene, "data");
    const cJSON* magic = cJSON_GetObjectItem(scene, "magic");
    if (!name || !texts || !data || !magic) return SCENE_FILE_BAD;
    read_texts(name, texts, image);
    if (!read_values(data, magic, image)) return SCENE_FILE_BAD;
    // Sealing recomputes values[PARAM_LAST] from the values read, replacing whatever the data text
    // held there.
    scene_image_seal(image);
    return SCENE_FILE_OK;
}

} // namespace

SceneFileResult scene_file_decode(const std::uint8_t* bytes, std::size_t n, SceneImage& out) {
    scene_image_clear(out);
    // The input is const and scrambling works in place, so the bytes are copied. The extra byte
    // ends the copy with a NUL.
    std::unique_ptr<char[]> text(new (std::nothrow) char[n + 1]);
    if (!text) return SCENE_FILE_WRONG;
    std::copy_n(bytes, n, text.get());
    text[n] = 0;
    scene_file_scramble(reinterpret_cast<std::uint8_t*>(text.get()), n);
    const Document root(cJSON_ParseWithLength(text.get(), n));
    if (!root) return SCENE_FILE_WRONG;
    const SceneFileResult device = check_device(root.get());
    if (device != SCENE_FILE_OK) return device;
    // read_values can store some values before failing on a later group. The scene is therefore
    // read into scratch, and out stays zero until everything has passed.
    SceneImage scratch;
    scene_image_clear(scratch);
    const SceneFileResult result = read_scene(root.get(), scratch);
    if (result == SCENE_FILE_OK) out = scratch;
    return result;
}

SceneFileResult scene_file_load(const char* path, SceneImage& out) {
    scene_image_clear(out);
    // A file longer than SCENE_FILE_CAP sets cut. Like a file that cannot be opened or read, it
    // counts as not a scene file.
    std::unique_ptr<char[]> buf(new (std::nothrow) char[SCENE_FILE_CAP]);
    if (!buf) return SCENE_FILE_WRONG;
    std::size_t size;
    bool cut;
    if (file_read_capped(path, buf.get(), SCENE_FILE_CAP, &size, &cut) != FILE_OK || cut)
        return SCENE_FILE_WRONG;
    return scene_file_decode(reinterpret_cast<const std::uint8_t*>(buf.get()), size, out);
}
