// The play list and its file: the round trip, the exact document, names cut
// to 99 characters, and every kind of broken file giving an empty list.
#include "core/media/playlist_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each test gets its own directory from mkdtemp, and path is the play list file inside it, which
// some cases turn into a directory or a link.
struct MediaPlaylist : ::testing::Test {
    std::string dir;
    std::string path;
    void SetUp() override {
        char tmpl[] = "/tmp/vorne32_playlist_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        path = dir + "/" + PLAYLIST_FILE_NAME;
    }
    // The path may be a file, a link or a directory, so both remove and rmdir are tried before the
    // directory itself is removed.
    void TearDown() override {
        std::remove(path.c_str());
        rmdir(path.c_str());
        rmdir(dir.c_str());
    }
    void write_file(const std::string& text) const {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    std::string read_file() const {
        std::string s;
        std::FILE* f = std::fopen(path.c_str(), "rb");
        if (!f) return s;
        char buf[4096];
        // fread returns 0 at the end of the file or on an error, which ends the loop; a missing
        // file gives an empty string.
        while (std::size_t n = std::fread(buf, 1, sizeof buf, f))
            s.append(buf, n);
        std::fclose(f);
        return s;
    }
};

// Every folder with its files as one line each, to compare lists whole.
std::vector<std::string> lines(const PlayList& p) {
    // A folder line "[name]" is followed by its files, which are the entries first to first +
    // count - 1 of the shared file array.
    std::vector<std::string> out;
    for (int f = 0; f < static_cast<int>(p.folders.size()); ++f) {
        out.push_back(std::string("[") + playlist_folder_name(p, f) + "]");
        const PlaylistFolder& d = p.folders[static_cast<std::size_t>(f)];
        for (int i = d.first; i < d.first + d.count; ++i)
            out.push_back(std::to_string(p.files[static_cast<std::size_t>(i)].id) + " " +
                          playlist_file_name(p, i));
    }
    return out;
}

TEST_F(MediaPlaylist, WrittenListReadsBackTheSame) {
    PlayList p;
    playlist_add_scanned(p, "ROOT", 0, "intro.mp3", true);
    // The largest 32-bit code and a name with a tab, quotes and a backslash check that escaping
    // and the number range survive the round trip.
    playlist_add_scanned(p, "ROOT", 4294967295u, "tab\there \"quoted\" \\", false);
    // Multi-byte UTF-8 folder and file names, including a four-byte character, must read back byte
    // for byte.
    playlist_add_scanned(p, "\xE4\xB8\xAD\xE6\x96\x87", 1, "\xF0\x9F\x8E\xB5 song.flac", true);
    playlist_add_scanned(p, "Last", 0x5A000010, "x", true);
    ASSERT_TRUE(playlist_write(p, path.c_str(), nullptr));
    PlayList back;
    EXPECT_EQ(playlist_read(back, path.c_str(), nullptr), PLAYLIST_OK);
    EXPECT_EQ(lines(back), lines(p));
    EXPECT_EQ(playlist_file_count(back), 4);
}

// Folder "Empty" has no files and is left out, codes are written as decimal strings, and no spaces
// appear anywhere.
TEST_F(MediaPlaylist, DocumentHasNoWhitespaceAndSkipsFoldersWithoutFiles) {
    PlayList p;
    playlist_add_folder(p, "Empty");
    playlist_add_scanned(p, "A", 12, "a.mp3", true);
    EXPECT_EQ(playlist_json(p),
              R"({"folders":[{"c":"0","n":"A","files":[{"c":"12","n":"a.mp3"}]}]})");
}

// 150 characters of three bytes each are cut to 99 characters, which is 297 bytes, so the cut
// counts characters and never splits one.
TEST_F(MediaPlaylist, FileNamesAreCutTo99Characters) {
    std::string name;
    for (int i = 0; i < 150; ++i)
        name += "\xE4\xB8\xAD"; // three bytes, one character
    PlayList p;
    playlist_add_scanned(p, "F", 1, name.c_str(), true);
    EXPECT_EQ(std::string(playlist_file_name(p, 0)), name.substr(0, 99 * 3));
}

TEST_F(MediaPlaylist, FindsTheFileAndItsFolder) {
    PlayList p;
    playlist_reserve(p, 100);
    for (int f = 0; f < 5; ++f)
        for (int i = 0; i < 4; ++i)
            playlist_add_scanned(p, ("F" + std::to_string(f)).c_str(),
                                 static_cast<std::uint32_t>(100 * f + i), "x", i == 0);
    // Five folders of four files each: code 302 is folder 3, file 2, at position 3 * 4 + 2 = 14.
    EXPECT_EQ(playlist_find(p, 302), 14);
    EXPECT_EQ(playlist_folder_of(p, 14), 3);
    EXPECT_EQ(playlist_folder_of(p, 0), 0);
    EXPECT_EQ(playlist_folder_of(p, 19), 4);
    EXPECT_EQ(playlist_find(p, 7), -1);
}

TEST_F(MediaPlaylist, FindsAFileByItsPath) {
    PlayList p;
    playlist_add_scanned(p, "ROOT", 1, "intro.mp3", true);
    playlist_add_scanned(p, "Live", 2, "a.mp3", true);
    playlist_add_scanned(p, "Live", 3, "b.mp3", false);
    playlist_add_scanned(p, "\xE4\xB8\xAD", 4, "\xF0\x9F\x8E\xB5.flac", true);
    // Two folders of one name elsewhere on the disk, one name in both.
    playlist_add_scanned(p, "Set", 5, "same.mp3", true);
    playlist_add_scanned(p, "Set", 6, "only.mp3", true);
    playlist_add_scanned(p, "Set", 7, "same.mp3", false);
    // position is the index in the whole file array, counted across folders; the negative markers
    // stand for a path that names no file or more than one.
    const struct {
        const char* path;
        int position;
    } cases[] = {
        {"Live/b.mp3", 2},
        {"/Live/b.mp3", 2},
        {"/2024/Tour/Live/a.mp3", 1},
        {"intro.mp3", 0},
        {"/intro.mp3", 0},
        {"ROOT/intro.mp3", 0},
        {"\xE4\xB8\xAD/\xF0\x9F\x8E\xB5.flac", 3},
        {"Set/only.mp3", 5},
        {"Set/same.mp3", PLAYLIST_PATH_AMBIGUOUS},
        {"Live/c.mp3", PLAYLIST_PATH_NONE},
        {"live/a.mp3", PLAYLIST_PATH_NONE}, // names are exact
        {"Live/", PLAYLIST_PATH_NONE},
        {"", PLAYLIST_PATH_NONE},
        {"/", PLAYLIST_PATH_NONE},
        {"//a.mp3", PLAYLIST_PATH_NONE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(playlist_find_path(p, c.path), c.position) << c.path;
}

TEST_F(MediaPlaylist, ListsHaveTheirLimits) {
    PlayList p;
    EXPECT_FALSE(playlist_add_file(p, 1, "no folder yet"));
    playlist_reserve(p, PLAYLIST_FILES_MAX);
    playlist_add_folder(p, "F");
    for (int i = 0; i < PLAYLIST_FILES_MAX; ++i)
        ASSERT_TRUE(playlist_add_file(p, static_cast<std::uint32_t>(i), "f"));
    EXPECT_FALSE(playlist_add_file(p, 1, "one too many"));
    // One folder already exists, so starting at 1 fills exactly PLAYLIST_FOLDERS_MAX folders
    // before the next one is refused.
    for (int i = 1; i < PLAYLIST_FOLDERS_MAX; ++i)
        ASSERT_TRUE(playlist_add_folder(p, "F"));
    EXPECT_FALSE(playlist_add_folder(p, "one too many"));
}

// Broken files: each leaves the list empty, whatever it held before.
TEST_F(MediaPlaylist, BrokenFilesGiveAnEmptyList) {
    const std::string file = R"({"c":"1","n":"f"})";
    // The loop runs while i <= PLAYLIST_FILES_MAX, which writes one file more than the limit into
    // a single folder.
    std::string too_many = R"({"folders":[{"c":"0","n":"F","files":[)";
    for (int i = 0; i <= PLAYLIST_FILES_MAX; ++i)
        too_many += (i ? "," : "") + file;
    too_many += "]}]}";
    struct Case {
        const char* what;
        std::function<void(const MediaPlaylist&)> make;
        PlaylistStatus status;
    };
    // Turns a text into a case maker that writes that text as the play list file.
    auto text = [](std::string s) { return [s](const MediaPlaylist& t) { t.write_file(s); }; };
    const Case cases[] = {
        {"missing", [](const MediaPlaylist&) {}, PLAYLIST_MISSING},
        {"empty", text(""), PLAYLIST_DAMAGED},
        {"not JSON", text("folders: none"), PLAYLIST_DAMAGED},
        {"cut short", text(R"({"folders":[{"c":"0","n":"F","files":[{"c":"1","n")"),
         PLAYLIST_DAMAGED},
        {"an array", text("[]"), PLAYLIST_DAMAGED},
        {"no folders", text("{}"), PLAYLIST_DAMAGED},
        {"folders an object", text(R"({"folders":{}})"), PLAYLIST_DAMAGED},
        {"folder a string", text(R"({"folders":["F"]})"), PLAYLIST_DAMAGED},
        {"folder name a number", text(R"({"folders":[{"c":"0","n":5,"files":[]}]})"),
         PLAYLIST_DAMAGED},
        {"folder code missing", text(R"({"folders":[{"n":"F","files":[]}]})"), PLAYLIST_DAMAGED},
        {"files missing", text(R"({"folders":[{"c":"0","n":"F"}]})"), PLAYLIST_DAMAGED},
        {"files a string", text(R"({"folders":[{"c":"0","n":"F","files":"x"}]})"),
         PLAYLIST_DAMAGED},
        {"file a number", text(R"({"folders":[{"c":"0","n":"F","files":[1]}]})"), PLAYLIST_DAMAGED},
        {"file code a number", text(R"({"folders":[{"c":"0","n":"F","files":[{"c":1,"n":"f"}]}]})"),
         PLAYLIST_DAMAGED},
        {"file name null", text(R"({"folders":[{"c":"0","n":"F","files":[{"c":"1","n":null}]}]})"),
         PLAYLIST_DAMAGED},
        {"file code not decimal",
         text(R"({"folders":[{"c":"0","n":"F","files":[{"c":"12a","n":"f"}]}]})"),
         PLAYLIST_DAMAGED},
        {"file code negative",
         text(R"({"folders":[{"c":"0","n":"F","files":[{"c":"-1","n":"f"}]}]})"), PLAYLIST_DAMAGED},
        {"file code past 32 bits",
         text(R"({"folders":[{"c":"0","n":"F","files":[{"c":"4294967296","n":"f"}]}]})"),
         PLAYLIST_DAMAGED},
        {"file code empty", text(R"({"folders":[{"c":"0","n":"F","files":[{"c":"","n":"f"}]}]})"),
         PLAYLIST_DAMAGED},
        {"good then bad",
         text(R"({"folders":[{"c":"0","n":"F","files":[{"c":"1","n":"f"}]},{"c":"0"}]})"),
         PLAYLIST_DAMAGED},
        {"too many files", text(too_many), PLAYLIST_DAMAGED},
        {"over the cap",
         [](const MediaPlaylist& t) {
             t.write_file(R"({"folders":[]})");
             // truncate grows the small valid document to one byte over PLAYLIST_FILE_CAP, so its
             // size alone must make the read fail.
             ASSERT_EQ(truncate(t.path.c_str(), PLAYLIST_FILE_CAP + 1), 0);
         },
         PLAYLIST_TOO_BIG},
        {"a directory", [](const MediaPlaylist& t) { mkdir(t.path.c_str(), 0700); },
         PLAYLIST_UNREADABLE},
        {"a link to a good file",
         [](const MediaPlaylist& t) {
             const std::string target = t.dir + "/real.json";
             std::FILE* f = std::fopen(target.c_str(), "wb");
             std::fputs(R"({"folders":[]})", f);
             std::fclose(f);
             // The link points to a valid file, yet the expected status is PLAYLIST_UNREADABLE, so
             // the reader must refuse a link rather than follow it.
             ASSERT_EQ(symlink(target.c_str(), t.path.c_str()), 0);
         },
         PLAYLIST_UNREADABLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier case may have left a file, a link or a directory at path, so both removals
        // run before each case.
        std::remove(path.c_str());
        rmdir(path.c_str());
        c.make(*this);
        PlayList p;
        // The list holds an old entry before the read, so the checks below show that a failed read
        // also clears what was there.
        playlist_add_scanned(p, "Old", 1, "old.mp3", true);
        EXPECT_EQ(playlist_read(p, path.c_str(), nullptr), c.status);
        EXPECT_EQ(playlist_file_count(p), 0);
        EXPECT_TRUE(p.folders.empty());
    }
    // The link target lies outside path, so TearDown would not remove it.
    std::remove((dir + "/real.json").c_str());
}

TEST_F(MediaPlaylist, FolderWithoutFilesAndEmptyListAreValid) {
    // A folder with an empty files array and an unknown top-level key are both accepted.
    write_file(R"({"folders":[{"c":"0","n":"F","files":[]}],"extra":1})");
    PlayList p;
    EXPECT_EQ(playlist_read(p, path.c_str(), nullptr), PLAYLIST_OK);
    EXPECT_EQ(lines(p), (std::vector<std::string>{"[F]"}));
}

TEST_F(MediaPlaylist, WriteReplacesOnlyARegularFile) {
    PlayList p;
    playlist_add_scanned(p, "F", 1, "f", true);
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    // A directory at path must make the write fail, and the stat check below shows that the
    // directory is left in place.
    EXPECT_FALSE(playlist_write(p, path.c_str(), nullptr));
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    rmdir(path.c_str());
    write_file("old");
    // A regular file holding other text is replaced, and its new content is exactly playlist_json
    // of the list.
    EXPECT_TRUE(playlist_write(p, path.c_str(), nullptr));
    EXPECT_EQ(read_file(), playlist_json(p));
}

} // namespace
