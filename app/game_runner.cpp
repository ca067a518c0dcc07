#include "app/game_runner.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <thread>
#include <vector>

#include "app/autoplay.h"
#include "app/game_systems.h"
#include "app/input_script.h"
#include "app/report.h"
#include "bench/targets.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/clip_cache.h"
#include "engine/core/calendar.h"
#include "engine/core/data_paths.h"
#include "engine/core/frame_pacing.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/links.h"
#include "engine/platform/sdl_window.h"
#include "engine/render/frame_overlay.h"
#include "engine/render/render_system.h"
#include "engine/render/svg_raster.h"
#include "engine/store/store_system.h"
#include "engine/tween/tween_system.h"
#include "game/shared/Ajustes.h"

namespace nukoapp {

namespace {

bool loadFirstScene(eng::World& world, const std::string& scene) {
    if (scene.empty()) return world.loadSceneNow(0);
    int index = 0;
    auto [p, ec] = std::from_chars(scene.data(), scene.data() + scene.size(), index);
    if (ec == std::errc() && p == scene.data() + scene.size()) return world.loadSceneNow(index);
    return world.loadSceneNow(scene);
}

// A headless pilot's run ends this long after the level is over.
constexpr double kAutoplayAfterEnd = 1.0;

// Where the settings and the window meet: a change on the settings screen reaches the window,
// and F11 or Alt+Enter in the window is remembered as the setting.
struct WindowSettings {
    nuko::ValoresAjustes applied;
    bool windowFullscreen = false;

    void follow(eng::SdlWindow& window, nuko::Ajustes& ajustes) {
        const nuko::ValoresAjustes& now = ajustes.valores();
        if (window.fullscreen() != windowFullscreen && now.PantallaCompleta == applied.PantallaCompleta) {
            nuko::ValoresAjustes v = now;
            v.PantallaCompleta = window.fullscreen();
            ajustes.cambiar(v);
        } else if (now.PantallaCompleta != applied.PantallaCompleta) {
            window.setFullscreen(now.PantallaCompleta);
        }
        if (now.Vsync != applied.Vsync) window.setVsync(now.Vsync);
        applied = ajustes.valores();
        windowFullscreen = window.fullscreen();
    }
    // Frames a second at most: with vsync, the display's rate (a vsync that holds never meets
    // it; one that does not, on a driver that ignores it, is held there); without, the player's
    // cap (0: none).
    // When the display does not say its rate, the rate the game asks for (60 without one).
    int frameCap(const eng::SdlWindow& window, int target) const {
        if (!applied.Vsync) return applied.LimiteFps;
        int hz = window.refreshRate();
        return hz > 0 ? hz : (target > 0 ? target : 60);
    }
};

// Sleeps until a frame of `cap` per second has passed since `last` began.
void capFrame(std::chrono::steady_clock::time_point last, int cap) {
    if (cap <= 0) return;
    auto due = last + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / cap));
    std::this_thread::sleep_until(due);
}

struct Shots {
    std::vector<TimedShot> pending;  // sorted by time
    bool dueBy(double t) const { return !pending.empty() && pending.front().time <= t + 1e-9; }
};

// The figures of a --bench-scene run, frame by frame after its first second.
struct BenchFigures {
    std::vector<double> fps, frameMs, drawMs, physicsMs, allocations;
    bool allocationsCounted = true;

    void add(double realSeconds, const eng::FrameTimes& t) {
        fps.push_back(realSeconds > 0 ? 1.0 / realSeconds : 0.0);
        frameMs.push_back(t.frameMs);
        drawMs.push_back(t.drawMs);
        physicsMs.push_back(t.physicsMs);
        if (t.allocations < 0) allocationsCounted = false;
        else allocations.push_back(double(t.allocations));
    }
    // Median and worst (the lowest for fps, the highest for the rest).
    static std::pair<double, double> medianAndWorst(std::vector<double> v, bool lowIsWorst) {
        if (v.empty()) return {0, 0};
        std::sort(v.begin(), v.end());
        return {v[v.size() / 2], lowIsWorst ? v.front() : v.back()};
    }
    void print(std::ostream& out, const std::string& scene, const std::string& how) const {
        char line[160];
        std::snprintf(line, sizeof line, "bench-scene %s: %zu frames after the first second, %s\n", scene.c_str(), frameMs.size(),
                      how.c_str());
        out << line;
        std::snprintf(line, sizeof line, "%-14s %10s %10s\n", "", "median", "worst");
        out << line;
        auto row = [&](const char* name, const std::vector<double>& v, bool lowIsWorst, const char* format) {
            const auto [median, worst] = medianAndWorst(v, lowIsWorst);
            char a[32], b[32];
            std::snprintf(a, sizeof a, format, median);
            std::snprintf(b, sizeof b, format, worst);
            std::snprintf(line, sizeof line, "%-14s %10s %10s\n", name, a, b);
            out << line;
        };
        row("fps", fps, true, "%.1f");
        row("frame ms", frameMs, false, "%.2f");
        row("draw ms", drawMs, false, "%.2f");
        row("physics ms", physicsMs, false, "%.2f");
        if (allocationsCounted) row("allocations", allocations, false, "%.0f");
        else out << "allocations    not counted in this build\n";
    }
};

}  // namespace

int runGame(const Options& o) {
    eng::setDebugLog(o.verbose);
    // Files the run will write: a folder in their place is refused before anything starts.
    std::vector<std::pair<const char*, std::string>> outputs{{"--report", o.reportFile}, {"--screenshot", o.screenshot}};
    for (const TimedShot& s : o.screenshotsAt) outputs.push_back({"--screenshot-at", s.file});
    for (const auto& [option, file] : outputs) {
        std::error_code ec;
        if (!file.empty() && std::filesystem::is_directory(file, ec)) {
            std::cerr << "nuko: " << option << " " << file << " is a folder, not a file\n";
            return 2;
        }
    }
    // Without a display SDL falls back to drawing nowhere: say so rather than run unseen.
    auto noDisplay = [] {
        std::cerr << "nuko: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set; nuko --headless "
                     "runs without one)\n";
        return 2;
    };
    if (!o.headless && !eng::SdlWindow::displayNamed()) return noDisplay();
    if (!o.headless && SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        std::cerr << "nuko: cannot start SDL: " << SDL_GetError() << "\n";
        return 2;
    }
    struct SdlQuit { bool on; ~SdlQuit() { if (on) SDL_Quit(); } } sdlQuit{!o.headless};
    if (!o.headless && !eng::SdlWindow::realDisplay()) return noDisplay();

    eng::World world(eng::World::defaultContentRoot(), o.seed);
    eng::debugLog(versionLine() + ": scenes from " + world.contentRoot() + ", sprites and sounds from " +
                  eng::assetsRoot());
    if (!world.loadBuildList()) {
        std::cerr << "nuko: " << world.lastError() << "\n";
        return 2;
    }

    std::string storePath = o.store.empty() ? eng::SaveStore::defaultPath() : o.store;
    auto opened = eng::SaveStore::open(storePath);
    if (!opened.message.empty()) std::cerr << "nuko: " << opened.message << "\n";
    world.system<eng::StoreSystem>().install(std::move(opened.store));
    // The daily gift's calendar: the system clock, or the time --now holds still.
    if (auto now = eng::parseDateTime(o.now)) world.system<eng::Calendar>().setClock([t = *now] { return t; });
    // The player's settings (volumes and keys now, the window's below) and the game's other
    // systems, before any scene.
    nukoapp::prepareGameSystems(world);
    nuko::Ajustes& ajustes = world.system<nuko::Ajustes>();

    InputScript script;
    if (!o.inputFile.empty()) {
        try {
            script = InputScript::load(o.inputFile);
        } catch (const ScriptError& e) {
            std::cerr << "nuko: " << e.what() << "\n";
            return 2;
        }
    }

    auto& input = world.system<eng::InputSystem>();
    input.setCheatKeys(o.cheats);
    // After the input system, so that it sees F3 in the frame it goes down.
    world.system<eng::FrameOverlay>();
    const bool bench = !o.benchScene.empty();
    // Before any scene: cameras and renderers register with it as they wake.
    auto& render = world.system<eng::RenderSystem>();
    // The tweens too: made in play, their system would make its kept entries there.
    world.system<eng::TweenSystem>();
    // A window plays its music: renderings are kept for the next start. A headless run only
    // logs its sounds and renders none.
    if (!o.headless) world.system<eng::AudioSystem>().engine().setCacheFolder(eng::ClipCache::defaultFolder());
    // So are its sprites' rasterisations: the next start draws its first frames from them.
    if (!o.headless) render.svg().setDiskFolder(eng::SvgCache::defaultDiskFolder());
    world.system<eng::AudioSystem>().open(o.headless);
    eng::SdlWindow window;
    if (!o.headless) {
        // Pads SDL does not know: the game's mappings, then the player's own (read last, so they win).
        for (const std::string& folder : {eng::dataRoot(), eng::userDataFolder()}) {
            if (folder.empty()) continue;
            std::string file = (std::filesystem::path(folder) / "gamecontrollerdb.txt").string();
            int added = eng::SdlWindow::addPadMappings(file);
            if (added >= 0) eng::debugLog("pad mappings: " + std::to_string(added) + " from " + file);
        }
        if (!window.open("Nuko", o.width, o.height, o.fullscreen || ajustes.valores().PantallaCompleta)) {
            std::cerr << "nuko: " << window.error() << "\n";
            return 2;
        }
        window.setIcon(eng::assetsRoot() + "/sprites/app_icon.svg");
        // A window opens the links it is asked to in the desktop's browser; a headless run only
        // logs them.
        world.system<eng::Links>().setLauncher(eng::Links::spawnDetached);
        window.setVsync(ajustes.valores().Vsync);
    }
    WindowSettings windowSettings{ajustes.valores(), window.fullscreen()};
    // The textures belong to the window's renderer: let them go before the window closes.
    struct Detach {
        eng::RenderSystem& r;
        ~Detach() { r.attachRenderer(nullptr, 1.f); }
    } detach{render};
    const bool wantShots = !o.screenshot.empty() || !o.screenshotsAt.empty();
    if (!o.headless) render.attachRenderer(window.renderer(), window.pixelScale());
    else if ((wantShots || bench) && !render.useOffscreen(o.width, o.height)) return 2;  // the warning is the message

    if (!loadFirstScene(world, bench ? o.benchScene : o.scene)) {
        std::cerr << "nuko: " << world.lastError() << "\n";
        return 2;
    }

    Shots shots{o.screenshotsAt};
    std::stable_sort(shots.pending.begin(), shots.pending.end(), [](auto& a, auto& b) { return a.time < b.time; });
    // The pilot, and how long a headless run of it goes on: until the level is over, unless
    // told otherwise.
    // A bench plays until the level is over too, in a window as well, or for a while where
    // there is nothing to play.
    std::unique_ptr<Autoplay> pilot = o.autoplay || bench ? std::make_unique<Autoplay>() : nullptr;
    const bool untilOver = pilot && (o.headless || bench) && !o.seconds && !o.frames;
    double limitSeconds =
        o.seconds ? *o.seconds : (o.headless && !o.frames ? (untilOver ? kAutoplayHeadlessSeconds : kDefaultHeadlessSeconds) : -1.0);
    if (bench && untilOver) limitSeconds = kAutoplayHeadlessSeconds;
    BenchFigures figures;
    long long limitFrames = o.frames ? *o.frames : -1;

    long long frames = 0;
    double elapsed = 0;  // real time since start
    bool ok = true;
    bool lastShotTaken = false;
    auto save = [&](const std::string& file) {
        std::string error;
        if (!render.saveScreenshot(file, &error)) {
            std::cerr << "nuko: " << error << "\n";
            ok = false;
        }
    };
    auto last = std::chrono::steady_clock::now();
    auto benchLast = last;
    bool wasFocused = true;
    bool pilotDone = false;
    auto& audio = world.system<eng::AudioSystem>().engine();
    for (;;) {
        if (pilotDone) break;
        if (limitFrames >= 0 && frames >= limitFrames) break;
        if (limitSeconds >= 0 && elapsed >= limitSeconds - 1e-9) break;
        double dt = o.dt;
        if (!o.headless) {
            if (!window.pumpEvents(input)) break;
            windowSettings.follow(window, ajustes);
            capFrame(last, windowSettings.frameCap(window, world.system<eng::FramePacing>().targetFrameRate()));
            auto now = std::chrono::steady_clock::now();
            dt = std::min(0.1, std::chrono::duration<double>(now - last).count());
            last = now;
            // In the background the game goes quiet; it pauses too unless the player chose
            // only to mute it.
            audio.setMuted(!window.focused());
            if (ajustes.valores().SilencioEnFondo) {
                wasFocused = window.focused();
            } else if (!window.focused() && !wasFocused) {
                // The game's clock stops while the window is in the background.
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                continue;
            }
            if (!window.focused()) {
                // One more frame on the way out, so that a level pauses itself first.
                input.keyDown(eng::InputSystem::kBackgroundKey);
                input.keyUp(eng::InputSystem::kBackgroundKey);
                dt = 0;
            }
            wasFocused = window.focused();
        }
        elapsed += dt;
        script.apply(elapsed, world, input);
        if (pilot) pilot->steer(world, input);
        pilotDone = untilOver && pilot->over(kAutoplayAfterEnd) && (!bench || pilot->steered() || elapsed >= kBenchSceneSeconds);
        bool lastFrame = (limitFrames >= 0 && frames + 1 >= limitFrames) || (limitSeconds >= 0 && elapsed >= limitSeconds - 1e-9) ||
                         pilotDone;
        bool lastShot = lastFrame && !o.screenshot.empty();
        // Headless runs draw only the frames a screenshot needs; a window draws every frame
        // (at the scale of its current size).
        if (o.headless) render.setDrawing(bench || shots.dueBy(elapsed) || lastShot);
        else render.attachRenderer(window.renderer(), window.pixelScale());
        world.frame(float(dt));
        ++frames;
        if (bench) {
            const auto now = std::chrono::steady_clock::now();
            if (elapsed > 1.0) figures.add(std::chrono::duration<double>(now - benchLast).count(), world.lastFrameTimes());
            benchLast = now;
        }
        if (pilot) pilot->observe(world);
        // Screenshots read the frame just drawn, before it is presented.
        while (shots.dueBy(elapsed)) {
            save(shots.pending.front().file);
            shots.pending.erase(shots.pending.begin());
        }
        if (lastShot) {
            save(o.screenshot);
            lastShotTaken = true;
        }
        if (!o.headless) window.present();
        if (world.quitRequested()) break;
    }

    for (auto& s : shots.pending) {
        std::cerr << "nuko: the run ended before " << s.time << " s; no screenshot " << s.file << "\n";
        ok = false;
    }
    if (!o.screenshot.empty() && !lastShotTaken) {
        std::cerr << "nuko: the run ended before its last frame was drawn; no screenshot " << o.screenshot << "\n";
        ok = false;
    }
    if (script.missedTaps() > 0) {
        std::cerr << "nuko: " << script.missedTaps() << " scripted tap" << (script.missedTaps() == 1 ? "" : "s")
                  << " found no on-screen control (the first: " << script.firstMissedTap() << ")\n";
        ok = false;
    }
    if (pilot && (!bench || pilot->steered())) std::cout << pilot->summary() << "\n";
    if (pilot && !bench && !pilot->steered()) ok = false;
    if (bench) {
        int w = 0, h = 0;
        if (o.headless) {
            w = o.width;
            h = o.height;
        } else {
            SDL_GetRendererOutputSize(window.renderer(), &w, &h);
        }
        const std::string how = "drawn at " + std::to_string(w) + "x" + std::to_string(h) + " on the " +
                                (render.softwareRenderer() ? "software" : "accelerated") + " renderer" +
                                (o.headless ? " (headless)" : " (in a window)");
        figures.print(std::cout, o.benchScene, how);
        // The median, held to its target in the shape `make bench` gathers.
        if (figures.allocationsCounted) {
            std::cout.flush();
            printTarget("allocations per frame, median of a bench-scene run", o.benchScene + (o.headless ? " headless" : " in a window"),
                        BenchFigures::medianAndWorst(figures.allocations, false).first, "allocs", 0);
        }
    }
    if (!o.reportFile.empty()) {
        auto report = buildReport(world, o.watch, frames, elapsed);
        if (pilot) report["autoplay"] = pilot->report();
        ok = writeReport(o.reportFile, report) && ok;
    }
    return ok ? 0 : 1;
}

}  // namespace nukoapp
