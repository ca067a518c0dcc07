// Long play, headless, on a throwaway store: the bestiary (every enemy kind in motion), Nivel101
// played again and again by a scripted player (Nuko flying in bursts and firing all the while)
// and by the autoplay pilot, for hours of game time each. Prints the resident memory at the
// start, after a warm-up (the pools, caches and tables have reached their size by then) and at
// the end, and the growth scaled to 10 hours.
//
// Target: no growth beyond 1 MB over 10 hours of game time after the warm-up.
//
//     bench_soak_bench [--hours H] [--pilot-hours P]
//         H: game hours of the bestiary and the scripted player after their warm-up hour
//            (default 10); P: of the pilot after its 20-minute warm-up (default 0.5: the pilot
//            thinks every frame and plays about ten times faster than real time, not a hundred)

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "app/autoplay.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics_system.h"

#include "bench/targets.h"

namespace {

constexpr float kDt = 1.f / 60.f;
constexpr double kLevelRound = 90;      // the scripted player: a level, its results panel, and again
constexpr double kPilotRoundCap = 240;  // the pilot: until its level is over, at most this long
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

enum class Player { None, Script, Pilot };

// Runs `scene` for `warmUp` seconds and then `hours`; a level is loaded again every round.
bool soak(const std::string& scene, Player player, double warmUp, double hours, Figures& f) {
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
    const double total = warmUp + hours * 3600;
    double t = 0, round = 0;
    bool warm = false;
    auto pilot = player == Player::Pilot ? std::make_unique<nukoapp::Autoplay>() : nullptr;
    while (t < total) {
        if (player == Player::Script) play(input, round);
        if (pilot) pilot->steer(world, input);
        world.frame(kDt);
        if (pilot) pilot->observe(world);
        t += kDt;
        round += kDt;
        const bool again = player == Player::Script ? round >= kLevelRound
                           : pilot                  ? pilot->over(2.0) || round >= kPilotRoundCap
                                                    : false;
        if (again) {
            if (pilot) pilot = std::make_unique<nukoapp::Autoplay>();
            if (!world.loadSceneNow(scene)) {
                std::fprintf(stderr, "soak: %s\n", world.lastError().c_str());
                return false;
            }
            ++f.loads;
            round = 0;
        }
        if (!warm && t >= warmUp) {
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
    double hours = 10, pilotHours = 0.5;
    for (int i = 1; i < argc; ++i) {
        const bool h = std::strcmp(argv[i], "--hours") == 0, p = std::strcmp(argv[i], "--pilot-hours") == 0;
        if ((h || p) && i + 1 < argc) {
            (h ? hours : pilotHours) = std::atof(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: bench_soak_bench [--hours H] [--pilot-hours P]\n");
            return 2;
        }
    }
    if (!(hours > 0) || !(pilotHours > 0)) {
        std::fprintf(stderr, "soak: --hours and --pilot-hours take a number of hours above 0\n");
        return 2;
    }
    std::printf("soak: game hours after the warm-up as given below, resident memory in MB "
                "(target: growth <= %.1f MB over 10 hours)\n",
                kMaxGrowthMb);
    std::printf("%-26s %6s %8s %8s %8s %8s %9s %6s %14s\n", "part", "hours", "start", "warm", "end", "growth",
                "per 10 h", "loads", "ignored pairs");
    bool ok = true;
    std::vector<std::pair<std::string, double>> targets;
    struct Part { const char* name; const char* scene; Player player; double warmUp, hours; };
    for (const Part& p : {Part{"bestiary", "scenes/bestiary.json", Player::None, 3600, hours},
                          Part{"Nivel101, scripted player", "Nivel101", Player::Script, 3600, hours},
                          Part{"Nivel101, the pilot", "Nivel101", Player::Pilot, 1200, pilotHours}}) {
        Figures f;
        if (!soak(p.scene, p.player, p.warmUp, p.hours, f)) return 1;
        const double growth = f.end - f.warm;
        const double per10h = growth * 10 / p.hours;
        std::printf("%-26s %6.3g %8.1f %8.1f %8.1f %8.2f %9.2f %6lld %14zu\n", p.name, p.hours, f.start, f.warm, f.end,
                    growth, per10h, f.loads, f.ignoredPairs);
        if (per10h > kMaxGrowthMb) ok = false;
        std::fflush(stdout);
        targets.push_back({p.name, per10h});
    }
    std::printf("soak: %s\n", ok ? "within the target" : "memory grew past the target");
    for (const auto& [part, per10h] : targets) printTarget("memory growth over 10 h of play", part, per10h, "MB", kMaxGrowthMb);
    return ok ? 0 : 1;
}
