// Sound effects synthesised at load time from small JSON definitions
// (assets/sounds/<name>.json), in the manner of the classic retro sound
// generators. The format is described in docs/sound.md.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_error.h"
#include "engine/audio/oscillator.h"

namespace eng {

struct PitchJump {
    double at = 0.0;         // seconds after the layer starts
    double semitones = 0.0;  // added to the pitch from then on
};

struct SoundLayer {
    Wave wave = Wave::Square;
    double duty = 0.5;        // square only: high fraction of the period
    double dutySweep = 0.0;   // change of duty per second
    double freq = 440.0;      // start frequency, Hz
    double minFreq = 0.0;     // the layer falls silent when the pitch slides below this
    double slide = 0.0;       // octaves per second
    double deltaSlide = 0.0;  // change of slide per second (octaves per second squared)
    double vibratoDepth = 0.0;  // semitones
    double vibratoRate = 0.0;   // Hz
    std::vector<PitchJump> jumps;
    std::vector<double> arpeggio;  // semitone offsets cycled every arpeggioStep seconds
    double arpeggioStep = 0.0;
    double attack = 0.0;      // seconds, linear rise
    double sustain = 0.1;     // seconds at full level
    double punch = 0.0;       // extra level at the start of the sustain, fading to 0 across it
    double decay = 0.1;       // seconds, fall to silence
    double decayCurve = 1.0;  // 1 linear, >1 falls faster at first
    double lowPass = 0.0;     // Hz, 0 = off
    double lowPassSweep = 0.0;  // octaves per second
    double highPass = 0.0;    // Hz, 0 = off
    double resonance = 0.7071;  // Q of both filters
    double volume = 1.0;
    double delay = 0.0;       // seconds of silence before the layer starts
    std::uint32_t seed = 0;   // noise seed, 0 = derived from the layer's index

    double length() const { return delay + attack + sustain + decay; }
};

struct SoundDefinition {
    std::string name;
    double volume = 1.0;
    std::optional<double> normalize;  // scale the result so that its peak is this
    std::vector<SoundLayer> layers;

    double length() const;
};

inline constexpr double kMaxSoundSeconds = 10.0;
inline constexpr int kMaxSoundLayers = 16;

// Throws AudioDefinitionError naming `file` and the field on any problem.
SoundDefinition parseSoundDefinition(const nlohmann::json& json, const std::string& file,
                                     const std::string& name);
SoundDefinition loadSoundDefinition(const std::filesystem::path& path);

AudioClip synthesize(const SoundDefinition& definition, int sampleRate = kAudioSampleRate);
// Renders one layer, unscaled by the definition's volume, into `out` (added).
void renderLayer(const SoundLayer& layer, int layerIndex, int sampleRate, std::vector<float>& out);

// Parse and synthesise; the clip is named after the file's stem.
AudioClip loadSound(const std::filesystem::path& path);

}  // namespace eng
