// Heap allocations per frame in real play: each scene played by the autoplay pilot (as
// `nuko --autoplay --headless` plays it), counted over world.frame() alone (the pilot's own
// thinking is not the game's) after the first second. Each scene is played twice: headless
// (nothing drawn, as tests and the pilot run) and drawn at 1280 x 720 on the software renderer.
// Frame times are medians; the machine is shared, so compare runs made together.
//
// Each run lasts as long as the pilot plays: until the level is over (and a second more), at most
// kLongest; a scene with nothing to play (the menu) kIdle. Late allocations (a level's busiest
// wave, the boss's last phase, its defeat and the results) are counted with the rest.
// ALLOC_BENCH_SECONDS=s plays s seconds of each scene instead. ALLOC_BENCH_RUNS=headless (or
// drawn) plays one of the two runs only. ALLOC_BENCH_TRACE=k makes
// every allocation of measured frame k call allocEnMarco() (bench/alloc_counter.h):
//     ALLOC_BENCH_TRACE=100 gdb -batch -ex 'break allocEnMarco' -ex run -ex 'bt 12' -ex c ...
//         --args build/bench_alloc_bench Nivel102
// ALLOC_BENCH_WHERE=n prints, after each run, the n call stacks that allocated most in the
// measured frames (no debugger needed).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/game_systems.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/store/save_store.h"
#include "engine/store/store_system.h"
#include "engine/tween/tween_system.h"

#include "bench/alloc_counter.h"
#include "bench/targets.h"

namespace {

// The scenes measured when none is named on the command line: one line each. A new kind of
// scene (a boss fight, a flight) joins with one more line: its build-list name, or its file
// under content/.
const char* const kScenes[] = {
    "Nivel101",              // on foot, by day
    "Nivel102",              // on foot, at dusk
    "scenes/bestiary.json",  // every enemy kind in motion
    "Nivel103",              // the first boss fight
    "Interlude1",            // a flight stage
    "Interlude2",            // the second flight stage
    "MainScene",             // the menu: title, galaxy and its planets, idling
};

constexpr float kDt = 1.f / 60.f;
constexpr int kWarmFrames = 60;  // the first second: pools fill, sprites are rasterised
constexpr double kLongest = 150;  // seconds of play at most, when the pilot decides the length
constexpr double kIdle = 20;      // seconds of a scene with nothing to play

struct Figures {
    bool loaded = false;
    std::string error;
    int frames = 0;
    double perFrame = 0;  // allocations
    std::uint64_t median = 0;
    int framesWith = 0;   // frames that allocated at all
    std::uint64_t most = 0;
    double frameMs = 0;   // median
};

// frames < 0: as long as the pilot plays (see the top of the file).
Figures play(const std::string& scene, bool drawn, int frames, int trace, bool where) {
    Figures f;
    eng::World world(eng::World::defaultContentRoot(), 1);
    if (!world.loadBuildList()) {
        f.error = world.lastError();
        return f;
    }
    world.system<eng::StoreSystem>().install(eng::SaveStore::open(":memory:").store);
    nukoapp::prepareGameSystems(world);  // as the game does before its first scene
    auto& input = world.system<eng::InputSystem>();
    auto& render = world.system<eng::RenderSystem>();
    world.system<eng::TweenSystem>();  // as the game makes it: before the scene
    world.system<eng::AudioSystem>().open(true);
    if (drawn && !render.useOffscreen(1280, 720)) {
        f.error = "no offscreen renderer";
        return f;
    }
    render.setDrawing(drawn);
    if (!world.loadSceneNow(scene)) {
        f.error = world.lastError();
        return f;
    }
    f.loaded = true;
    nukoapp::Autoplay pilot;
    std::vector<double> ms;
    std::vector<std::uint64_t> counts;
    std::uint64_t total = 0;
    const bool untilOver = frames < 0;
    const int longest = untilOver ? int(kLongest * 60) : frames;
    for (int i = 0; i < kWarmFrames + longest; ++i) {
        if (untilOver && (pilot.steered() ? pilot.over(1.0) : i >= int(kIdle * 60))) break;
        pilot.steer(world, input);
        const bool measured = i >= kWarmFrames;
        gTrace.store(measured && i - kWarmFrames == trace);
        gWhere.store(measured && where);
        const std::uint64_t before = gAllocs.load();
        const auto t = std::chrono::steady_clock::now();
        world.frame(kDt);
        const double took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
        const std::uint64_t n = gAllocs.load() - before;
        gTrace.store(false);
        gWhere.store(false);
        pilot.observe(world);
        if (!measured) continue;
        total += n;
        f.framesWith += n > 0;
        f.most = std::max(f.most, n);
        ms.push_back(took);
        counts.push_back(n);
    }
    std::sort(ms.begin(), ms.end());
    std::sort(counts.begin(), counts.end());
    f.frames = int(ms.size());
    f.perFrame = f.frames ? double(total) / f.frames : 0;
    f.median = counts.empty() ? 0 : counts[counts.size() / 2];
    f.frameMs = ms.empty() ? 0 : ms[ms.size() / 2];
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    const char* secondsText = std::getenv("ALLOC_BENCH_SECONDS");
    const double seconds = secondsText ? std::atof(secondsText) : -1;
    const char* runsText = std::getenv("ALLOC_BENCH_RUNS");
    const std::string runs = runsText ? runsText : "";
    if (!runs.empty() && runs != "headless" && runs != "drawn") {
        std::fprintf(stderr, "ALLOC_BENCH_RUNS must be headless or drawn (unset: both)\n");
        return 2;
    }
    const int trace = std::getenv("ALLOC_BENCH_TRACE") ? std::atoi(std::getenv("ALLOC_BENCH_TRACE")) : -1;
    const int where = std::getenv("ALLOC_BENCH_WHERE") ? std::atoi(std::getenv("ALLOC_BENCH_WHERE")) : 0;
    if (secondsText && !(seconds > 0)) {
        std::fprintf(stderr, "ALLOC_BENCH_SECONDS must be a positive number of seconds\n");
        return 2;
    }
    std::vector<std::string> scenes;
    for (int i = 1; i < argc; ++i) scenes.push_back(argv[i]);
    if (scenes.empty()) scenes.assign(std::begin(kScenes), std::end(kScenes));
    const int frames = secondsText ? int(seconds * 60 + 0.5) : -1;

    if (frames > 0) std::printf("allocations per frame in play by the pilot, %d frames after the first second (target 0)\n", frames);
    else std::printf("allocations per frame in play by the pilot after the first second, until the level is over (target 0)\n");
    std::printf("%-22s %-9s %8s %12s %7s %12s %8s %9s\n", "scene", "run", "frames", "allocs/frame", "median", "frames with",
                "most", "frame ms");
    int over = 0, missing = 0, played = 0;
    std::vector<std::pair<std::string, double>> targets;
    for (const std::string& scene : scenes) {
        for (bool drawn : {false, true}) {
            if (runs == (drawn ? "headless" : "drawn")) continue;
            const Figures f = play(scene, drawn, frames, trace, where > 0);
            const char* how = drawn ? "drawn" : "headless";
            if (!f.loaded) {
                std::printf("%-22s %-9s does not load: %s\n", scene.c_str(), how, f.error.c_str());
                ++missing;
                continue;
            }
            std::printf("%-22s %-9s %8d %12.2f %7llu %12d %8llu %9.2f\n", scene.c_str(), how, f.frames, f.perFrame,
                        static_cast<unsigned long long>(f.median), f.framesWith, static_cast<unsigned long long>(f.most),
                        f.frameMs);
            over += f.framesWith > 0;
            ++played;
            targets.emplace_back(scene + " " + how, f.perFrame);
            if (where > 0) allocPlaces(where, std::uint64_t(f.frames));
        }
    }
    std::printf("%d of %d runs allocate in steady play", over, played);
    if (missing) std::printf(", %d did not load", missing);
    std::printf("\n");
    for (const auto& [item, perFrame] : targets) printTarget("allocations per frame after the first second", item, perFrame, "allocs", 0);
    return 0;
}
