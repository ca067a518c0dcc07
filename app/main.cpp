// The game binary: plays the game, runs it headless for tests, and offers small tools.

#include <iostream>
#include <string>
#include <vector>

#include "app/game_runner.h"
#include "app/options.h"
#include "app/scene_check.h"
#include "app/store_cli.h"
#include "engine/core/frame_stats.h"
#include "engine/core/world.h"
#include "engine/store/save_store.h"

// The game counts its heap allocations with the benchmarks' counter (a relaxed atomic add per
// allocation), for the frame-time overlay and --bench-scene. Not under the sanitizers, which
// keep operator new for themselves.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NUKO_NO_ALLOCATION_COUNT 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define NUKO_NO_ALLOCATION_COUNT 1
#endif
#ifndef NUKO_NO_ALLOCATION_COUNT
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"  // the benchmarks' reporting helpers
#include "bench/alloc_counter.h"
#pragma GCC diagnostic pop
#endif

int main(int argc, char** argv) {
#ifndef NUKO_NO_ALLOCATION_COUNT
    eng::setAllocationCounter([] { return gAllocs.load(std::memory_order_relaxed); });
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
    nukoapp::Options options;
    try {
        options = nukoapp::parseOptions(args);
    } catch (const nukoapp::OptionError& e) {
        std::cerr << "nuko: " << e.what() << "\n";
        return 2;
    }
    if (options.help) {
        std::cout << nukoapp::usage() << "\n";
        return 0;
    }
    if (options.version) {
        std::cout << nukoapp::versionLine() << "\n";
        return 0;
    }
    if (!options.command.empty() && options.command[0] == "store") {
        auto opened = eng::SaveStore::open(options.store.empty() ? eng::SaveStore::defaultPath() : options.store);
        std::vector<std::string> rest(options.command.begin() + 1, options.command.end());
        return nukoapp::runStoreCommand(rest, opened, std::cout, std::cerr);
    }
    if (!options.command.empty() && options.command[0] == "check") {
        if (options.command.size() > 1) {
            std::cerr << "nuko: check takes no arguments, got \"" << options.command[1] << "\"\n";
            return 2;
        }
        return nukoapp::runSceneCheck(eng::World::defaultContentRoot(), std::cout, std::cerr);
    }
    return nukoapp::runGame(options);
}
