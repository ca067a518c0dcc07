/*
 * Computes second-order filter coefficients and runs the click-free high-pass over interleaved
 * samples. The setters only move targets; process() does the gliding, stepping cut-off and
 * resonance once per block of frames and the wet mix once per frame. settle() skips both by
 * copying the targets at once.
 */
#include "engine/audio/biquad.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace eng {

namespace {

// About 0.36 ms at 44100 Hz; it spares the logarithms and trigonometry on the frames between.
constexpr int kBlock = 16;             // frames between coefficient updates while gliding
constexpr double kGlideSeconds = 0.015;  // time constant of cut-off and resonance glides
constexpr double kFadeSeconds = 0.010;   // length of the enable/disable cross-fade

}  // namespace

// Keeping f below half the sample rate keeps sin(w0), and so alpha, above zero, which the filter
// needs to be stable. Each coefficient is divided by a0. At the cut-off the gain equals q: 1 for q
// = 1, about 0.707 for q = 0.7071.
BiquadCoefficients BiquadCoefficients::make(BiquadType type, double cutoffHz, double q,
                                            double sampleRate) {
    const double f = std::clamp(cutoffHz, 1.0, 0.49 * sampleRate);
    q = std::clamp(q, 0.05, 50.0);
    const double w0 = 2.0 * std::numbers::pi * f / sampleRate;
    const double cosw = std::cos(w0);
    const double alpha = std::sin(w0) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    BiquadCoefficients c;
    if (type == BiquadType::HighPass) {
        c.b0 = (1.0 + cosw) / 2.0 / a0;
        c.b1 = -(1.0 + cosw) / a0;
        c.b2 = c.b0;
    } else {
        c.b0 = (1.0 - cosw) / 2.0 / a0;
        c.b1 = (1.0 - cosw) / a0;
        c.b2 = c.b0;
    }
    c.a1 = -2.0 * cosw / a0;
    c.a2 = (1.0 - alpha) / a0;
    return c;
}

// Evaluates the transfer function on the unit circle, where z1 stands for a delay of one sample.
double BiquadCoefficients::magnitudeAt(double hz, double sampleRate) const {
    const double w = 2.0 * std::numbers::pi * hz / sampleRate;
    const std::complex<double> z1 = std::polar(1.0, -w);
    const std::complex<double> z2 = z1 * z1;
    return std::abs((b0 + b1 * z1 + b2 * z2) / (1.0 + a1 * z1 + a2 * z2));
}

void Biquad::reset() { state_ = {}; }

// At 44100 Hz a block covers about 2.4% of the remaining distance (1 - exp(-16 / 661.5)), and the
// wet mix moves by 1/441 per frame, a full fade in 10 ms.
SmoothHighPass::SmoothHighPass(double sampleRate, int channels)
    : sampleRate_(sampleRate),
      channels_(std::clamp(channels, 1, Biquad::kMaxChannels)),
      glidePerBlock_(1.0 - std::exp(-kBlock / (kGlideSeconds * sampleRate))),
      wetStep_(1.0 / (kFadeSeconds * sampleRate)) {
    updateCoefficients();
}

void SmoothHighPass::setCutoff(double hz) {
    // NaN would pass through the clamp and then stay in the filter's history, so non-finite values
    // leave the old target in place. The lower bound of 1 also keeps the logarithms in process()
    // valid.
    if (std::isfinite(hz)) targetCutoff_ = std::clamp(hz, 1.0, 0.49 * sampleRate_);
}

void SmoothHighPass::setResonance(double q) {
    if (std::isfinite(q)) targetQ_ = std::clamp(q, 0.05, 50.0);
}

void SmoothHighPass::setEnabled(bool on) { enabled_ = on; }

void SmoothHighPass::settle() {
    cutoff_ = targetCutoff_;
    q_ = targetQ_;
    wet_ = enabled_ ? 1.0 : 0.0;
    updateCoefficients();
}

void SmoothHighPass::updateCoefficients() {
    filter_.setCoefficients(BiquadCoefficients::make(BiquadType::HighPass, cutoff_, q_, sampleRate_));
}

void SmoothHighPass::process(float* interleaved, int frames) {
    const double wetTarget = enabled_ ? 1.0 : 0.0;
    for (int i = 0; i < frames; ++i) {
        // blockLeft_ lives on between calls, so the glide's speed does not depend on the buffer
        // size.
        if (blockLeft_ == 0) {
            blockLeft_ = kBlock;
            const bool gliding = std::fabs(std::log(targetCutoff_ / cutoff_)) > 1e-4 ||
                                 std::fabs(targetQ_ - q_) > 1e-4;
            if (gliding) {
                // Interpolates logarithms, so equal steps are equal ratios: going from 5000 to 500
                // Hz, the first block lands near 4732 Hz.
                cutoff_ = std::exp(std::log(cutoff_) +
                                   (std::log(targetCutoff_) - std::log(cutoff_)) * glidePerBlock_);
                q_ += (targetQ_ - q_) * glidePerBlock_;
                // The exponential approach never quite arrives; snapping ends the glide and its
                // coefficient updates.
                if (std::fabs(std::log(targetCutoff_ / cutoff_)) <= 1e-4) cutoff_ = targetCutoff_;
                if (std::fabs(targetQ_ - q_) <= 1e-4) q_ = targetQ_;
                updateCoefficients();
            }
        }
        --blockLeft_;
        // min and max stop the fade exactly on 0 or 1, and at 0 the output is the dry sample.
        if (wet_ < wetTarget) wet_ = std::min(wetTarget, wet_ + wetStep_);
        if (wet_ > wetTarget) wet_ = std::max(wetTarget, wet_ - wetStep_);
        float* frame = interleaved + static_cast<std::ptrdiff_t>(i) * channels_;
        for (int c = 0; c < channels_; ++c) {
            const float dry = frame[c];
            const float wet = filter_.process(dry, c);
            frame[c] = static_cast<float>(dry + (wet - dry) * wet_);
        }
    }
}

}  // namespace eng
