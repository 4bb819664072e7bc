/*
 * Keeps the play list in two flat arrays and one text store. Each folder and file holds an offset
 * to its NUL-terminated name in text. Files are appended folder by folder, so a folder is the run
 * of files from first to first + count - 1. Adding happens only at the end, which keeps the
 * folders' first positions ascending and lets playlist_folder_of search them by bisection. Lookups
 * by identifier and by path scan linearly.
 */
#include "core/media/playlist.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

// Bytes of the first chars characters of text (UTF-8).
std::size_t utf8_prefix(const char* text, int chars) {
    std::size_t n = 0;
    // Stops at the terminator or after chars lead bytes; the continuation bytes (10xxxxxx) after a
    // lead count with it, so a two-byte character counts once.
    for (int c = 0; text[n] && c < chars; ++c) {
        ++n;
        while ((static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
            ++n;
    }
    return n;
}

std::uint32_t store_text(PlayList& p, const char* text, std::size_t n) {
    // Offsets are kept instead of pointers because text may reallocate as it grows.
    const auto at = static_cast<std::uint32_t>(p.text.size());
    p.text.insert(p.text.end(), text, text + n);
    p.text.push_back(0);
    return at;
}

} // namespace

void playlist_clear(PlayList& p) {
    p.folders.clear();
    p.files.clear();
    p.text.clear();
}

void playlist_reserve(PlayList& p, int files) {
    // Out-of-range counts are clamped, so a negative value reserves nothing.
    files = std::clamp(files, 0, PLAYLIST_FILES_MAX);
    const auto n = static_cast<std::size_t>(files);
    p.files.reserve(n);
    p.folders.reserve(std::min<std::size_t>(n, PLAYLIST_FOLDERS_MAX));
    p.text.reserve(n * 32);
}

bool playlist_add_folder(PlayList& p, const char* name) {
    if (p.folders.size() >= PLAYLIST_FOLDERS_MAX) return false;
    const std::uint32_t at = store_text(p, name, std::strlen(name));
    // first is the current file count, so the folder's files are the ones appended after it; count
    // starts at 0.
    p.folders.push_back({at, playlist_file_count(p), 0});
    return true;
}

bool playlist_add_file(PlayList& p, std::uint32_t id, const char* name) {
    // A file always joins the last folder, so a file before any folder is refused.
    if (p.folders.empty() || p.files.size() >= PLAYLIST_FILES_MAX) return false;
    p.files.push_back({id, store_text(p, name, utf8_prefix(name, PLAYLIST_NAME_CHARS))});
    ++p.folders.back().count;
    return true;
}

bool playlist_add_scanned(PlayList& p, const char* folder, std::uint32_t id, const char* name,
                          bool first) {
    // A folder entry opens only with its first file, so folders without files never appear; if the
    // folder cannot be added, the file is not added either.
    if (first && !playlist_add_folder(p, folder)) return false;
    return playlist_add_file(p, id, name);
}

int playlist_find(const PlayList& p, std::uint32_t id) {
    for (std::size_t i = 0; i < p.files.size(); ++i)
        if (p.files[i].id == id) return static_cast<int>(i);
    return -1;
}

int playlist_folder_of(const PlayList& p, int file) {
    // upper_bound finds the first folder that starts after file, and the folder before it holds
    // file: with firsts 0, 3 and 7, file 5 gives 2 - 1 = folder 1.
    const auto it = std::upper_bound(p.folders.begin(), p.folders.end(), file,
                                     [](int f, const PlaylistFolder& d) { return f < d.first; });
    return static_cast<int>(it - p.folders.begin()) - 1;
}

int playlist_find_path(const PlayList& p, const char* path) {
    const std::string_view whole(path);
    const std::size_t cut = whole.rfind('/');
    // For "/A/B/song.mp3" the name is "song.mp3" and the folder "B"; for "/song.mp3" the cut is at
    // 0, so the folder stays ROOT.
    const std::string_view name = cut == std::string_view::npos ? whole : whole.substr(cut + 1);
    std::string_view folder = "ROOT";
    if (cut != std::string_view::npos && cut > 0) {
        const std::string_view head = whole.substr(0, cut);
        const std::size_t before = head.rfind('/');
        folder = before == std::string_view::npos ? head : head.substr(before + 1);
    }
    // A trailing slash, or "//NAME", leaves an empty part, which matches nothing.
    if (name.empty() || folder.empty()) return PLAYLIST_PATH_NONE;
    int found = PLAYLIST_PATH_NONE;
    for (std::size_t f = 0; f < p.folders.size(); ++f) {
        const PlaylistFolder& d = p.folders[f];
        if (folder != playlist_folder_name(p, static_cast<int>(f))) continue;
        for (int k = d.first; k < d.first + d.count; ++k) {
            if (name != playlist_file_name(p, k)) continue;
            // A second match returns at once, without searching further.
            if (found != PLAYLIST_PATH_NONE) return PLAYLIST_PATH_AMBIGUOUS;
            found = k;
        }
    }
    return found;
}
