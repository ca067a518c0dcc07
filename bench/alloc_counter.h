// Counts every heap allocation of the program that includes it (once, in its one source file)
// by replacing the global operator new. gAllocs is the count so far; while gTrace is set each
// allocation also calls allocEnMarco(), a function to break on in a debugger:
//     gdb -batch -ex 'break allocEnMarco' -ex run -ex 'bt 12' -ex c ... --args BENCH
// While gWhere is set each allocation's call stack is counted instead (allocPlaces() prints the
// busiest stacks): no debugger needed to find every source of a frame's allocations.
#pragma once

#include <cxxabi.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

// ---- counting allocations

namespace {
std::atomic<std::uint64_t> gAllocs{0};
std::atomic<bool> gTrace{false};
std::atomic<bool> gWhere{false};

// Call stacks of the allocations made while gWhere is set, in a fixed table (recording must not
// allocate through operator new itself; backtrace() uses malloc only on its first call).
constexpr int kDepth = 14;
constexpr int kPlaces = 4096;
struct Place {
    void* frames[kDepth];
    int depth = 0;
    std::uint64_t count = 0;
};
Place gPlaces[kPlaces];
bool gInPlace = false;

__attribute__((noinline)) void recordPlace() {
    if (gInPlace) return;
    gInPlace = true;
    void* frames[kDepth + 3];
    int n = backtrace(frames, kDepth + 3);
    // Drop this function and contar. operator new has no frame of its own (it jumps to contar),
    // so the next frame is already the code that allocated.
    const int skip = std::min(n, 2);
    void** f = frames + skip;
    const int depth = n - skip;
    std::uint64_t h = 1469598103934665603ULL;
    for (int i = 0; i < depth; ++i) h = (h ^ reinterpret_cast<std::uintptr_t>(f[i])) * 1099511628211ULL;
    for (int probe = 0; probe < kPlaces; ++probe) {
        Place& p = gPlaces[(h + probe) % kPlaces];
        if (p.count == 0) {
            std::memcpy(p.frames, f, sizeof(void*) * depth);
            p.depth = depth;
        } else if (p.depth != depth || std::memcmp(p.frames, f, sizeof(void*) * depth) != 0) {
            continue;
        }
        ++p.count;
        break;
    }
    gInPlace = false;
}

// The busiest recorded stacks, innermost frame first, names demangled where the binary has them.
[[maybe_unused]] void allocPlaces(int top, std::uint64_t frames) {
    Place* order[kPlaces];
    int used = 0;
    for (auto& p : gPlaces)
        if (p.count) order[used++] = &p;
    std::sort(order, order + used, [](const Place* a, const Place* b) { return a->count > b->count; });
    for (int i = 0; i < std::min(top, used); ++i) {
        const Place& p = *order[i];
        std::printf("  %llu allocations (%.2f a frame):\n", static_cast<unsigned long long>(p.count),
                    frames ? double(p.count) / double(frames) : 0.0);
        char** names = backtrace_symbols(const_cast<void**>(p.frames), p.depth);
        for (int k = 0; k < p.depth; ++k) {
            const char* line = names ? names[k] : "?";
            const char* open = std::strchr(line, '(');
            const char* plus = open ? std::strchr(open, '+') : nullptr;
            char* pretty = nullptr;
            if (open && plus && plus > open + 1) {
                char mangled[512];
                const std::size_t len = std::min<std::size_t>(std::size_t(plus - open - 1), sizeof mangled - 1);
                std::memcpy(mangled, open + 1, len);
                mangled[len] = 0;
                int status = 0;
                pretty = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
            }
            // The offset into the function too: `gdb -batch -ex 'info line *(FUNCTION+0xOFFSET)' LIBRARY`
            // names the line of an inlined callee.
            const char* close = plus ? std::strchr(plus, ')') : nullptr;
            if (pretty && close) std::printf("      %.160s %.*s\n", pretty, int(close - plus), plus);
            else std::printf("      %.160s\n", pretty ? pretty : line);
            const bool frameLoop = pretty && std::strncmp(pretty, "eng::World::frame", 17) == 0;
            std::free(pretty);
            if (frameLoop) break;
        }
        std::free(names);
    }
    for (auto& p : gPlaces) p.count = 0;
}
}  // namespace

extern "C" __attribute__((noinline)) void allocEnMarco() { asm volatile(""); }

namespace {
__attribute__((noinline)) void* contar(std::size_t n) {
    gAllocs.fetch_add(1, std::memory_order_relaxed);
    if (gTrace.load(std::memory_order_relaxed)) allocEnMarco();
    if (gWhere.load(std::memory_order_relaxed)) recordPlace();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void* contarAlineado(std::size_t n, std::align_val_t a) {
    gAllocs.fetch_add(1, std::memory_order_relaxed);
    if (gTrace.load(std::memory_order_relaxed)) allocEnMarco();
    if (gWhere.load(std::memory_order_relaxed)) recordPlace();
    const std::size_t al = static_cast<std::size_t>(a);
    if (void* p = std::aligned_alloc(al, (n + al - 1) / al * al)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) { return contar(n); }
void* operator new[](std::size_t n) { return contar(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return contar(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return contar(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t n, std::align_val_t a) { return contarAlineado(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return contarAlineado(n, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
