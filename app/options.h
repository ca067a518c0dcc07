#pragma once
// The command line of the game binary.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace nukoapp {

struct OptionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct TimedShot {
    double time = 0;
    std::string file;
};

struct Options {
    bool headless = false;
    double dt = 1.0 / 60.0;
    std::string scene;  // build index, scene name or file; empty: build index 0
    std::optional<double> seconds;
    std::optional<long long> frames;
    unsigned long long seed = 1;
    std::string store;  // empty: the per-user data folder
    std::string now;    // --now: the local time the calendar reads, "YYYY-MM-DD HH:MM:SS"; empty: the clock
    int width = 1280, height = 720;
    std::string inputFile;
    std::string reportFile;
    std::vector<std::string> watch;
    std::string screenshot;
    std::vector<TimedShot> screenshotsAt;
    bool fullscreen = false;
    bool autoplay = false;  // the pilot plays (docs/autoplay.md)
    // --bench-scene: the pilot plays this scene, every frame drawn, and its frame figures are
    // printed at the end (docs/performance.md).
    std::string benchScene;
    bool verbose = false;  // the engine's debug log through SDL_Log
    bool cheats = false;   // the weapon keys 1 to 6 and Tab
    bool help = false, version = false;
    // A sub-command: "store ...".
    std::vector<std::string> command;
};

// A headless run without --seconds or --frames runs this long.
inline constexpr double kDefaultHeadlessSeconds = 10.0;
// A headless --autoplay run without them runs until the level is over, at most this long.
inline constexpr double kAutoplayHeadlessSeconds = 600.0;
// A --bench-scene of a scene the pilot has nothing to play in runs this long.
inline constexpr double kBenchSceneSeconds = 20.0;
// The most frames --seconds over --dt may ask of a headless run (46 hours at 60 frames a second).
inline constexpr long long kMaxHeadlessFrames = 10'000'000;

// Throws OptionError with one line naming the problem.
Options parseOptions(const std::vector<std::string>& args);
const char* usage();
// "nuko VERSION"
std::string versionLine();

}  // namespace nukoapp
