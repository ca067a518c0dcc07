#pragma once
// The one seeded random source of the game.

#include <cstdint>
#include <random>

namespace eng {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void seed(std::uint64_t s) { engine_.seed(s); }
    // A float in [min, max].
    float range(float min, float max) {
        return min + (max - min) * std::uniform_real_distribution<float>(0.f, 1.f)(engine_);
    }
    // An int in [min, max): the upper bound is excluded; min when the range is empty.
    int range(int min, int max) {
        if (max <= min) return min;
        return std::uniform_int_distribution<int>(min, max - 1)(engine_);
    }
    float value() { return range(0.f, 1.f); }
    std::mt19937_64& engine() { return engine_; }

private:
    std::mt19937_64 engine_;
};

}  // namespace eng
