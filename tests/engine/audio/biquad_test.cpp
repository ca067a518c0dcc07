/*
 * Runs tones through the biquad filter, the smoothed high-pass and the output stage, and measures
 * what comes out. Gain is the rms of the output over that of the input, taken after the first
 * transient; clicks are looked for as the largest step between neighbouring samples. The smoothed
 * stages glide towards new settings, so tests of the steady state call settle() after the setters,
 * while tests of the glide change a setting between two process() calls on one buffer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/biquad.h"
#include "engine/audio/output_processor.h"
#include "tests/engine/audio/audio_test_util.h"

namespace {

using audio_test::rms;
using audio_test::sineTone;

constexpr double kRate = 44100.0;
constexpr std::size_t kSettle = 4410;  // skip the first 0.1 s of transient

// Runs a mono tone through a settled, enabled output high-pass.
std::vector<float> highPassed(double toneHz, double cutoff, double q) {
    eng::SmoothHighPass hp(kRate, 1);
    hp.setCutoff(cutoff);
    hp.setResonance(q);
    hp.setEnabled(true);
    // Has to follow the setters: it puts the filter at its targets, where otherwise the tone would
    // start during the glide towards them.
    hp.settle();
    std::vector<float> s = sineTone(toneHz, 0.5);
    hp.process(s.data(), static_cast<int>(s.size()));
    return s;
}

// Largest difference between neighbouring samples in [from, to), where a click stands out. The
// start is raised to at least 1 because each sample is compared with the one before it.
double maxStep(const std::vector<float>& s, std::size_t from, std::size_t to) {
    double m = 0.0;
    for (std::size_t i = std::max<std::size_t>(from, 1); i < to && i < s.size(); ++i) {
        m = std::max(m, static_cast<double>(std::fabs(s[i] - s[i - 1])));
    }
    return m;
}

// Limits for output rms over input rms, as plain ratios and not decibels. At 1000 Hz with the
// cut-off at 3000 the ideal gain is (1/3)^2 / sqrt(1 + (1/3)^4), about 0.11, inside 0.09 to 0.13.
struct GainCase {
    double toneHz;
    double minGain, maxGain;
};

class HighPassAt3000 : public ::testing::TestWithParam<GainCase> {};

TEST_P(HighPassAt3000, AttenuatesLowTonesAndPassesHighOnes) {
    const GainCase& c = GetParam();
    const std::vector<float> out = highPassed(c.toneHz, 3000.0, 0.7071);
    // Input and output skip the same settling time, so the tone's amplitude cancels out of the
    // ratio.
    const double gain = rms(out, kSettle) / rms(sineTone(c.toneHz, 0.5), kSettle);
    EXPECT_GE(gain, c.minGain) << c.toneHz << " Hz";
    EXPECT_LE(gain, c.maxGain) << c.toneHz << " Hz";
}

// A second-order Butterworth high-pass falls 12 dB per octave below its cut-off.
INSTANTIATE_TEST_SUITE_P(Tones, HighPassAt3000,
                         ::testing::Values(GainCase{100.0, 0.0, 0.005},    // about -59 dB
                                           GainCase{1000.0, 0.09, 0.13},   // about -19 dB
                                           GainCase{3000.0, 0.68, 0.74},   // -3 dB at the cut-off
                                           GainCase{5000.0, 0.90, 0.98},
                                           GainCase{12000.0, 0.99, 1.01}));

TEST(Biquad, MeasuredGainMatchesTheDesignedResponse) {
    for (const eng::BiquadType type : {eng::BiquadType::HighPass, eng::BiquadType::LowPass}) {
        for (const double q : {0.5, 0.7071, 3.0}) {
            const auto coeffs = eng::BiquadCoefficients::make(type, 2000.0, q, kRate);
            for (const double hz : {200.0, 1500.0, 2000.0, 6000.0}) {
                // A new filter for every tone, since a biquad remembers past samples and would
                // carry the previous tone into this one.
                eng::Biquad f;
                f.setCoefficients(coeffs);
                std::vector<float> s = sineTone(hz, 0.5);
                // Measured before the loop below, which overwrites the tone in place.
                const double in = rms(s, kSettle);
                for (float& x : s) x = f.process(x);
                EXPECT_NEAR(rms(s, kSettle) / in, coeffs.magnitudeAt(hz, kRate), 0.02)
                    << (type == eng::BiquadType::HighPass ? "high" : "low") << "-pass q " << q << " at " << hz;
            }
        }
    }
    // And the design itself is the cookbook's: -3 dB at the cut-off for Q = 1/sqrt(2).
    EXPECT_NEAR(eng::BiquadCoefficients::make(eng::BiquadType::HighPass, 2000.0, 0.7071, kRate)
                    .magnitudeAt(2000.0, kRate),
                std::sqrt(0.5), 1e-3);
    // Far below its cut-off the low-pass must leave the level alone, a gain of 1.
    EXPECT_NEAR(eng::BiquadCoefficients::make(eng::BiquadType::LowPass, 2000.0, 0.7071, kRate)
                    .magnitudeAt(20.0, kRate),
                1.0, 1e-3);
}

TEST(HighPass, ResonanceRaisesAPeakAtTheCutOff) {
    // For a second-order high-pass the gain exactly at the cut-off equals Q, so the expected
    // ratios are 0.707 and 5. The ringing tone peaks near 0.5 * 5 = 2.5, which float samples hold
    // without clipping.
    const double flat = rms(highPassed(1000.0, 1000.0, 0.7071), kSettle);
    const double ringing = rms(highPassed(1000.0, 1000.0, 5.0), kSettle);
    const double input = rms(sineTone(1000.0, 0.5), kSettle);
    EXPECT_NEAR(flat / input, 0.707, 0.03);
    EXPECT_NEAR(ringing / input, 5.0, 0.3);
}

TEST(HighPass, DisabledLeavesTheSignalUntouched) {
    // Never enabled, though its cut-off would remove the tone. The comparison is exact, so the
    // samples must pass through unprocessed and not merely at a gain of 1.
    eng::SmoothHighPass hp(kRate, 1);
    hp.setCutoff(3000.0);
    hp.settle();
    const std::vector<float> in = sineTone(100.0, 0.2);
    std::vector<float> out = in;
    hp.process(out.data(), static_cast<int>(out.size()));
    EXPECT_EQ(out, in);
}

TEST(HighPass, SwitchingOnFadesInsteadOfClicking) {
    // A loud 100 Hz tone; switching a 3 kHz high-pass on removes it, smoothly.
    eng::SmoothHighPass hp(kRate, 1);
    hp.setCutoff(3000.0);
    hp.settle();
    std::vector<float> s = sineTone(100.0, 0.4);
    const int half = static_cast<int>(s.size() / 2);
    // Both halves go through the same filter object in one buffer, so the switch happens in the
    // middle of a continuous tone.
    hp.process(s.data(), half);
    hp.setEnabled(true);
    hp.process(s.data() + half, static_cast<int>(s.size()) - half);
    // The tone's own steepest step is 2*pi*100/44100*0.5 = 0.0071.
    EXPECT_LT(maxStep(s, static_cast<std::size_t>(half) - 100, static_cast<std::size_t>(half) + 2000), 0.012);
    EXPECT_LT(rms(s, static_cast<std::size_t>(half) + 2205), 0.005);  // gone 50 ms later
}

TEST(HighPass, CutOffGlidesToANewSettingWithoutAJump) {
    eng::SmoothHighPass hp(kRate, 1);
    // A 20 Hz cut-off leaves the 200 Hz tone practically whole, so there is something to lose when
    // the cut-off moves up.
    hp.setCutoff(20.0);
    hp.setEnabled(true);
    hp.settle();
    std::vector<float> s = sineTone(200.0, 0.6);
    // 8820 samples are 0.2 s, or 40 whole periods of the tone.
    const std::size_t change = 8820;
    hp.process(s.data(), static_cast<int>(change));
    hp.setCutoff(5000.0);
    hp.setResonance(2.0);
    hp.process(s.data() + change, static_cast<int>(s.size() - change));
    // Right after the change the tone is still there (the cut-off is gliding) ...
    EXPECT_GT(rms(s, change, change + 44), 0.2);
    // ... it fades without a step (the tone's own steepest step is 0.014) ...
    EXPECT_LT(maxStep(s, change - 10, change + 4410), 0.03);
    // ... and 100 ms later the filter has arrived.
    EXPECT_NEAR(hp.currentCutoff(), 5000.0, 1.0);
    // At 200 Hz a 5000 Hz cut-off lets through about (200/5000)^2 = 0.0016 of the tone, far below
    // this limit.
    EXPECT_LT(rms(s, change + 4410), 0.01);
}

TEST(HighPass, FiltersEveryChannelOfInterleavedStereo) {
    eng::SmoothHighPass hp(kRate, 2);
    hp.setCutoff(3000.0);
    hp.setEnabled(true);
    hp.settle();
    // One tone to reject and one to keep, each on its own side, so a channel that is skipped or
    // mixed with the other shows up.
    const std::vector<float> low = sineTone(100.0, 0.5), high = sineTone(6000.0, 0.5);
    std::vector<float> stereo(low.size() * 2);
    for (std::size_t i = 0; i < low.size(); ++i) {
        stereo[2 * i] = low[i];
        stereo[2 * i + 1] = high[i];
    }
    // The count is in frames, not samples: the buffer holds twice as many floats.
    hp.process(stereo.data(), static_cast<int>(low.size()));
    std::vector<float> left(low.size()), right(low.size());
    for (std::size_t i = 0; i < low.size(); ++i) {
        left[i] = stereo[2 * i];
        right[i] = stereo[2 * i + 1];
    }
    EXPECT_LT(rms(left, kSettle), 0.005);
    // The ideal gain at twice the cut-off is 4 / sqrt(17) = 0.97, which makes an rms of about
    // 0.343.
    EXPECT_GT(rms(right, kSettle), 0.33);
}

// Puts the same sample on both channels. Input must stay within -1 to 1, which scales to 32767 at
// most; anything beyond would not fit the 16-bit type.
std::vector<std::int16_t> stereoInt16(const std::vector<float>& mono) {
    std::vector<std::int16_t> s(mono.size() * 2);
    for (std::size_t i = 0; i < mono.size(); ++i) {
        s[2 * i] = s[2 * i + 1] = static_cast<std::int16_t>(std::lround(mono[i] * 32767.0f));
    }
    return s;
}

// The range counts interleaved samples, so a position in frames has to be doubled by the caller.
double rmsInt16(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to = SIZE_MAX) {
    std::vector<float> f;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i) f.push_back(s[i] / 32768.0f);
    return rms(f);
}

TEST(OutputProcessor, AppliesTheHighPassToTheMixedInt16Output) {
    eng::OutputProcessor out(44100, 2);
    out.setHighPass(3000.0f, 0.7071f);
    out.setHighPassEnabled(true);
    out.settle();
    std::vector<std::int16_t> low = stereoInt16(sineTone(100.0, 0.5));
    std::vector<std::int16_t> high = stereoInt16(sineTone(5000.0, 0.5));
    out.process(low.data(), static_cast<int>(low.size() / 2));
    out.settle();
    out.process(high.data(), static_cast<int>(high.size() / 2));
    // Twice kSettle skips the same 0.1 s as in the mono tests.
    EXPECT_LT(rmsInt16(low, 2 * kSettle), 0.003);
    EXPECT_GT(rmsInt16(high, 2 * kSettle), 0.31);
}

TEST(OutputProcessor, MasterVolumeScalesAndGlides) {
    eng::OutputProcessor out(44100, 2);
    out.setMasterVolume(0.5f);
    out.settle();
    std::vector<std::int16_t> s = stereoInt16(sineTone(440.0, 0.4));
    const int frames = static_cast<int>(s.size() / 2);
    out.process(s.data(), frames / 2);
    out.setMasterVolume(0.0f);
    // Half the frames times two channels is again the number of frames, so the second half starts
    // at sample index frames.
    out.process(s.data() + frames, frames - frames / 2);
    EXPECT_NEAR(rmsInt16(s, 0, static_cast<std::size_t>(frames)), 0.5 * 0.3536, 0.005);
    // No jump at the change, silence soon after.
    const std::size_t at = static_cast<std::size_t>(frames);
    // Two samples back is the same channel one frame earlier. At half volume the tone itself moves
    // by up to about 513 per frame, so the limit leaves room for it.
    EXPECT_LT(std::abs(s[at] - s[at - 2]), 1000);
    EXPECT_LT(rmsInt16(s, at + 2 * 4410), 1e-4);
    EXPECT_FLOAT_EQ(out.masterVolume(), 0.0f);
}

TEST(OutputProcessor, SettingsAreClampedToSaneRanges) {
    eng::OutputProcessor out;
    out.setMasterVolume(3.0f);
    EXPECT_FLOAT_EQ(out.masterVolume(), 1.0f);
    out.setMasterVolume(-1.0f);
    EXPECT_FLOAT_EQ(out.masterVolume(), 0.0f);
    // Both values are out of range, one too low and one too high, so the lower limit of the
    // cut-off and the upper limit of the resonance are each reached.
    out.setHighPass(1.0f, 100.0f);
    EXPECT_FLOAT_EQ(out.highPassCutoff(), 10.0f);
    EXPECT_FLOAT_EQ(out.highPassResonance(), 20.0f);
    // NaN compares false with any limit, so an ordinary clamp would let it through into the
    // filter; the earlier setting has to survive.
    out.setHighPass(NAN, NAN);  // ignored
    EXPECT_FLOAT_EQ(out.highPassCutoff(), 10.0f);
}

}  // namespace
