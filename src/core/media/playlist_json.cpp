/*
 * Turns a play list into compact JSON text and back. Export writes {"folders":[...]}, where each
 * non-empty folder is an entry with code "0", its name and a "files" array of entries whose code
 * is the file's decimal id. Parsing reads that shape back through playlist_add_folder and
 * playlist_add_file. It is all or nothing: the list is cleared first and again on any damaged
 * folder, so a caller never sees half a list.
 */
#include "core/media/playlist_file.h"

#include <cjson/cJSON.h>

#include <cstdint>
#include <cstdio>
#include <memory>

namespace {

struct DocumentDeleter {
    void operator()(cJSON* doc) const { cJSON_Delete(doc); }
};
using Document = std::unique_ptr<cJSON, DocumentDeleter>;

// An object {"c":code,"n":name} added to array; null when memory runs out.
cJSON* add_entry(cJSON* array, const char* code, const char* name) {
    cJSON* obj = cJSON_CreateObject();
    if (!obj) return nullptr;
    // The object joins the array before its strings are added, so if either string fails it is
    // already owned by the document and freed with it.
    cJSON_AddItemToArray(array, obj);
    if (!cJSON_AddStringToObject(obj, "c", code) || !cJSON_AddStringToObject(obj, "n", name))
        return nullptr;
    return obj;
}

bool add_folder(cJSON* folders, const PlayList& p, int f) {
    const PlaylistFolder& d = p.folders[static_cast<std::size_t>(f)];
    cJSON* obj = add_entry(folders, "0", playlist_folder_name(p, f));
    cJSON* files = obj ? cJSON_AddArrayToObject(obj, "files") : nullptr;
    if (!files) return false;
    // Ten digits hold any 32-bit value (4294967295), with one byte left for the NUL.
    char code[11];
    for (int i = d.first; i < d.first + d.count; ++i) {
        std::snprintf(code, sizeof code, "%u", p.files[static_cast<std::size_t>(i)].id);
        if (!add_entry(files, code, playlist_file_name(p, i))) return false;
    }
    return true;
}

// A string member of obj, or null.
const char* string_member(const cJSON* obj, const char* key) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(obj, key);
    return cJSON_IsString(item) ? item->valuestring : nullptr;
}

// An unsigned 32-bit decimal: digits only, no sign, no spaces.
bool read_id(const char* s, std::uint32_t* id) {
    // A 64-bit sum checked after each digit cannot overflow: "4294967296" passes nine digits and
    // is refused at the tenth.
    std::uint64_t v = 0;
    if (!*s) return false;
    for (; *s; ++s) {
        if (*s < '0' || *s > '9') return false;
        v = v * 10 + static_cast<unsigned>(*s - '0');
        if (v > UINT32_MAX) return false;
    }
    *id = static_cast<std::uint32_t>(v);
    return true;
}

bool read_folder(PlayList& p, const cJSON* folder) {
    const char* name = string_member(folder, "n");
    const cJSON* files = cJSON_GetObjectItemCaseSensitive(folder, "files");
    // The folder's "c" must be a string, but its value is not read.
    if (!string_member(folder, "c") || !name || !cJSON_IsArray(files)) return false;
    if (!playlist_add_folder(p, name)) return false;
    const cJSON* file;
    cJSON_ArrayForEach(file, files) {
        const char* code = string_member(file, "c");
        const char* file_name = string_member(file, "n");
        std::uint32_t id;
        if (!code || !file_name || !read_id(code, &id) || !playlist_add_file(p, id, file_name))
            return false;
    }
    return true;
}

} // namespace

std::string playlist_json(const PlayList& p) {
    Document doc(cJSON_CreateObject());
    cJSON* folders = doc ? cJSON_AddArrayToObject(doc.get(), "folders") : nullptr;
    if (!folders) return {};
    // Folders with no files are left out of the text.
    for (int f = 0; f < static_cast<int>(p.folders.size()); ++f)
        if (p.folders[static_cast<std::size_t>(f)].count > 0 && !add_folder(folders, p, f))
            return {};
    char* text = cJSON_PrintUnformatted(doc.get());
    if (!text) return {};
    std::string out(text);
    cJSON_free(text);
    return out;
}

PlaylistStatus playlist_parse(PlayList& p, const char* text, std::size_t n) {
    playlist_clear(p);
    Document doc(cJSON_ParseWithLength(text, n));
    const cJSON* folders = cJSON_GetObjectItemCaseSensitive(doc.get(), "folders");
    // Text that is not JSON gives a null document, which fails the object check, so it is reported
    // damaged like any wrong shape.
    if (!cJSON_IsObject(doc.get()) || !cJSON_IsArray(folders)) return PLAYLIST_DAMAGED;
    const cJSON* folder;
    cJSON_ArrayForEach(folder, folders) {
        if (!read_folder(p, folder)) {
            playlist_clear(p);
            return PLAYLIST_DAMAGED;
        }
    }
    return PLAYLIST_OK;
}
