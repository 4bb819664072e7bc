// The media engine's costs: writing and reading a play list of 10,000 files
// (the goal is under 50 ms each), and how many items a second the scanner
// takes when the module answers at once (the in-memory module of the tests;
// its own work is counted in).
#include "core/media/media_scan.h"
#include "core/media/playlist_file.h"
#include "media_fake_module.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr int FILES = 10000;
constexpr int FOLDERS = 100;

PlayList make_list() {
    PlayList p;
    playlist_reserve(p, FILES);
    char name[64];
    for (int i = 0; i < FILES; ++i) {
        std::snprintf(name, sizeof name, "%04d - Track title \xE4\xB8\xAD\xE6\x96\x87.mp3", i);
        const std::string folder = "Folder " + std::to_string(i / (FILES / FOLDERS));
        playlist_add_scanned(p, folder.c_str(), 0x5A000000u + static_cast<std::uint32_t>(i), name,
                             i % (FILES / FOLDERS) == 0);
    }
    return p;
}

std::string list_path() {
    return "/tmp/vorne32_bench_playlist_" + std::to_string(getpid()) + ".json";
}

void BM_PlaylistWrite10k(benchmark::State& state) {
    const PlayList p = make_list();
    const std::string path = list_path();
    for (auto _ : state)
        if (!playlist_write(p, path.c_str(), nullptr)) state.SkipWithError("not written");
    std::remove(path.c_str());
}
BENCHMARK(BM_PlaylistWrite10k)->Unit(benchmark::kMillisecond);

void BM_PlaylistRead10k(benchmark::State& state) {
    const std::string path = list_path();
    playlist_write(make_list(), path.c_str(), nullptr);
    PlayList p;
    for (auto _ : state)
        if (playlist_read(p, path.c_str(), nullptr) != PLAYLIST_OK) state.SkipWithError("not read");
    state.counters["files"] = playlist_file_count(p);
    std::remove(path.c_str());
}
BENCHMARK(BM_PlaylistRead10k)->Unit(benchmark::kMillisecond);

// 2,000 files in 40 folders of two levels, names in UTF-16 with a character
// outside the basic plane.
void BM_ScanItems(benchmark::State& state) {
    auto m = std::make_unique<MediaEngine>();
    std::int64_t items = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FakeModule fm;
        for (int a = 0; a < 8; ++a) {
            const int top = fm.folder(0, u"Album " + std::u16string(1, u'A' + a));
            for (int b = 0; b < 5; ++b) {
                const int sub = fm.folder(top, u"CD " + std::u16string(1, u'1' + b));
                for (int f = 0; f < 50; ++f)
                    fm.file(sub,
                            u"\U0001F3B5 track " + std::u16string(1, u'a' + f % 26) + u".flac");
            }
        }
        MediaSink sink;
        sink.user = &fm;
        sink.send = [](void* u, const std::uint8_t* p, int n) {
            static_cast<FakeModule*>(u)->command(p, n);
        };
        media_init(*m, sink, {}, 0, nullptr, fm.now);
        state.ResumeTiming();
        scan_start(*m, fm.now);
        while (scan_running(*m))
            fm.run(*m, 20);
        items += fm.answers;
    }
    state.SetItemsProcessed(items);
    state.counters["files"] = scan_file_count(*m);
}
BENCHMARK(BM_ScanItems)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
