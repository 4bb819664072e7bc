#include "core/scene/scene_file.h"

#include "core/protocol/engine.h"
#include "core/scene/scene_text_crc.h"

#include <cjson/cJSON.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

void put_hex4(char* out, unsigned v) {
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    for (int k = 3; k >= 0; --k, v >>= 4)
        out[k] = DIGITS[v & 15];
}

// "%04X%04X" of identifier and value, for every identifier in order.
std::string data_text(const SceneImage& image) {
    std::string data(8 * PARAM_COUNT, '0');
    for (int id = 0; id < PARAM_COUNT; ++id) {
        put_hex4(&data[8 * id], static_cast<unsigned>(id));
        put_hex4(&data[8 * id + 4], image.values[id]);
    }
    return data;
}

// A name or text entry as a C string even when its 32 bytes hold no NUL.
struct EntryText {
    char s[SCENE_TEXT_SIZE];
    explicit EntryText(const char* entry) {
        const std::size_t n = strnlen(entry, SCENE_TEXT_SIZE - 1);
        std::memcpy(s, entry, n);
        s[n] = 0;
    }
};

// The scene object, members in file order. cJSON's adders answer null when
// an allocation fails; whatever was added is freed with the document.
bool add_scene(cJSON* scenes, const SceneImage& image, int scene) {
    cJSON* obj = cJSON_CreateObject();
    if (!obj) return false;
    cJSON_AddItemToArray(scenes, obj);
    if (!cJSON_AddNumberToObject(obj, "num", scene)) return false;
    if (!cJSON_AddStringToObject(obj, "name", EntryText(image.name).s)) return false;
    cJSON* texts = cJSON_AddArrayToObject(obj, "text");
    if (!texts) return false;
    for (const char* entry : image.texts) {
        cJSON* t = cJSON_CreateString(EntryText(entry).s);
        if (!t) return false;
        cJSON_AddItemToArray(texts, t);
    }
    const std::string data = data_text(image);
    return cJSON_AddStringToObject(obj, "data", data.c_str()) &&
           cJSON_AddNumberToObject(obj, "magic", scene_text_crc(data.data(), data.size()));
}

bool add_members(cJSON* root, const SceneImage& sealed, int scene) {
    char code[8], type[8];
    std::snprintf(code, sizeof code, "0x%04X", DEVICE_CODE);
    std::snprintf(type, sizeof type, "0x%02X", DEVICE_TYPE);
    char head[sizeof code + sizeof type];
    const int head_len = std::snprintf(head, sizeof head, "%s%s", code, type);
    if (!cJSON_AddStringToObject(root, "code", code) ||
        !cJSON_AddStringToObject(root, "type", type) ||
        !cJSON_AddNumberToObject(root, "magic",
                                 scene_text_crc(head, static_cast<std::size_t>(head_len))))
        return false;
    cJSON* scenes = cJSON_AddArrayToObject(root, "scenes");
    return scenes && add_scene(scenes, sealed, scene);
}

} // namespace

bool scene_file_build(const SceneImage& image, int scene, std::vector<std::uint8_t>& bytes) {
    SceneImage sealed = image;
    scene_image_seal(sealed);
    cJSON* root = cJSON_CreateObject();
    char* text = root && add_members(root, sealed, scene) ? cJSON_PrintUnformatted(root) : nullptr;
    cJSON_Delete(root);
    if (!text) return false;
    // The length of the text, not of the scrambled bytes: those can be zero.
    const std::size_t n = std::strlen(text);
    bytes.assign(text, text + n);
    cJSON_free(text);
    scene_file_scramble(bytes.data(), bytes.size());
    return true;
}
