// The band-limited oscillators shared by sound effects and music.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <cstdint>
#include <string>

namespace eng {

enum class Wave { Square, Saw, Triangle, Sine, Noise };

// Pitch helpers. Note names are a letter A-G, an optional '#' or 'b' and an
// octave from 0 to 9: "A4" is MIDI note 69 at 440 Hz, "C4" is middle C (60).
bool midiFromNoteName(const std::string& name, int& midi);
inline double midiToHz(double midi) { return 440.0 * std::exp2((midi - 69.0) / 12.0); }

// "square", "saw", "triangle", "sine", "noise".
const char* waveName(Wave w);
bool waveFromName(const std::string& name, Wave& out);

class Oscillator {
public:
    explicit Oscillator(Wave wave = Wave::Square, std::uint32_t seed = 1);

    void reset(std::uint32_t seed);
    // One sample at `freq` Hz; duty is the high fraction of a square's period.
    float next(double freq, double duty, double sampleRate);

private:
    float noise();

    Wave wave_;
    double phase_ = 0.0;       // [0, 1)
    double noisePhase_ = 0.0;  // noise holds a value for 1/32 of a period
    float noiseValue_ = 0.0f;
    std::uint32_t rng_;
};

namespace detail {

// Polynomial band-limited step: removes most of the aliasing of the hard edges
// of square and saw waves for the price of a couple of multiplies.
inline double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace detail

inline float Oscillator::noise() {
    // xorshift32: cheap, deterministic, good enough for hiss.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ / 2147483647.5 - 1.0);
}

inline float Oscillator::next(double freq, double duty, double sampleRate) {
    const double dt = std::clamp(freq / sampleRate, 0.0, 0.5);
    const double t = phase_;
    double v = 0.0;
    switch (wave_) {
        case Wave::Square: {
            duty = std::clamp(duty, 0.01, 0.99);
            v = (t < duty ? 1.0 : -1.0) + detail::polyBlep(t, dt);
            double t2 = t + 1.0 - duty;
            if (t2 >= 1.0) t2 -= 1.0;
            v -= detail::polyBlep(t2, dt);
            v -= 2.0 * duty - 1.0;  // keep it centred whatever the duty
            break;
        }
        case Wave::Saw:
            v = 2.0 * t - 1.0 - detail::polyBlep(t, dt);
            break;
        case Wave::Triangle:
            v = 4.0 * std::fabs(t - 0.5) - 1.0;
            break;
        case Wave::Sine:
            v = std::sin(2.0 * std::numbers::pi * t);
            break;
        case Wave::Noise: {
            // A fresh random value 32 times per period: low "frequencies" rumble,
            // high ones hiss, in the manner of the classic generators.
            noisePhase_ += std::min(1.0, 32.0 * freq / sampleRate);
            if (noisePhase_ >= 1.0) {
                noisePhase_ -= std::floor(noisePhase_);
                noiseValue_ = noise();
            }
            v = noiseValue_;
            break;
        }
    }
    phase_ += dt;
    if (phase_ >= 1.0) phase_ -= std::floor(phase_);
    return static_cast<float>(v);
}

}  // namespace eng
