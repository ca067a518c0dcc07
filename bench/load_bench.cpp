// Scene loads: every scene of the build list loaded again and again into one world (warm: the
// files are in the page cache, the templates and clips already known), and the first drawn
// frame of every scene, timed from the start of its load in a new world to the end of that
// frame, at 1280 x 720 on the software renderer:
//
// - cold: nothing kept from before. A new world has parsed no template and rasterised no
//   sprite, and no cache folder is set, so every picture of the frame is parsed and rasterised
//   (as on the very first start of the game, or in any headless run). What a process keeps
//   whatever it does stays warm: the files in the OS page cache, the font library started.
// - from the kept rasterisations: the same, with the sprites' rasterisations already in a
//   cache folder of their own, as a window meets them on every later start.
//
// Then the whole sound set: synthesised, and read back from a clip cache as a window does on
// its next start. Medians of several runs, on a machine other work shares.
//
// Targets: a warm load at most 50 ms; a level's first drawn frame, cold, at most 100 ms (the
// levels are the scenes with a level slot: on foot, the bosses, the flights). The other scenes'
// first frames are shown beside them.
// LOAD_BENCH_RUNS=n sets the runs per figure (default 7).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "engine/audio/audio_engine.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/render/svg_raster.h"
#include "game/shared/LevelSlots.h"

#include "bench/targets.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double ms(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

double medianOf(int runs, const std::function<double()>& once) {
    std::vector<double> v;
    for (int i = 0; i < runs; ++i) v.push_back(once());
    return median(v);
}

bool isLevel(const std::string& name) { return nuko::filaNivel(name).has_value(); }

}  // namespace

int main() {
    const int runs = std::getenv("LOAD_BENCH_RUNS") ? std::max(1, std::atoi(std::getenv("LOAD_BENCH_RUNS"))) : 7;
    eng::World list;
    if (!list.loadBuildList()) {
        std::fprintf(stderr, "%s\n", list.lastError().c_str());
        return 1;
    }
    bool inside = true;
    std::vector<std::pair<std::string, double>> loads, firstFrames;  // for the targets
    std::printf("scene loads, median of %d runs (warm load: target <= 50 ms; a level's first drawn frame, cold: <= 100 ms)\n", runs);
    const fs::path spriteCache = fs::temp_directory_path() / ("nuko-load-bench-sprites-" + std::to_string(::getpid()));
    std::printf("%-16s %10s %24s %24s\n", "scene", "load ms", "first frame ms, cold", "from kept rasterisations");
    for (const eng::BuildEntry& entry : list.buildList()) {
        eng::World w;
        if (!w.loadBuildList() || !w.loadSceneNow(entry.name)) {
            std::printf("%-16s does not load: %s\n", entry.name.c_str(), w.lastError().c_str());
            inside = false;
            continue;
        }
        const double load = medianOf(runs, [&] {
            const auto t = Clock::now();
            w.loadSceneNow(entry.name);
            return ms(t);
        });
        auto firstFrame = [&](bool kept) {
            eng::World fresh;
            auto& render = fresh.system<eng::RenderSystem>();
            render.useOffscreen(1280, 720);
            if (kept) render.svg().setDiskFolder(spriteCache.string());
            fresh.loadBuildList();
            const auto t = Clock::now();
            fresh.loadSceneNow(entry.name);
            fresh.frame(1.f / 60.f);
            return ms(t);
        };
        const double cold = medianOf(runs, [&] { return firstFrame(false); });
        firstFrame(true);  // the first start fills the folder
        const double kept = medianOf(runs, [&] { return firstFrame(true); });
        const bool level = isLevel(entry.name);
        if (level) {
            inside = inside && cold <= 100.0;
            firstFrames.push_back({entry.name, cold});
        }
        inside = inside && load <= 50.0;
        loads.push_back({entry.name, load});
        std::printf("%-16s %10.1f %24.1f %24.1f%s\n", entry.name.c_str(), load, cold, kept, level ? "" : "  (not a level)");
    }

    // The sound set as a window meets it: rendered on the first start, read back after that.
    const fs::path cache = fs::temp_directory_path() / ("nuko-load-bench-" + std::to_string(::getpid()));
    auto allClips = [&](bool keep) {
        eng::AudioEngine engine;
        engine.setMessageSink([](const std::string&) {});
        if (keep) engine.setCacheFolder(cache);
        const auto t = Clock::now();
        engine.loadAllClips();
        for (eng::ClipId id = 1; engine.clip(id); ++id) {
        }
        return ms(t);
    };
    const double synthesised = medianOf(runs, [&] { return allClips(false); });
    allClips(true);
    const double cached = medianOf(runs, [&] { return allClips(true); });
    std::error_code ec;
    fs::remove_all(cache, ec);
    fs::remove_all(spriteCache, ec);
    std::printf("every sound and music clip: synthesised %.1f ms, from the clip cache %.1f ms\n", synthesised, cached);
    std::printf("%s\n", inside ? "all inside the targets" : "OUTSIDE the targets");
    for (const auto& [scene, ms] : loads) printTarget("scene load, warm", scene, ms, "ms", 50.0);
    for (const auto& [scene, ms] : firstFrames) printTarget("level's first drawn frame, cold (nothing kept)", scene, ms, "ms", 100.0);
    return 0;
}
