// Long play, headless, on a throwaway store: the bestiary (every enemy kind in motion) and
// Nivel101 played again and again, Nuko flying in bursts and firing all the while, for many
// hours of game time each. Prints the resident memory at the start, after a warm-up hour (the
// pools, caches and tables have reached their size by then) and at the end.
//
// Target: no growth beyond 1 MB over 10 hours of game time after the warm-up.
//
//     bench_soak_bench [--hours H]     game hours of each part after the warm-up (default 10)

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics_system.h"

namespace {

constexpr float kDt = 1.f / 60.f;
constexpr double kWarmUp = 3600;        // seconds of game time before the figures count
constexpr double kLevelRound = 90;      // a level, its results panel, and again
constexpr double kMaxGrowthMb = 1.0;

double residentMb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Jet-pack bursts of 0.35 s every 0.9 s (left half) and a shot every 0.2 s (right half), as a
// player keeps Nuko going through the level.
void play(eng::InputSystem& input, double t) {
    constexpr int kJet = 1, kFire = 2;
    const double jet = std::fmod(t, 0.9);
    if (jet < kDt) input.touchDown(kJet, {200, 400});
    else if (jet >= 0.35 && jet < 0.35 + kDt) input.touchUp(kJet);
    const double fire = std::fmod(t, 0.2);
    if (fire < kDt) input.touchDown(kFire, {900, 360});
    else if (fire >= 0.1 && fire < 0.1 + kDt) input.touchUp(kFire);
}

struct Figures {
    double start = 0, warm = 0, end = 0;
    long long loads = 0;
    std::size_t ignoredPairs = 0;
};

// Runs `scene` for the warm-up and then `hours`; a level is loaded again every round.
bool soak(const std::string& scene, bool level, double hours, Figures& f) {
    eng::World world(eng::World::defaultContentRoot(), 7);
    if (!world.loadBuildList()) {
        std::fprintf(stderr, "soak: %s\n", world.lastError().c_str());
        return false;
    }
    world.system<eng::AudioSystem>().open(true);
    auto& input = world.system<eng::InputSystem>();
    if (!world.loadSceneNow(scene)) {
        std::fprintf(stderr, "soak: %s\n", world.lastError().c_str());
        return false;
    }
    f.start = residentMb();
    const double total = kWarmUp + hours * 3600;
    double t = 0, round = 0;
    bool warm = false;
    while (t < total) {
        if (level) play(input, round);
        world.frame(kDt);
        t += kDt;
        round += kDt;
        if (level && round >= kLevelRound) {
            if (!world.loadSceneNow(scene)) {
                std::fprintf(stderr, "soak: %s\n", world.lastError().c_str());
                return false;
            }
            ++f.loads;
            round = 0;
        }
        if (!warm && t >= kWarmUp) {
            warm = true;
            f.warm = residentMb();
        }
    }
    f.end = residentMb();
    f.ignoredPairs = world.system<eng::PhysicsSystem>().ignoredPairCount();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    double hours = 10;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--hours") == 0 && i + 1 < argc) {
            hours = std::atof(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: bench_soak_bench [--hours H]\n");
            return 2;
        }
    }
    if (!(hours > 0)) {
        std::fprintf(stderr, "soak: --hours takes a number of hours above 0\n");
        return 2;
    }
    std::printf("soak: %.3g game hours of each part after a warm-up hour, resident memory in MB "
                "(target: growth <= %.1f MB over 10 hours)\n",
                hours, kMaxGrowthMb);
    std::printf("%-20s %8s %8s %8s %8s %9s %6s %14s\n", "part", "start", "warm", "end", "growth", "per 10 h", "loads",
                "ignored pairs");
    bool ok = true;
    struct Part { const char* name; const char* scene; bool level; };
    for (const Part& p : {Part{"bestiary", "scenes/bestiary.json", false}, Part{"Nivel101, played", "Nivel101", true}}) {
        Figures f;
        if (!soak(p.scene, p.level, hours, f)) return 1;
        const double growth = f.end - f.warm;
        const double per10h = growth * 10 / hours;
        std::printf("%-20s %8.1f %8.1f %8.1f %8.2f %9.2f %6lld %14zu\n", p.name, f.start, f.warm, f.end, growth, per10h,
                    f.loads, f.ignoredPairs);
        if (per10h > kMaxGrowthMb) ok = false;
        std::fflush(stdout);
    }
    std::printf("soak: %s\n", ok ? "within the target" : "memory grew past the target");
    return ok ? 0 : 1;
}
