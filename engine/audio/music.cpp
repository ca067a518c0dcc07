/*
 * Turns a JSON song into one clip of exactly one loop. Parsing collects the named patterns first,
 * then expands a voice's text into one token per step and folds holds into note lengths. Once the
 * voices are known, their step counts are checked against the longest one and the loop's duration
 * against the limit. Rendering adds the notes of all voices into one shared buffer, carrying tails
 * past its end back to the start, and scales and clamps the sum last. It relies on what parsing
 * has checked, such as a voice having at least one step.
 */
#include "engine/audio/music.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <sstream>

#include "engine/audio/biquad.h"
#include "engine/audio/definition_reader.h"

namespace eng {

namespace {

using PatternMap = std::map<std::string, std::string>;

// A notes field is a string or an array of strings, read as one sequence.
std::string joinNotes(const nlohmann::json& v, DefinitionReader& r, const std::string& key) {
    if (v.is_string()) return v.get<std::string>();
    if (!v.is_array()) r.fail(key, "expected a string of notes or an array of such strings");
    std::string all;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_string()) r.fail(key + "[" + std::to_string(i) + "]", "expected a string of notes");
        all += v[i].get<std::string>();
        // The space keeps the last note of one string apart from the first of the next: ["C4",
        // "E4"] becomes "C4 E4 ", not "C4E4".
        all += ' ';
    }
    return all;
}

// Appends one token per step to `out`, following @patterns depth first, so "C4*2 @a" with a = "E4
// -" yields C4 C4 E4 -. Bar lines take no step. Tokens are not checked as notes here; parseVoice
// does that on the flat list, which lets a '-' at the start of a pattern hold a note from before
// it.
void expand(const std::string& text, const PatternMap& patterns, DefinitionReader& r,
            const std::string& key, int depth, std::vector<std::string>& out) {
    // A pattern that refers to itself, directly or through others, would recurse without end; the
    // depth limit turns that into an error.
    if (depth > 8) r.fail(key, "patterns nest too deeply (does one refer to itself?)");
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        if (token == "|") continue;
        int repeat = 1;
        if (auto star = token.find('*'); star != std::string::npos) {
            const std::string count = token.substr(star + 1);
            token = token.substr(0, star);
            // These tests run in this order so that stoi sees only one to three digits and can
            // neither throw nor overflow. The largest repeat is therefore 999, and "0" is refused.
            if (count.empty() || count.size() > 3 ||
                !std::all_of(count.begin(), count.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
                std::stoi(count) < 1) {
                r.fail(key, "\"" + token + "*" + count + "\": the repeat count must be a whole number from 1");
            }
            repeat = std::stoi(count);
        }
        for (int k = 0; k < repeat; ++k) {
            if (!token.empty() && token[0] == '@') {
                auto it = patterns.find(token.substr(1));
                if (it == patterns.end()) r.fail(key, "unknown pattern \"" + token + "\"");
                expand(it->second, patterns, r, key, depth + 1, out);
            } else {
                out.push_back(token);
            }
        }
        // Checked after each token at every depth, so nested repeats are stopped while they grow
        // and not after they have filled memory.
        if (out.size() > 100000) r.fail(key, "too many steps");
    }
}

MusicVoice parseVoice(const nlohmann::json& json, const std::string& file, const std::string& path,
                      const PatternMap& patterns) {
    DefinitionReader r(json, file, path);
    MusicVoice v;
    v.name = r.string("name", "");
    const std::string wave = r.choice("wave", "square", {"square", "saw", "triangle", "sine", "noise"});
    waveFromName(wave, v.wave);
    v.duty = r.number("duty", v.duty, 0.01, 0.99);
    v.volume = r.number("volume", v.volume, 0.0, 4.0);
    v.attack = r.number("attack", v.attack, 0.0, 10.0);
    v.decay = r.number("decay", v.decay, 0.0, 10.0);
    v.sustainLevel = r.number("sustainLevel", v.sustainLevel, 0.0, 1.0);
    v.release = r.number("release", v.release, 0.0, 10.0);
    v.gate = r.number("gate", v.gate, 0.01, 1.0);
    v.slide = r.number("slide", 0.0, -100.0, 100.0);
    v.vibratoDepth = r.number("vibratoDepth", 0.0, 0.0, 24.0);
    v.vibratoRate = r.number("vibratoRate", 0.0, 0.0, 200.0);
    v.lowPass = r.number("lowPass", 0.0, 0.0, 20000.0);
    v.seed = static_cast<std::uint32_t>(r.integer("seed", 0, 0, 2147483647));
    const int transpose = r.integer("transpose", 0, -48, 48);

    const nlohmann::json* notes = r.raw("notes");
    if (!notes) r.fail("notes", "missing (a string like \"C4 E4 G4 -\")");
    std::vector<std::string> tokens;
    expand(joinNotes(*notes, r, "notes"), patterns, r, "notes", 0, tokens);
    // An empty voice must not get through: its step count is a divisor in parseMusicDefinition and
    // renderMusic.
    if (tokens.empty()) r.fail("notes", "no steps");

    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::string& t = tokens[i];
        const int step = static_cast<int>(i);
        if (t == "-") {
            // The hold must directly follow the last note or its earlier holds. In "C4 - . -" the
            // note has step 0 and length 2, so it ends at step 2 and the '-' at step 3 is an
            // error. A '-' on the first step also fails, although the loop wraps.
            if (v.notes.empty() || v.notes.back().step + v.notes.back().length != step) {
                r.fail("notes", "step " + std::to_string(step + 1) + ": '-' holds a note, but none sounds here");
            }
            ++v.notes.back().length;
        } else if (t == "." || t == "_") {
            // A rest stores nothing; it shows only as a gap between the step numbers of the notes
            // around it.
            continue;
        } else {
            int midi = 0;
            if (!midiFromNoteName(t, midi)) {
                r.fail("notes", "step " + std::to_string(step + 1) + ": \"" + t +
                                    "\" is not a note (like C4, F#5, Bb3), '-' (hold), '.' (rest) "
                                    "or @pattern");
            }
            v.notes.push_back({step, 1, static_cast<double>(midi + transpose)});
        }
    }
    // Counts rests and holds too, so a trailing rest lengthens the pattern: "C4 - . ." has one
    // note but four steps.
    v.steps = static_cast<int>(tokens.size());
    r.finish();
    return v;
}

}  // namespace

// The longest voice sets the loop. Without voices this is 0, which makes length() 0 and the
// rendered clip empty.
int MusicDefinition::loopSteps() const {
    int steps = 0;
    for (const MusicVoice& v : voices) steps = std::max(steps, v.steps);
    return steps;
}

MusicDefinition parseMusicDefinition(const nlohmann::json& json, const std::string& file,
                                     const std::string& name) {
    DefinitionReader r(json, file, "");
    MusicDefinition def;
    def.name = name;
    // The tempo is required, so the 120 passed as a fallback below is not used.
    if (!r.has("tempo")) r.fail("tempo", "missing (beats per minute)");
    def.tempo = r.number("tempo", 120.0, 20.0, 400.0);
    def.stepsPerBeat = r.integer("stepsPerBeat", 4, 1, 16);
    def.volume = r.number("volume", 1.0, 0.0, 4.0);
    if (r.has("normalize")) def.normalize = r.number("normalize", 1.0, 0.01, 1.0);

    PatternMap patterns;
    if (const nlohmann::json* p = r.raw("patterns")) {
        if (!p->is_object()) r.fail("patterns", "expected an object of named note strings");
        DefinitionReader pr(*p, file, "patterns");
        for (auto it = p->begin(); it != p->end(); ++it) {
            // expand() splits tokens at spaces, cuts them at '*', skips '|' and takes '@' as the
            // mark of a reference, so a name with one of these could not be looked up reliably.
            if (it.key().empty() || it.key().find_first_of(" *@|") != std::string::npos) {
                pr.fail(it.key(), "a pattern name must be a word without spaces, '*', '@' or '|'");
            }
            // Stored unexpanded, so patterns may refer to each other in any order. A bad note
            // inside one is reported only when a voice uses it.
            patterns[it.key()] = joinNotes(it.value(), pr, it.key());
        }
    }

    const nlohmann::json& voices = r.list("voices", kMaxMusicVoices);
    for (std::size_t i = 0; i < voices.size(); ++i) {
        def.voices.push_back(
            parseVoice(voices[i], file, "voices[" + std::to_string(i) + "]", patterns));
    }
    r.finish();

    const int loop = def.loopSteps();
    for (std::size_t i = 0; i < def.voices.size(); ++i) {
        // A shorter voice is repeated whole until the loop is full: with a 16-step loop, 8 steps
        // fit twice, but 6 steps would leave 4 over.
        if (loop % def.voices[i].steps != 0) {
            throw AudioDefinitionError(
                file, "voices[" + std::to_string(i) + "].notes",
                std::to_string(def.voices[i].steps) + " steps do not divide the loop's " +
                    std::to_string(loop) + " steps (the longest voice), so it cannot repeat evenly");
        }
    }
    // At tempo 120 with 4 steps per beat a step lasts 0.125 s, so 60 s allows 480 steps.
    if (def.length() > kMaxMusicSeconds) {
        throw AudioDefinitionError(file, "", "the loop is longer than " +
                                                 std::to_string(static_cast<int>(kMaxMusicSeconds)) + " s");
    }
    return def;
}

MusicDefinition loadMusicDefinition(const std::filesystem::path& path) {
    const nlohmann::json json = DefinitionReader::parseFile(path);
    return parseMusicDefinition(json, path.generic_string(), path.stem().string());
}

namespace {

void renderNote(const MusicVoice& v, const MusicNote& n, double startSeconds, double stepSeconds,
                std::uint32_t seed, double gain, int sampleRate, std::vector<float>& out) {
    const double sr = sampleRate;
    const double held = n.length * stepSeconds * v.gate;
    const auto count = static_cast<std::size_t>(std::llround((held + v.release) * sr));
    const auto start = static_cast<std::size_t>(std::llround(startSeconds * sr));
    const std::size_t total = out.size();
    Oscillator osc(v.wave, seed);
    Biquad lowPass;
    if (v.lowPass > 0.0) {
        lowPass.setCoefficients(BiquadCoefficients::make(BiquadType::LowPass, v.lowPass, 0.7071, sr));
    }
    const double baseFreq = midiToHz(n.midi);
    const double vibratoOct = v.vibratoDepth / 12.0;
    // Slides and vibrato move the pitch every 16 samples (a third of a millisecond).
    const bool bends = v.slide != 0.0 || (vibratoOct > 0.0 && v.vibratoRate > 0.0);
    double freq = baseFreq;
    std::size_t at = start % total;
    double releaseFrom = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / sr;
        double level;
        if (t < held) {
            if (t < v.attack) {
                level = t / v.attack;
            } else if (t < v.attack + v.decay) {
                level = 1.0 - (1.0 - v.sustainLevel) * (t - v.attack) / v.decay;
            } else {
                level = v.sustainLevel;
            }
            // Remembers the level at which the key is let go. A note of 0.05 s with an attack of
            // 0.1 s gets only to about 0.5, and the release falls from there without a jump.
            releaseFrom = level;
        } else {
            level = v.release > 0.0 ? releaseFrom * (1.0 - (t - held) / v.release) : 0.0;
        }
        // Zero level alone is no reason to stop, since an attack starts at zero. The note is over
        // only in its release, or once it has decayed to a sustain level of 0.
        if (level <= 0.0 && (t >= held || (v.sustainLevel <= 0.0 && t >= v.attack + v.decay))) break;
        if (bends && (i % 16) == 0) {
            // Bends add up in octaves, so a slide of -2 halves the frequency in 0.5 s whatever the
            // note.
            double oct = v.slide * t;
            if (vibratoOct > 0.0) {
                // Vibrato sets in gently so short notes stay clean.
                const double depth = vibratoOct * std::min(1.0, t / 0.15);
                oct += depth * std::sin(2.0 * std::numbers::pi * v.vibratoRate * t);
            }
            freq = std::clamp(baseFreq * std::exp2(oct), 1.0, 20000.0);
        }
        float s = osc.next(freq, v.duty, sr);
        if (v.lowPass > 0.0) s = lowPass.process(s);
        out[at] += static_cast<float>(s * level * gain);
        // Wrapping sample by sample also handles a tail longer than the loop, which goes round
        // again and adds to itself.
        if (++at == total) at = 0;
    }
}

}  // namespace

AudioClip renderMusic(const MusicDefinition& def, int sampleRate) {
    AudioClip clip;
    clip.name = def.name;
    clip.sampleRate = sampleRate;
    const int loop = def.loopSteps();
    const double stepSeconds = def.stepSeconds();
    clip.samples.assign(static_cast<std::size_t>(std::llround(def.length() * sampleRate)), 0.0f);
    // Also keeps renderNote from taking a remainder by zero.
    if (clip.samples.empty()) return clip;
    for (std::size_t vi = 0; vi < def.voices.size(); ++vi) {
        const MusicVoice& v = def.voices[vi];
        const double gain = v.volume * def.volume;
        // Without a seed of its own a voice gets one from its index, so two noise voices differ
        // while the same song still renders the same way each time.
        std::uint32_t seed = v.seed ? v.seed : 0x2545F491u * static_cast<std::uint32_t>(vi + 1);
        for (int rep = 0; rep < loop / v.steps; ++rep) {
            for (const MusicNote& n : v.notes) {
                const int step = rep * v.steps + n.step;
                renderNote(v, n, step * stepSeconds, stepSeconds, seed, gain, sampleRate, clip.samples);
                // A new seed for each note, carried on across repeats, keeps noise hits from being
                // identical copies. It has no effect on the other waves.
                seed = seed * 1664525u + 1013904223u;
                if (seed == 0) seed = 1;
            }
        }
    }
    // The peak is measured after the volumes are applied, so with normalize set def.volume no
    // longer changes the loudness. A peak of 2.0 with normalize 0.8 gives a gain of 0.4. Without
    // it, sums beyond 1 are clipped.
    double gain = 1.0;
    if (def.normalize) {
        const float peak = clip.peak();
        if (peak > 0.0f) gain = *def.normalize / peak;
    }
    for (float& s : clip.samples) s = std::clamp(static_cast<float>(s * gain), -1.0f, 1.0f);
    return clip;
}

AudioClip loadMusic(const std::filesystem::path& path) {
    return renderMusic(loadMusicDefinition(path));
}

}  // namespace eng
