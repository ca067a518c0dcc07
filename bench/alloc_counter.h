// Counts every heap allocation of the program that includes it (once, in its one source file)
// by replacing the global operator new. gAllocs is the count so far; while gTrace is set each
// allocation also calls allocEnMarco(), a function to break on in a debugger:
//     gdb -batch -ex 'break allocEnMarco' -ex run -ex 'bt 12' -ex c ... --args BENCH
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

// ---- counting allocations

namespace {
std::atomic<std::uint64_t> gAllocs{0};
std::atomic<bool> gTrace{false};
}  // namespace

extern "C" __attribute__((noinline)) void allocEnMarco() { asm volatile(""); }

namespace {
void* contar(std::size_t n) {
    gAllocs.fetch_add(1, std::memory_order_relaxed);
    if (gTrace.load(std::memory_order_relaxed)) allocEnMarco();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* contarAlineado(std::size_t n, std::align_val_t a) {
    gAllocs.fetch_add(1, std::memory_order_relaxed);
    if (gTrace.load(std::memory_order_relaxed)) allocEnMarco();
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
