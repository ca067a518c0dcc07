/*
 * Measures how loud a clip is, by its highest absolute sample and by its root mean square, and
 * turns float samples into 16-bit ones.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

namespace eng {

float AudioClip::peak() const {
    float p = 0.0f;
    for (float s : samples) p = std::max(p, std::fabs(s));
    return p;
}

float AudioClip::rms() const {
    if (samples.empty()) return 0.0f;
    double sum = 0.0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

std::vector<std::int16_t> AudioClip::floatToInt16(const std::vector<float>& samples) {
    std::vector<std::int16_t> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float s = std::clamp(samples[i], -1.0f, 1.0f);
        // With the clamp done, 1.5 gives 32767 and -1.5 gives -32767, so rounding cannot overflow.
        out[i] = static_cast<std::int16_t>(std::lround(s * 32767.0f));
    }
    return out;
}

}  // namespace eng
