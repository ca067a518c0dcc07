// What happens to the mixed output before it reaches the speakers: the
// high-pass filter, then the master volume. Setters may be called from any
// thread while process() runs on the audio thread; every change is smoothed.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/audio/biquad.h"

namespace eng {

class OutputProcessor {
public:
    explicit OutputProcessor(int sampleRate = 44100, int channels = 2);

    void setMasterVolume(float volume);  // clamped to [0, 1]
    void setHighPass(float cutoffHz, float resonance);
    void setHighPassEnabled(bool on);
    float masterVolume() const { return master_.load(); }
    float highPassCutoff() const { return cutoff_.load(); }
    float highPassResonance() const { return resonance_.load(); }
    bool highPassEnabled() const { return enabled_.load(); }

    int sampleRate() const { return sampleRate_; }
    int channels() const { return filter_.channels(); }

    // Jump to the current settings without gliding (before the first buffer).
    void settle();
    // In place, `frames` interleaved frames. Audio thread only.
    void process(float* interleaved, int frames);
    void process(std::int16_t* interleaved, int frames);

private:
    void pullSettings();

    int sampleRate_;
    std::atomic<float> master_{1.0f};
    std::atomic<float> cutoff_{5000.0f};
    std::atomic<float> resonance_{1.0f};
    std::atomic<bool> enabled_{false};
    SmoothHighPass filter_;
    double gain_ = 1.0;
    double gainGlide_;
};

}  // namespace eng
