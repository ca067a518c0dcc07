// Second-order IIR filters after the RBJ audio EQ cookbook, and a high-pass
// whose cut-off, resonance and on/off switch can change at any moment without
// clicks (the game sweeps it for muffled "underwater"/"pause" effects).
#pragma once

#include <array>

namespace eng {

enum class BiquadType { LowPass, HighPass };

struct BiquadCoefficients {
    // Normalised so that a0 == 1.
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;

    // cutoffHz is clamped to [1 Hz, 0.49 * sampleRate], q to [0.05, 50].
    static BiquadCoefficients make(BiquadType type, double cutoffHz, double q,
                                   double sampleRate);
    // Gain of the filter at `hz` (for checks and tests).
    double magnitudeAt(double hz, double sampleRate) const;
};

// Direct form I, up to kMaxChannels interleaved channels. DF1 keeps only past
// inputs and outputs as state, so coefficients may change between samples
// without the state blowing up.
class Biquad {
public:
    static constexpr int kMaxChannels = 8;

    void setCoefficients(const BiquadCoefficients& c) { c_ = c; }
    const BiquadCoefficients& coefficients() const { return c_; }
    void reset();

    float process(float x, int channel = 0) {
        State& s = state_[static_cast<unsigned>(channel)];
        const double y = c_.b0 * x + c_.b1 * s.x1 + c_.b2 * s.x2 - c_.a1 * s.y1 - c_.a2 * s.y2;
        s.x2 = s.x1;
        s.x1 = x;
        s.y2 = s.y1;
        // Flush denormals: a decaying tail must not slow the audio thread down.
        s.y1 = (y > -1e-20 && y < 1e-20) ? 0.0 : y;
        return static_cast<float>(y);
    }

private:
    struct State {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    };
    BiquadCoefficients c_;
    std::array<State, kMaxChannels> state_{};
};

// The output high-pass. Settings are targets: the cut-off glides to its target
// in the log-frequency domain and the resonance linearly, both within a few
// milliseconds; enabling or disabling cross-fades between the dry and the
// filtered signal. The filter keeps running while disabled so that switching it
// on starts from a settled state.
class SmoothHighPass {
public:
    explicit SmoothHighPass(double sampleRate = 44100.0, int channels = 2);

    void setCutoff(double hz);
    void setResonance(double q);
    void setEnabled(bool on);
    // Jumps straight to the targets (no glide); for start-up.
    void settle();

    double targetCutoff() const { return targetCutoff_; }
    double targetResonance() const { return targetQ_; }
    bool enabled() const { return enabled_; }
    double currentCutoff() const { return cutoff_; }
    int channels() const { return channels_; }

    // In place, `frames` frames of interleaved samples.
    void process(float* interleaved, int frames);

private:
    void updateCoefficients();

    double sampleRate_;
    int channels_;
    double targetCutoff_ = 5000.0;
    double targetQ_ = 1.0;
    bool enabled_ = false;
    double cutoff_ = 5000.0;
    double q_ = 1.0;
    double wet_ = 0.0;
    double glidePerBlock_;   // smoothing factor per coefficient block
    double wetStep_;         // change of the wet mix per frame
    int blockLeft_ = 0;
    Biquad filter_;
};

}  // namespace eng
