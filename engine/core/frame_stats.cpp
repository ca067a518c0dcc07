/*
 * Holds the program's allocation counter as one atomic pointer, so setting and reading it from
 * different threads is no data race.
 */
#include "engine/core/frame_stats.h"

#include <atomic>

namespace eng {

namespace {
std::atomic<AllocationCounter> gCounter{nullptr};
}

void setAllocationCounter(AllocationCounter counter) { gCounter.store(counter, std::memory_order_relaxed); }
bool countsAllocations() { return gCounter.load(std::memory_order_relaxed) != nullptr; }
std::uint64_t allocationsSoFar() {
    // Loaded once, so the pointer tested is the one called.
    AllocationCounter c = gCounter.load(std::memory_order_relaxed);
    return c ? c() : 0;
}

}  // namespace eng
