// Music: short note patterns per voice (assets/music/<name>.json), rendered at
// load time into one seamlessly loopable clip. The format is described in
// docs/sound.md.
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

struct MusicNote {
    int step = 0;      // first step of the note within the voice's pattern
    int length = 1;    // in steps (ties included)
    double midi = 60;  // pitch, transposition included
};

struct MusicVoice {
    std::string name;
    Wave wave = Wave::Square;
    double duty = 0.5;
    double volume = 0.5;
    double attack = 0.005;      // seconds
    double decay = 0.1;         // seconds from full level to the sustain level
    double sustainLevel = 0.6;  // 0..1
    double release = 0.05;      // seconds after the note ends
    double gate = 1.0;          // fraction of the note's length that the key is held
    double slide = 0.0;         // octaves per second from each note's start (drums)
    double vibratoDepth = 0.0;  // semitones
    double vibratoRate = 0.0;   // Hz
    double lowPass = 0.0;       // Hz, 0 = off
    std::uint32_t seed = 0;
    int steps = 0;              // length of the voice's pattern, repeated to fill the loop
    std::vector<MusicNote> notes;
};

struct MusicDefinition {
    std::string name;
    double tempo = 120.0;  // beats per minute
    int stepsPerBeat = 4;
    double volume = 1.0;
    std::optional<double> normalize;  // scale the loop so that its peak is this
    std::vector<MusicVoice> voices;

    int loopSteps() const;
    double stepSeconds() const { return 60.0 / tempo / stepsPerBeat; }
    double length() const { return loopSteps() * stepSeconds(); }
};

inline constexpr double kMaxMusicSeconds = 60.0;
inline constexpr int kMaxMusicVoices = 12;

// Throws AudioDefinitionError naming `file` and the field on any problem.
MusicDefinition parseMusicDefinition(const nlohmann::json& json, const std::string& file,
                                     const std::string& name);
MusicDefinition loadMusicDefinition(const std::filesystem::path& path);

// The clip is exactly one loop long; note tails that ring past the end are
// wrapped to the start so that playing it looped has no seam.
AudioClip renderMusic(const MusicDefinition& definition, int sampleRate = kAudioSampleRate);

AudioClip loadMusic(const std::filesystem::path& path);

}  // namespace eng
