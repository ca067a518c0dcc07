// Cost of rasterising the sprite set at the sizes the game draws it, with a
// cold cache (what a level load or a window resize pays), plus a cache hit.

#include "engine/render/svg_raster.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr double kPixelsPerWorldUnit = 1280.0 / 48.0;  // logical screen over camera width
constexpr double kArtUnitsPerWorldUnit = 64.0;

struct Job {
    std::string path;
    int w, h;
};

// Drawn size of a sprite at a given screen scale (1 = 1280x720), following the
// conventions in docs/art.md.
Job typicalJob(const fs::path& file, double scale) {
    eng::SvgSize size = eng::svgIntrinsicSize(file.string());
    if (!size.valid()) size = {64, 64};
    const std::string name = file.stem().string();
    double w;
    if (name.rfind("bg_", 0) == 0) {
        w = size.w * (720.0 * scale / size.h);  // screen height
    } else if (name.rfind("ui_", 0) == 0 || name.rfind("planet_", 0) == 0) {
        w = size.w * scale;  // logical pixels
    } else if (name.rfind("particle_", 0) == 0) {
        w = 32.0 * scale;
    } else {
        w = size.w / kArtUnitsPerWorldUnit * kPixelsPerWorldUnit * scale;  // world art
    }
    const int pw = std::max(1, static_cast<int>(std::lround(w)));
    const int ph = std::max(1, static_cast<int>(std::lround(pw * size.h / size.w)));
    return {file.string(), pw, ph};
}

std::vector<Job> spriteJobs(double scale) {
    std::vector<Job> jobs;
    for (const auto& e : fs::directory_iterator(fs::path(NUKO_SOURCE_DIR) / "assets/sprites"))
        if (e.path().extension() == ".svg") jobs.push_back(typicalJob(e.path(), scale));
    std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.path < b.path; });
    return jobs;
}

// Arg: screen height in pixels (720, 1080, 1440).
void BM_SpriteSetCold(benchmark::State& state) {
    const double scale = state.range(0) / 720.0;
    const std::vector<Job> jobs = spriteJobs(scale);
    std::size_t pixels = 0;
    for (const Job& j : jobs) pixels += static_cast<std::size_t>(j.w) * j.h;
    for (auto _ : state) {
        eng::SvgCache cache;
        for (const Job& j : jobs) benchmark::DoNotOptimize(cache.get(j.path, j.w, j.h));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(jobs.size()));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(pixels * 4));
    state.counters["sprites"] = static_cast<double>(jobs.size());
}
BENCHMARK(BM_SpriteSetCold)->Arg(720)->Arg(1080)->Arg(1440)->Unit(benchmark::kMillisecond);

// Every sprite on its own at 720p, to see which ones dominate.
void BM_SpriteCold(benchmark::State& state, Job job) {
    for (auto _ : state) {
        eng::SvgCache cache;
        benchmark::DoNotOptimize(cache.get(job.path, job.w, job.h));
    }
    state.counters["px"] = static_cast<double>(job.w) * job.h;
}

// Looking up an already rasterised sprite, as every drawn frame does.
void BM_CacheHit(benchmark::State& state) {
    const std::vector<Job> jobs = spriteJobs(1.0);
    eng::SvgCache cache;
    for (const Job& j : jobs) cache.get(j.path, j.w, j.h);
    std::size_t i = 0;
    for (auto _ : state) {
        const Job& j = jobs[i++ % jobs.size()];
        benchmark::DoNotOptimize(cache.get(j.path, j.w, j.h));
    }
}
BENCHMARK(BM_CacheHit);

const bool kRegistered = [] {
    for (const Job& j : spriteJobs(1.0)) {
        const std::string name = "BM_SpriteCold/" + fs::path(j.path).stem().string() + "/" + std::to_string(j.w) +
                                 "x" + std::to_string(j.h);
        // A short time each: there are hundreds, and a few dozen rasterisations say enough.
        benchmark::RegisterBenchmark(name.c_str(), BM_SpriteCold, j)->Unit(benchmark::kMicrosecond)->MinTime(0.05);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
