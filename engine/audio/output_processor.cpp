/*
 * Filters interleaved audio in place and then applies the master volume. The setters only store
 * atomics, which process() reads once per call before the gain glides toward its target frame by
 * frame. The 16-bit version converts chunks and runs them through the float version, so both share
 * the same filter and gain state.
 */
#include "engine/audio/output_processor.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace eng {

// gainGlide_ is the share of the remaining distance covered per frame, with a 10 ms time constant:
// at 44100 Hz about 0.0023, so 63% of a change is done after 441 frames.
OutputProcessor::OutputProcessor(int sampleRate, int channels)
    : sampleRate_(sampleRate),
      filter_(sampleRate, channels),
      gainGlide_(1.0 - std::exp(-1.0 / (0.010 * sampleRate))) {
    pullSettings();
    filter_.settle();
}

void OutputProcessor::setMasterVolume(float volume) {
    // clamp() lets NaN through, and it would then stick in gain_, so non-finite input leaves the
    // old value.
    if (std::isfinite(volume)) master_.store(std::clamp(volume, 0.0f, 1.0f));
}

void OutputProcessor::setHighPass(float cutoffHz, float resonance) {
    if (std::isfinite(cutoffHz)) cutoff_.store(std::clamp(cutoffHz, 10.0f, 22000.0f));
    if (std::isfinite(resonance)) resonance_.store(std::clamp(resonance, 0.1f, 20.0f));
}

void OutputProcessor::setHighPassEnabled(bool on) { enabled_.store(on); }

void OutputProcessor::pullSettings() {
    filter_.setCutoff(cutoff_.load());
    filter_.setResonance(resonance_.load());
    filter_.setEnabled(enabled_.load());
}

void OutputProcessor::settle() {
    pullSettings();
    filter_.settle();
    gain_ = master_.load();
}

void OutputProcessor::process(float* interleaved, int frames) {
    pullSettings();
    filter_.process(interleaved, frames);
    const double target = master_.load();
    const int ch = filter_.channels();
    for (int i = 0; i < frames; ++i) {
        gain_ += (target - gain_) * gainGlide_;
        if (std::fabs(target - gain_) < 1e-6) gain_ = target;
        for (int c = 0; c < ch; ++c) interleaved[i * ch + c] = static_cast<float>(interleaved[i * ch + c] * gain_);
    }
}

void OutputProcessor::process(std::int16_t* interleaved, int frames) {
    const int ch = filter_.channels();
    constexpr int kChunkSamples = 1024;
    std::array<float, kChunkSamples> buffer;
    const int chunkFrames = kChunkSamples / ch;
    for (int done = 0; done < frames;) {
        const int n = std::min(chunkFrames, frames - done);
        std::int16_t* p = interleaved + static_cast<std::ptrdiff_t>(done) * ch;
        for (int i = 0; i < n * ch; ++i) buffer[static_cast<std::size_t>(i)] = p[i] / 32768.0f;
        process(buffer.data(), n);
        for (int i = 0; i < n * ch; ++i) {
            // Full scale 1.0 would become 32768, one more than int16 can hold.
            const float s = std::clamp(buffer[static_cast<std::size_t>(i)] * 32768.0f, -32768.0f, 32767.0f);
            p[i] = static_cast<std::int16_t>(std::lrint(s));
        }
        done += n;
    }
}

}  // namespace eng
