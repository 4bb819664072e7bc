// Scene file reading over arbitrary documents. The first byte chooses how
// the rest makes the document: taken as the unscrambled text itself, or
// driving a writer that puts each member right, misnamed, missing, of another
// JSON type or with a wrong or odd checksum, so that the checks behind the
// parser are reached too. A refused file leaves the image all zero; a taken
// one holds terminated texts of at most 31 bytes, is sealed, and writes and
// reads back as itself.
#include "core/scene/scene_file.h"
#include "core/util/crc16.h"

#include <cjson/cJSON.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    unsigned byte() { return size ? (--size, *data++) : 0; }
    unsigned word() { return byte() << 8 | byte(); }
    std::string text(std::size_t max) {
        std::string s;
        for (std::size_t n = byte() % (max + 1); n > 0 && size; --n)
            s += static_cast<char>(byte());
        return s;
    }
};

std::uint16_t crc_of(const std::string& s) {
    return crc16_modbus(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}

// The member's name as written, in another case, or nothing (left out).
const char* key(Reader& r, const char* name, const char* other_case) {
    const unsigned k = r.byte() % 8;
    return k == 0 ? nullptr : k == 1 ? other_case : name;
}

void add(cJSON* obj, const char* name, cJSON* value) {
    if (name)
        cJSON_AddItemToObject(obj, name, value);
    else
        cJSON_Delete(value);
}

// A device code or type text; *text is what a checksum would be taken of.
cJSON* id_member(Reader& r, const char* good, const char* other, std::string* text) {
    switch (r.byte() % 8) {
    case 0:
        *text = good + 2; // without "0x"
        break;
    case 1:
        *text = other;
        break;
    case 2:
        *text = "";
        break;
    case 3:
        *text = r.text(16);
        break;
    case 4:
        *text = "";
        return cJSON_CreateNumber(r.word());
    default:
        *text = good;
    }
    return cJSON_CreateString(text->c_str());
}

cJSON* magic(Reader& r, std::uint16_t crc) {
    switch (r.byte() % 10) {
    case 0:
        return cJSON_CreateNumber(crc + 65536.0);
    case 1:
        return cJSON_CreateNumber(crc - 65536.0);
    case 2:
        return cJSON_CreateNumber(crc + 0.5);
    case 3:
        return cJSON_CreateString(std::to_string(crc).c_str());
    case 4:
        return cJSON_CreateNumber(r.word());
    case 5:
        return cJSON_CreateNumber(1e300);
    default:
        return cJSON_CreateNumber(crc);
    }
}

// Groups of identifier and value, mostly in order, then perhaps one
// character replaced or the end cut off.
std::string data_text(Reader& r) {
    const unsigned groups = r.word() % (PARAM_COUNT + 8);
    std::string d;
    char group[9];
    for (unsigned k = 0; k < groups; ++k) {
        const unsigned id = r.byte() % 16 == 0 ? r.word() : k;
        std::snprintf(group, sizeof group, "%04X%04X", id & 0xFFFF, r.word());
        d += group;
    }
    const unsigned damage = r.byte() % 8;
    if (damage == 0 && !d.empty()) d[r.word() % d.size()] = static_cast<char>(r.byte());
    if (damage == 1 && !d.empty()) d.resize(d.size() - 1 - r.byte() % d.size());
    return d;
}

cJSON* scene(Reader& r) {
    cJSON* s = cJSON_CreateObject();
    cJSON_AddNumberToObject(s, "num", 1 + r.byte() % 12);
    const char* name_key = key(r, "name", "NAME");
    add(s, name_key, r.byte() % 8 ? cJSON_CreateString(r.text(40).c_str()) : cJSON_CreateNumber(1));
    const char* text_key = key(r, "text", "Text");
    cJSON* texts = r.byte() % 8 ? cJSON_CreateArray() : cJSON_CreateString("text");
    for (unsigned k = r.byte() % 70; k > 0 && cJSON_IsArray(texts); --k)
        cJSON_AddItemToArray(texts, r.byte() % 8 ? cJSON_CreateString(r.text(40).c_str())
                                                 : cJSON_CreateNull());
    add(s, text_key, texts);
    const std::string data = data_text(r);
    const char* data_key = key(r, "data", "DATA");
    add(s, data_key, r.byte() % 8 ? cJSON_CreateString(data.c_str()) : cJSON_CreateNumber(0));
    const char* magic_key = key(r, "magic", "Magic");
    add(s, magic_key, magic(r, crc_of(data)));
    return s;
}

std::string document(Reader& r) {
    cJSON* root = cJSON_CreateObject();
    std::string code, type;
    const char* code_key = key(r, "code", "Code");
    add(root, code_key, id_member(r, "0xE001", "0xE002", &code));
    const char* type_key = key(r, "type", "TYPE");
    add(root, type_key, id_member(r, "0x27", "0x28", &type));
    const char* magic_key = key(r, "magic", "MAGIC");
    add(root, magic_key, magic(r, crc_of(code + type)));
    const char* scenes_key = key(r, "scenes", "SCENES");
    cJSON* scenes;
    switch (r.byte() % 8) {
    case 0:
        scenes = scene(r);
        break;
    case 1:
        scenes = cJSON_CreateString("scenes");
        break;
    default:
        scenes = cJSON_CreateArray();
        for (unsigned k = r.byte() % 3; k > 0; --k)
            cJSON_AddItemToArray(scenes, scene(r));
    }
    add(root, scenes_key, scenes);
    char* printed = cJSON_PrintUnformatted(root);
    std::string text = printed ? printed : "";
    cJSON_free(printed);
    cJSON_Delete(root);
    if (r.byte() % 16 == 0 && !text.empty()) text.resize(r.word() % text.size());
    return text;
}

void check_entry(const char* entry) {
    if (std::memchr(entry, 0, SCENE_TEXT_SIZE) == nullptr) std::abort();
    for (std::size_t i = std::strlen(entry); i < SCENE_TEXT_SIZE; ++i)
        if (entry[i] != 0) std::abort();
}

bool all_zero(const SceneImage& im) {
    const auto* p = reinterpret_cast<const unsigned char*>(&im);
    for (std::size_t i = 0; i < sizeof im; ++i)
        if (p[i]) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reader r{data, size};
    const std::string text = r.byte() % 2 ? document(r) : std::string(r.data, r.data + r.size);
    std::vector<std::uint8_t> file(text.begin(), text.end());
    scene_file_scramble(file.data(), file.size());

    static SceneImage image, again;
    if (scene_file_decode(file.data(), file.size(), image) != SCENE_FILE_OK) {
        if (!all_zero(image)) std::abort();
        return 0;
    }
    check_entry(image.name);
    for (const char* t : image.texts)
        check_entry(t);
    if (image.values[PARAM_LAST] != scene_image_checksum(image)) std::abort();
    std::vector<std::uint8_t> rebuilt;
    if (!scene_file_build(image, 1, rebuilt)) std::abort();
    if (scene_file_decode(rebuilt.data(), rebuilt.size(), again) != SCENE_FILE_OK ||
        std::memcmp(&image, &again, sizeof image) != 0)
        std::abort();
    return 0;
}
