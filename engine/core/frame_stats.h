#pragma once
// What frames cost, for the frame-time overlay and `nuko --bench-scene`: the world times each
// frame's whole run, its physics steps and its drawing, and counts the heap allocations made
// inside it when the program keeps a count.

#include <cstdint>

namespace eng {

// The program's count of heap allocations so far. A program that counts them (the game binary
// and the benchmarks replace operator new) hands its counter over at start; without one there
// is no figure.
using AllocationCounter = std::uint64_t (*)();
void setAllocationCounter(AllocationCounter counter);
bool countsAllocations();
std::uint64_t allocationsSoFar();  // 0 without a counter

// One frame of World::frame, in milliseconds of real time.
struct FrameTimes {
    double frameMs = 0;    // the whole frame
    double physicsMs = 0;  // the systems' fixed steps: the physics step and its contact hooks
    double drawMs = 0;     // rendering (0 for a frame that draws nothing)
    std::int64_t allocations = -1;  // heap allocations inside the frame; -1 when not counted
};

}  // namespace eng
