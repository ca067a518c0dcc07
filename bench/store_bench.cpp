// Cost of save store operations on a real file (WAL, one committed transaction per write).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/save_store.h"

namespace {

// A store in a fresh folder under /tmp, removed with the folder afterwards.
class BenchStore {
public:
    BenchStore() {
        char pattern[] = "/tmp/nuko-store-bench-XXXXXX";
        if (const char* made = ::mkdtemp(pattern)) dir_ = made;
        opened_ = eng::SaveStore::open(dir_.empty() ? eng::SaveStore::kMemoryPath
                                                    : dir_ + "/save.db");
    }
    ~BenchStore() {
        opened_.store.reset();
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    eng::SaveStore& store() { return *opened_.store; }
    bool onFile() const { return opened_.store->persistent(); }

private:
    std::string dir_;
    eng::SaveStore::OpenResult opened_;
};

void checkFile(benchmark::State& state, const BenchStore& bench) {
    if (!bench.onFile()) state.SkipWithError("could not create a store file under /tmp");
}

void BM_WriteInt(benchmark::State& state) {
    BenchStore bench;
    checkFile(state, bench);
    std::int32_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(bench.store().writeInt("TotalStardusts", ++i));
}
BENCHMARK(BM_WriteInt);

void BM_WriteIntArray20(benchmark::State& state) {
    BenchStore bench;
    checkFile(state, bench);
    std::vector<int> values(20, 0);
    for (auto _ : state) {
        ++values[static_cast<std::size_t>(values[0]) % 20];
        benchmark::DoNotOptimize(bench.store().writeIntArray("DatosStardust", values));
    }
}
BENCHMARK(BM_WriteIntArray20);

void BM_ReadInt(benchmark::State& state) {
    BenchStore bench;
    checkFile(state, bench);
    // A store the size the game keeps: a few dozen keys.
    for (int k = 0; k < 40; ++k) bench.store().writeInt("Key" + std::to_string(k), k);
    bench.store().writeInt("TotalStardusts", 1500);
    for (auto _ : state) benchmark::DoNotOptimize(bench.store().readInt("TotalStardusts"));
}
BENCHMARK(BM_ReadInt);

}  // namespace

BENCHMARK_MAIN();
