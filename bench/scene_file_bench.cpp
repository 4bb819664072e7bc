// Scene file costs on export and import: building and scrambling the file of
// a full scene, and unscrambling and checking it back into an image. Both run
// once per user action; the goal is well under 20 ms each.
#include "core/scene/scene_file.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Every value, text and the name in use, as a busy show's scene has them.
std::unique_ptr<SceneImage> full_scene() {
    auto im = std::make_unique<SceneImage>();
    scene_image_clear(*im);
    for (int id = 0; id < PARAM_COUNT; ++id)
        im->values[id] = static_cast<std::uint16_t>(id * 40503u + 0x1234);
    for (int k = 0; k < SCENE_TEXT_COUNT; ++k)
        std::snprintf(im->texts[k], SCENE_TEXT_SIZE, "Vocal microphone %d, left", k);
    std::snprintf(im->name, SCENE_TEXT_SIZE, "Act two, opening number");
    return im;
}

void BM_SceneFileBuild(benchmark::State& state) {
    const auto im = full_scene();
    std::vector<std::uint8_t> bytes;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene_file_build(*im, 3, bytes));
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_SceneFileBuild)->Unit(benchmark::kMillisecond);

void BM_SceneFileDecode(benchmark::State& state) {
    const auto im = full_scene();
    std::vector<std::uint8_t> bytes;
    if (!scene_file_build(*im, 3, bytes)) {
        state.SkipWithError("the scene file could not be built");
        return;
    }
    auto out = std::make_unique<SceneImage>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene_file_decode(bytes.data(), bytes.size(), *out));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SceneFileDecode)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
