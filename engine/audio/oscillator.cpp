/*
 * Converts note names to MIDI numbers and wave names to and from the enum, and sets an
 * oscillator's starting state.
 */
#include "engine/audio/oscillator.h"


namespace eng {

bool midiFromNoteName(const std::string& name, int& midi) {
    if (name.size() < 2 || name.size() > 3) return false;
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') return false;
    int n = kSemitone[letter - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') {
        ++n;
        ++i;
    } else if (name[i] == 'b') {
        --n;
        ++i;
    }
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return false;
    // A4 gives (4 + 1) * 12 + 9 = 69. An accidental may cross the octave: Cb4 is 59, the same as
    // B3.
    midi = (name[i] - '0' + 1) * 12 + n;
    return true;
}

const char* waveName(Wave w) {
    switch (w) {
        case Wave::Square: return "square";
        case Wave::Saw: return "saw";
        case Wave::Triangle: return "triangle";
        case Wave::Sine: return "sine";
        case Wave::Noise: return "noise";
    }
    return "?";
}

bool waveFromName(const std::string& name, Wave& out) {
    for (Wave w : {Wave::Square, Wave::Saw, Wave::Triangle, Wave::Sine, Wave::Noise}) {
        if (name == waveName(w)) {
            out = w;
            return true;
        }
    }
    return false;
}

// Xorshift never leaves zero, so seed 0 becomes 1. The first noise value is drawn here because
// next() draws one only after a full noise step.
Oscillator::Oscillator(Wave wave, std::uint32_t seed) : wave_(wave), rng_(seed ? seed : 1) {
    noiseValue_ = noise();
}

void Oscillator::reset(std::uint32_t seed) {
    phase_ = 0.0;
    noisePhase_ = 0.0;
    rng_ = seed ? seed : 1;
    noiseValue_ = noise();
}

}  // namespace eng
