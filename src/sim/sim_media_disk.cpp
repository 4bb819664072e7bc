/*
 * Builds the simulated disk as a flat vector of items linked by parent and child indices, either
 * by walking a host folder or by generating a fixed shape. After building, order_files lays out
 * the play order. Each identifier comes from its item's index, so sim_disk_find can reverse it
 * without searching. Names are stored as UTF-16LE, converted from UTF-8 by hand.
 */
#include "sim/sim_media_disk.h"

#include "core/media/media_record.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <utility>

namespace {

// Identifiers spread over all four bytes, so that their order on the wire
// shows.
constexpr std::uint32_t ID_BASE = 0x10000000;
// For example, index 3 gives 0x10000000 + 3 * 257 = 0x10000303.
constexpr std::uint32_t ID_STEP = 257;
constexpr int ALBUM_FILES = 100;
constexpr int TOP_FILES = 3;

std::uint32_t id_of(int index) {
    // ROOT, at index 0, has identifier 0.
    return index == 0 ? 0 : ID_BASE + static_cast<std::uint32_t>(index) * ID_STEP;
}

// The result is the 1-based position in the extension list, matching SimDiskItem::format. An
// unknown extension, or a name that is only an extension, counts as 1.
int format_of(const std::string& name) {
    static const char* const ext[] = {".mp3", ".wav", ".wma", ".ape", ".flac"};
    for (int k = 0; k < 5; ++k) {
        const std::size_t n = std::strlen(ext[k]);
        if (name.size() > n && !strcasecmp(name.c_str() + name.size() - n, ext[k])) return k + 1;
    }
    return 1;
}

int add(SimDisk& d, int parent, const std::string& name, bool file) {
    // The new item's index is the vector size before the push, which is also what its identifier
    // is derived from.
    const int index = static_cast<int>(d.items.size());
    SimDiskItem it;
    it.id = id_of(index);
    it.parent = parent;
    it.file = file;
    it.name = sim_disk_utf16(name, MEDIA_NAME_RAW_MAX);
    if (file) {
        it.format = format_of(name);
        // Lengths fall between 90 and 329 seconds. For example, index 5 gives 90 + 185 = 275.
        it.seconds = 90 + (index * 37) % 240;
    }
    d.items.push_back(std::move(it));
    // The parent is looked up by index after push_back because the push may reallocate the vector.
    d.items[static_cast<std::size_t>(parent)].children.push_back(index);
    return index;
}

// The play order: a folder's files, then its folders' files in turn.
void order_files(SimDisk& d, int folder) {
    // The first pass numbers this folder's own files; the second recurses into subfolders, so a
    // folder's files are contiguous in play order.
    for (int c : d.items[static_cast<std::size_t>(folder)].children) {
        SimDiskItem& it = d.items[static_cast<std::size_t>(c)];
        if (!it.file) continue;
        it.order = static_cast<int>(d.files.size());
        d.files.push_back(c);
    }
    for (int c : d.items[static_cast<std::size_t>(folder)].children)
        if (!d.items[static_cast<std::size_t>(c)].file) order_files(d, c);
}

struct Walk {
    SimDisk& d;
    std::vector<std::pair<dev_t, ino_t>> path; // the folders above, to know a loop
};

// An unreadable folder adds nothing, and a name starting with a dot is skipped, which also drops
// the self and parent entries. Names are sorted by byte value.
void load_folder(Walk& w, const std::string& dir, int folder, int depth) {
    DIR* h = opendir(dir.c_str());
    if (!h) return;
    std::vector<std::string> names;
    while (const dirent* e = readdir(h))
        if (e->d_name[0] != '.') names.emplace_back(e->d_name);
    closedir(h);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        // Checked before each entry, so the walk stops as soon as the limit is reached, even deep
        // in the tree.
        if (static_cast<int>(w.d.items.size()) >= SIM_DISK_ITEMS_MAX) return;
        const std::string path = dir + "/" + name;
        struct stat st;
        // stat follows symbolic links, so a link counts as what it points to.
        if (stat(path.c_str(), &st) != 0) continue; // a broken link
        if (S_ISREG(st.st_mode)) {
            add(w.d, folder, name, true);
            continue;
        }
        if (!S_ISDIR(st.st_mode) || depth + 1 > SIM_DISK_DEPTH_MAX) continue;
        const std::pair<dev_t, ino_t> key{st.st_dev, st.st_ino};
        // A folder whose device and inode already appear on the path above is skipped.
        if (std::find(w.path.begin(), w.path.end(), key) != w.path.end()) continue; // a loop
        const int sub = add(w.d, folder, name, false);
        w.path.push_back(key);
        load_folder(w, path, sub, depth + 1);
        w.path.pop_back();
    }
}

void put_unit(std::vector<std::uint8_t>& out, unsigned u) {
    out.push_back(static_cast<std::uint8_t>(u));
    // The low byte comes first.
    out.push_back(static_cast<std::uint8_t>(u >> 8));
}

// The next code point of s from i on (moving i), U+FFFD for a bad byte.
unsigned next_code_point(const std::string& s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i++]);
    // more is the number of continuation bytes the lead byte announces. For example, 0xE4
    // announces 2 and keeps its low 4 bits as the start of the code point.
    int more = b < 0xC2 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : b < 0xF5 ? 3 : 0;
    if (b < 0x80) return b;
    if (more == 0) return 0xFFFD;
    unsigned cp = b & (0x3F >> more);
    const std::size_t start = i;
    for (; more > 0; --more, ++i) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            // After a bad continuation, i goes back to just after the lead byte, so the offending
            // byte is read again as a lead.
            i = start;
            return 0xFFFD;
        }
        cp = cp << 6 | (static_cast<unsigned char>(s[i]) & 0x3F);
    }
    // This catches values above the Unicode range that 0xF4 leads can produce.
    return cp > 0x10FFFF ? 0xFFFD : cp;
}

} // namespace

std::vector<std::uint8_t> sim_disk_utf16(const std::string& text, int max_bytes) {
    std::vector<std::uint8_t> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned cp = next_code_point(text, i);
        const int need = cp >= 0x10000 ? 4 : 2;
        // A pair that would pass max_bytes is left out whole, so the output ends on a complete
        // unit.
        if (static_cast<int>(out.size()) + need > max_bytes) break;
        if (cp >= 0x10000) {
            // For example, U+10000 becomes the units D800 and DC00.
            put_unit(out, 0xD800 + ((cp - 0x10000) >> 10));
            put_unit(out, 0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            // Code points in the surrogate range cannot stand alone in UTF-16, so they become
            // U+FFFD.
            put_unit(out, cp >= 0xD800 && cp < 0xE000 ? 0xFFFD : cp);
        }
    }
    return out;
}

void sim_disk_clear(SimDisk& d) {
    d.items.assign(1, SimDiskItem{});
    d.files.clear();
}

bool sim_disk_load(SimDisk& d, const char* dir, std::string& error) {
    sim_disk_clear(d);
    struct stat st;
    if (stat(dir, &st) != 0 || !S_ISDIR(st.st_mode)) {
        error = std::string("no folder '") + dir + "'";
        return false;
    }
    // The top folder is put on the path first, so a link back to it counts as a loop.
    Walk w{d, {{st.st_dev, st.st_ino}}};
    load_folder(w, dir, 0, 0);
    order_files(d, 0);
    return true;
}

void sim_disk_generate(SimDisk& d, int files) {
    sim_disk_clear(d);
    files = std::clamp(files, 0, SIM_DISK_GENERATED_MAX);
    char name[96];
    int made = 0;
    auto file_name = [&](const char* format) {
        ++made;
        // made is incremented before printing, so the numbers printed start at 1.
        std::snprintf(name, sizeof name, format, made);
        return std::string(name);
    };
    for (int k = 0; k < TOP_FILES && made < files; ++k)
        add(d, 0, file_name("Walk-in %02d.mp3"), true);
    // These folders are made even when files is 0.
    add(d, 0, "Empty", false);
    int deep = add(d, 0, "Deep 深", false);
    for (int level = 2; level <= SIM_DISK_DEEP_LEVELS; ++level) {
        std::snprintf(name, sizeof name, "Level %d", level);
        deep = add(d, deep, name, false);
    }
    if (made < files) add(d, deep, file_name("Bottom %d \xF0\x9D\x84\x9E.flac"), true); // U+1D11E
    add(d, deep, "Nothing here", false);
    const int albums = add(d, 0, "Albums 专辑", false);
    static const char* const formats[] = {"Track %05d \xF0\x9F\x8E\xB5.mp3", "Song %05d 歌.wav",
                                          "Take %05d.wma", "Live %05d.ape", "Mix %05d.flac"};
    // Each album takes up to ALBUM_FILES files, and albums keep coming until made reaches files.
    for (int album = 1; made < files; ++album) {
        std::snprintf(name, sizeof name, "Album %03d \xF0\x9F\x8E\xB8", album); // U+1F3B8
        const int folder = add(d, albums, name, false);
        for (int k = 0; k < ALBUM_FILES && made < files; ++k)
            add(d, folder, file_name(formats[made % 5]), true);
    }
    order_files(d, 0);
}

int sim_disk_find(const SimDisk& d, std::uint32_t id) {
    if (id == 0) return d.items.empty() ? -1 : 0;
    // An identifier below the base, or one not on a 257 step, names no item. For example,
    // 0x10000303 gives index 3.
    if (id < ID_BASE || (id - ID_BASE) % ID_STEP != 0) return -1;
    const std::uint32_t index = (id - ID_BASE) / ID_STEP;
    return index < d.items.size() ? static_cast<int>(index) : -1;
}
