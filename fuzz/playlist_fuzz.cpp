// The play list reader over arbitrary documents: whatever it takes must come
// out of the writer and back in unchanged, and its counts must hold.
#include "core/media/playlist_file.h"

#include <cstdlib>
#include <cstring>

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

bool same(const PlayList& a, const PlayList& b) {
    if (a.files.size() != b.files.size()) return false;
    for (int i = 0; i < playlist_file_count(a); ++i)
        if (a.files[static_cast<std::size_t>(i)].id != b.files[static_cast<std::size_t>(i)].id ||
            std::strcmp(playlist_file_name(a, i), playlist_file_name(b, i)) != 0)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static PlayList* read = new PlayList;
    static PlayList* again = new PlayList;
    const PlaylistStatus st = playlist_parse(*read, reinterpret_cast<const char*>(data), size);
    if (st != PLAYLIST_OK) {
        check(read->files.empty() && read->folders.empty());
        return 0;
    }
    check(playlist_file_count(*read) <= PLAYLIST_FILES_MAX);
    int files = 0;
    for (const PlaylistFolder& f : read->folders) {
        check(f.first == files && f.count >= 0);
        files += f.count;
    }
    check(files == playlist_file_count(*read));
    const std::string doc = playlist_json(*read);
    check(!doc.empty());
    check(playlist_parse(*again, doc.data(), doc.size()) == PLAYLIST_OK);
    // Folders without files are not written; the files all come back.
    check(same(*read, *again));
    return 0;
}
