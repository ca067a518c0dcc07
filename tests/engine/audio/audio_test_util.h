// Small helpers shared by the audio tests.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace audio_test {

// The sample count is cut to a whole number: 0.5 s at 44100 gives 22050. The tone starts at phase
// zero, and the default amplitude of 0.5 gives an rms of about 0.3536, which many limits in the
// tests build on.
inline std::vector<float> sineTone(double hz, double seconds, float amplitude = 0.5f, int rate = 44100) {
    std::vector<float> s(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate));
    }
    return s;
}

// Covers [from, to) with the end clamped to the size; an empty range gives 0 instead of dividing
// by zero.
inline double rms(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    to = std::min(to, s.size());
    if (to <= from) return 0.0;
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

// Frequency estimated from upward zero crossings in [from, to).
inline double zeroCrossingHz(const std::vector<float>& s, std::size_t from, std::size_t to, int rate = 44100) {
    int crossings = 0;
    std::size_t first = 0, last = 0;
    for (std::size_t i = from + 1; i < to && i < s.size(); ++i) {
        if (s[i - 1] < 0.0f && s[i] >= 0.0f) {
            if (crossings == 0) first = i;
            last = i;
            ++crossings;
        }
    }
    // One crossing spans no period, so there is nothing to measure.
    if (crossings < 2) return 0.0;
    // N crossings enclose N - 1 periods: 5 crossings with 400 samples from first to last give 4 *
    // 44100 / 400 = 441 Hz.
    return (crossings - 1) * static_cast<double>(rate) / static_cast<double>(last - first);
}

// A fresh folder with sounds/ and music/ that removes itself.
class TempAssets {
public:
    TempAssets() {
        std::random_device rd;
        root_ = std::filesystem::temp_directory_path() /
                ("nuko_audio_test_" + std::to_string(rd()) + "_" + std::to_string(rd()));
        std::filesystem::create_directories(root_ / "sounds");
        std::filesystem::create_directories(root_ / "music");
    }
    ~TempAssets() {
        std::error_code ec;
        // The error_code form reports failure without throwing, which a destructor must not do.
        std::filesystem::remove_all(root_, ec);
    }
    // A copy would delete the same folder a second time, under the other object's feet.
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path write(const std::string& relative, const std::string& text) const {
        const auto p = root_ / relative;
        // The temporary stream closes at the end of the statement, so the file is complete when
        // the path is returned.
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }

private:
    std::filesystem::path root_;
};

}  // namespace audio_test
