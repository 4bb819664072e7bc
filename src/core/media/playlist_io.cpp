/*
 * Saves and loads the play list file around playlist_json and playlist_parse. Writing builds the
 * whole document first, then runs a replace sequence of begin, write and end, and end learns
 * whether the write succeeded. Reading loads at most PLAYLIST_FILE_CAP bytes into one buffer,
 * parses them, and maps each failure to its own status.
 */
#include "core/media/playlist_file.h"

#include "core/util/clock.h"
#include "core/util/regular_file.h"

#include <memory>
#include <new>

namespace {

void say(std::FILE* log, const char* text) {
    if (log) std::fprintf(log, "%s\n", text);
}

} // namespace

bool playlist_write(const PlayList& p, const char* path, std::FILE* log) {
    say(log, "saving play list...");
    const std::string doc = playlist_json(p);
    FileReplace r;
    // An empty document means playlist_json failed, so nothing on disk is touched.
    if (doc.empty() || file_replace_begin(r, path) != FILE_OK) {
        say(log, "play list not saved");
        return false;
    }
    const bool written = file_replace_write(r, doc.data(), doc.size());
    // end runs even after a failed write, with written false, so the replace is finished either
    // way.
    if (file_replace_end(r, written) != FILE_OK) {
        say(log, "play list not saved");
        return false;
    }
    say(log, "save play list finish!");
    return true;
}

PlaylistStatus playlist_read(PlayList& p, const char* path, std::FILE* log) {
    // Cleared first, so every early return leaves p empty.
    playlist_clear(p);
    // Only the pages the file fills are ever touched.
    std::unique_ptr<char[]> buf(new (std::nothrow) char[PLAYLIST_FILE_CAP]);
    // A failed allocation is reported as unreadable.
    if (!buf) return PLAYLIST_UNREADABLE;
    std::size_t size;
    bool cut;
    const FileStatus st = file_read_capped(path, buf.get(), PLAYLIST_FILE_CAP, &size, &cut);
    if (st == FILE_MISSING) return PLAYLIST_MISSING;
    if (st != FILE_OK) {
        say(log, "play list file unreadable, ignored");
        return PLAYLIST_UNREADABLE;
    }
    if (cut) {
        say(log, "play list file too big, ignored");
        return PLAYLIST_TOO_BIG;
    }
    if (log) std::fprintf(log, "play list file size: %zu\n", size);
    // An empty file counts as damaged, not missing, and never reaches the parser.
    if (size == 0) return PLAYLIST_DAMAGED;
    say(log, "parsing play list file...");
    const std::uint32_t start = monotonic_ms();
    const PlaylistStatus result = playlist_parse(p, buf.get(), size);
    if (result != PLAYLIST_OK) {
        say(log, "play list file damaged, ignored");
        return result;
    }
    // The unsigned difference stays right across a wrap of the millisecond counter.
    if (log)
        std::fprintf(log, "parse play list file finished!  elapsed time: %ums\n",
                     monotonic_ms() - start);
    return PLAYLIST_OK;
}
