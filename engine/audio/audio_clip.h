// A synthesised sound: mono float samples at a fixed sample rate.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

inline constexpr int kAudioSampleRate = 44100;

struct AudioClip {
    std::string name;
    std::vector<float> samples;  // mono, nominally in [-1, 1]
    int sampleRate = kAudioSampleRate;

    double seconds() const {
        return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
    }
    float peak() const;
    float rms() const;
    std::vector<std::int16_t> toInt16() const { return floatToInt16(samples); }

    // Clamps to [-1, 1] and scales to the full int16 range.
    static std::vector<std::int16_t> floatToInt16(const std::vector<float>& samples);
};

}  // namespace eng
