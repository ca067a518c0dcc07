// The cost of the frame loop itself: 1,000 objects with one trivial behaviour each.

#include <benchmark/benchmark.h>

#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace {

// Times whole frames over many small components, and a lookup by name among 1,000 objects; both
// build their world before the timed loop, so setup is not counted.
class Spinner : public eng::Component {
public:
    float angle = 0;
    void update() override { angle += world().deltaTime(); }
};

void BM_EmptyFrameLoop(benchmark::State& state) {
    eng::World world;
    for (int i = 0; i < state.range(0); ++i) world.createObject("Object" + std::to_string(i))->add<Spinner>();
    for (auto _ : state) world.frame(1.f / 60.f);
    // One item is one object in one frame: 10 frames of 1,000 objects count as 10,000.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EmptyFrameLoop)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_FindByName(benchmark::State& state) {
    eng::World world;
    for (int i = 0; i < 1000; ++i) world.createObject("Object" + std::to_string(i));
    // The result is otherwise unused, so DoNotOptimize keeps the lookup from being optimised away.
    for (auto _ : state) benchmark::DoNotOptimize(world.find("Object777"));
}
BENCHMARK(BM_FindByName);

}  // namespace

BENCHMARK_MAIN();
