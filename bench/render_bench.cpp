// Drawing cost with the software renderer (what headless screenshots use, and the floor of a
// window without a GPU): a busy level-like frame at 1280 x 720 (and at 1920 x 1080 output), a
// drawn frame of every scene of the build list (and the demo and the bestiary), the cost of
// rasterising the whole sprite set into textures at start, and the visibility test alone.
//
// Each scene's frame is held to 8 ms: the median of its frames' CPU time (the machine is shared,
// so wall time says more about the others than about us). RENDER_BENCH_WHOLE=1 draws
// every sprite and fill whole through SDL, without the software renderer's shortcuts, to
// compare.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <time.h>
#include <unistd.h>

#include "engine/core/world.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "engine/render/svg_raster.h"
#include "game/shared/LevelSlots.h"

#include "bench/targets.h"

namespace {

namespace fs = std::filesystem;
constexpr float kDt = 1.f / 60.f;
const bool kWhole = std::getenv("RENDER_BENCH_WHOLE") && std::string(std::getenv("RENDER_BENCH_WHOLE")) == "1";
constexpr float kViewHeight = 27.f, kViewWidth = 48.f;  // the game's camera: 48 x 27 world units

// A background layer tile that scrolls at `factor` of the camera's speed (0: fixed to the
// camera, 1: fixed to the world), tiled every view width.
class ParallaxTile : public eng::Component {
public:
    eng::Object* camera = nullptr;
    float factor = 0;
    int tile = 0;  // -1, 0, 1
    void lateUpdate() override {
        float cx = camera->position().x;
        float base = cx * (1 - factor);
        float k = std::round((cx - base) / kViewWidth);
        object().setPosition({base + (k + float(tile)) * kViewWidth, 0, 50.f * (1 - factor) + 1});
    }
};

// Sways the camera back and forth so that sprites come and go at the view's edges.
class Sway : public eng::Component {
public:
    void lateUpdate() override { object().setPosition({12.f * std::sin(float(world().time())), 0, -10}); }
};

class Spin : public eng::Component {
public:
    float speed = 90;
    void update() override { object().rotate({0, 0, speed * world().deltaTime()}); }
};

// Counts up every frame, as a score display does while points stream in.
class Counter : public eng::Component {
public:
    int value = 0;
    void update() override { get<eng::TextLabel>()->text = "Score \n" + std::to_string(value++ / 6); }
};

eng::Object* spriteAt(eng::World& w, const std::string& sprite, eng::Vec3 at, eng::Vec2 size, int order) {
    eng::Object* o = w.createObject(sprite);
    o->setPosition(at);
    auto* r = o->add<eng::SpriteRenderer>();
    r->sprite = eng::SpriteRef(sprite);
    r->size = size;
    r->sortingOrder = order;
    return o;
}

// Sky, far and near layers, 50 sprites (walking cats, spinning stardust, sparks, hearts) and
// a few labels, seen by a camera as the game sets it up.
void buildBusyScene(eng::World& w) {
    eng::Object* cam = w.createObject("Camera");
    cam->add<eng::Camera>()->orthographicSize = kViewHeight / 2;
    cam->add<Sway>();
    struct Layer {
        const char* sprite;
        float factor;
        int order;
    };
    for (Layer l : {Layer{"bg_world1_sky", 0, -30}, Layer{"bg_world1_far", 0.2f, -20}, Layer{"bg_world1_near", 0.5f, -10}}) {
        for (int t = -1; t <= (l.factor == 0 ? -1 : 1); ++t) {
            eng::Object* o = spriteAt(w, l.sprite, {}, {kViewWidth, kViewHeight}, l.order);
            auto* p = o->add<ParallaxTile>();
            p->camera = cam;
            p->factor = l.factor;
            p->tile = l.factor == 0 ? 0 : t;
        }
    }
    eng::Random& rnd = w.random();
    for (int i = 0; i < 50; ++i) {
        eng::Vec3 at{rnd.range(-30.f, 30.f), rnd.range(-11.f, 11.f), 0};
        if (i < 6) {
            eng::Object* o = w.createObject("Nuko");
            o->setPosition(at);
            auto* a = o->add<eng::AnimatedSprite>();
            a->size = {2.5f, 2.5f};
            a->pivot = {0.5f, 0};
            a->clips = {{"walk", {eng::SpriteRef("nuko_walk_1"), eng::SpriteRef("nuko_walk_2")}, 8, true}};
            a->play("walk");
        } else if (i < 36) {
            spriteAt(w, "stardust", at, {1, 1}, 1)->add<Spin>()->speed = rnd.range(-180.f, 180.f);
        } else if (i < 46) {
            spriteAt(w, i % 2 ? "particle_soft" : "particle_spark", at, {0.6f, 0.6f}, 2)->get<eng::SpriteRenderer>()->color = {1, 0.8f, 0.3f, 0.7f};
        } else {
            spriteAt(w, "ui_heart_full", at, {1, 1}, 1);
        }
    }
    auto label = [&](eng::Vec3 at, bool screen, float size) {
        eng::Object* o = w.createObject("Label");
        o->setPosition(at);
        auto* t = o->add<eng::TextLabel>();
        t->screenSpace = screen;
        t->size = size;
        t->outline = 3;
        t->text = "Stage 1-1";
        return o;
    };
    label({1180, 680, 0}, true, 32)->add<Counter>();
    label({640, 680, 0}, true, 40);
    label({100, 680, 0}, true, 28)->get<eng::TextLabel>()->text = "x 12";
    label({0, 5, 0}, false, 36);
}

// Arg: output height (720 = 1280 x 720, 1080 = 1920 x 1080).
void BM_BusyFrame(benchmark::State& state) {
    eng::World w;
    auto& rs = w.system<eng::RenderSystem>();
    const int h = int(state.range(0));
    if (!rs.useOffscreen(h * 16 / 9, h)) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    rs.setSoftwarePaths(!kWhole);
    buildBusyScene(w);
    for (int i = 0; i < 120; ++i) w.frame(kDt);  // warm: every sprite size rasterised
    for (auto _ : state) w.frame(kDt);
    state.counters["textures"] = double(rs.textureCount());
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BusyFrame)->Arg(720)->Arg(1080)->Unit(benchmark::kMillisecond);

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// A scene of the game as it runs, at 1280 x 720, `warm` seconds in (a level: Nuko running into
// its enemies by himself). The warm-up draws its last eight seconds (sprites are rasterised and
// turned as they come); every frame measured is drawn. Counters: the median frame's CPU time,
// and the turned sprites kept.
void BM_SceneFrame(benchmark::State& state, const std::string& scene, double warm) {
    eng::World w;
    auto& rs = w.system<eng::RenderSystem>();
    if (!rs.useOffscreen(1280, 720)) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    rs.setSoftwarePaths(!kWhole);
    if (!w.loadBuildList() || !w.loadSceneNow(scene)) {
        state.SkipWithError(w.lastError().c_str());
        return;
    }
    for (int i = 0, n = int(warm / kDt); i < n; ++i) {
        rs.setDrawing(i + 480 >= n);
        w.frame(kDt);
    }
    rs.setDrawing(true);
    std::vector<double> cpu;
    cpu.reserve(1 << 14);
    for (auto _ : state) {
        const double t = threadCpuMs();
        w.frame(kDt);
        cpu.push_back(threadCpuMs() - t);
    }
    std::sort(cpu.begin(), cpu.end());
    state.counters["median_ms"] = cpu.empty() ? 0.0 : cpu[cpu.size() / 2];
    state.counters["turned"] = double(rs.turnedTextureCount());
    state.counters["turnedMB"] = double(rs.turnedTextureBytes()) / (1 << 20);
}

// Every scene of the build list two seconds in (the stand-ins for scenes to come move on at
// three), but the levels that are built (a level slot, and not a stand-in: on foot, the bosses,
// the flights) twenty seconds in, the menu at two (its fade from black still running) and six,
// the credits roll at ten; then the platform demo, the bestiary and the busiest decorated scene,
// the effects gallery, ten seconds in (when the effects that play once are done and the walker
// is on his way).
std::vector<std::pair<std::string, double>> scenesToDraw() {
    std::vector<std::pair<std::string, double>> scenes;
    eng::World w;
    if (w.loadBuildList())
        for (const eng::BuildEntry& e : w.buildList()) {
            if (e.name == "MainScene") scenes.push_back({"MainScene", 2.0});
            const bool built = nuko::filaNivel(e.name) && e.file.find("provisional/") == std::string::npos;
            scenes.push_back({e.name, built ? 20.0 : e.name == "MainScene" ? 6.0 : e.name == "Credits" ? 10.0 : 2.0});
        }
    scenes.push_back({"scenes/demo.json", 2.0});
    scenes.push_back({"scenes/bestiary.json", 5.0});
    scenes.push_back({"scenes/efectos.json", 10.0});
    return scenes;
}

std::string sceneLabel(const std::string& scene, double warm) {
    std::string name = fs::path(scene).stem().string();
    char at[32];
    std::snprintf(at, sizeof at, "@%gs", warm);
    return name + at;
}

void registerScenes() {
    for (const auto& [scene, warm] : scenesToDraw()) {
        benchmark::RegisterBenchmark(("BM_SceneFrame/" + sceneLabel(scene, warm)).c_str(), BM_SceneFrame, scene, warm)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.5);
    }
}

// The console's table, and each scene's median frame (CPU time, ms) for the targets.
class TargetReporter : public benchmark::ConsoleReporter {
public:
    std::vector<std::pair<std::string, double>> frames;

    // Colours only on a terminal: `make bench` reads the lines back.
    TargetReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        const std::string prefix = "BM_SceneFrame/";
        for (const Run& r : runs) {
            const std::string name = r.benchmark_name();
            if (name.rfind(prefix, 0) != 0 || r.error_occurred || r.run_type != Run::RT_Iteration) continue;
            auto median = r.counters.find("median_ms");
            if (median == r.counters.end()) continue;
            std::string scene = name.substr(prefix.size());
            frames.push_back({scene.substr(0, scene.find('/')), median->second.value});
        }
    }
};

// The drawn size of each sprite of assets/sprites at 1280 x 720, by the art conventions.
struct Job {
    std::string sprite;
    int w, h;
};
std::vector<Job> spriteSet() {
    std::vector<Job> jobs;
    for (const auto& e : fs::directory_iterator(eng::RenderSystem::assetsRoot() + "/sprites")) {
        if (e.path().extension() != ".svg") continue;
        eng::SvgSize s = eng::svgIntrinsicSize(e.path().string());
        if (!s.valid()) s = {64, 64};
        std::string name = e.path().stem().string();
        double scale = name.rfind("bg_", 0) == 0 ? 720.0 / s.h
                       : name.rfind("ui_", 0) == 0 || name.rfind("planet_", 0) == 0 ? 1.0
                                                                                     : (1280.0 / kViewWidth) / 64.0;
        jobs.push_back({name, eng::RenderSystem::rasterSize(float(s.w * scale)), eng::RenderSystem::rasterSize(float(s.h * scale))});
    }
    return jobs;
}

void BM_SpriteSetAtStart(benchmark::State& state) {
    const std::vector<Job> jobs = spriteSet();
    for (auto _ : state) {
        eng::World w;
        auto& rs = w.system<eng::RenderSystem>();
        rs.useOffscreen();
        for (const Job& j : jobs) benchmark::DoNotOptimize(rs.texture(j.sprite, j.w, j.h));
    }
    state.counters["sprites"] = double(jobs.size());
}
BENCHMARK(BM_SpriteSetAtStart)->Unit(benchmark::kMillisecond);

// Step 7 alone, headless (nothing drawn): N sprites, a third of them in view.
void BM_VisibilityOnly(benchmark::State& state) {
    eng::World w;
    w.createObject("Camera")->add<eng::Camera>()->orthographicSize = kViewHeight / 2;
    for (int i = 0; i < state.range(0); ++i) spriteAt(w, "stardust", {float(i % 150) - 75.f, float(i / 150) * 0.1f, 0}, {1, 1}, 0);
    for (auto _ : state) w.frame(kDt);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_VisibilityOnly)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    registerScenes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TargetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [scene, ms] : reporter.frames)
        printTarget(kWhole ? "software frame 1280x720, drawn whole" : "software frame 1280x720", scene, ms, "ms", 8.0);
    benchmark::Shutdown();
    return 0;
}
