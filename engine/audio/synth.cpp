/*
 * Builds short sound effects from JSON definitions. A sound is a list of layers, or a single layer
 * written straight into the top-level object, and parsing checks ranges and sorts the pitch jumps
 * so that rendering can run straight through. Each layer is rendered on its own, from oscillator
 * through the optional filters to the envelope, and added into one shared buffer at its delay. The
 * sound's volume or normalization is applied once to the finished sum, which is then clamped.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/biquad.h"
#include "engine/audio/definition_reader.h"

namespace eng {

namespace {

constexpr double kMaxFreq = 20000.0;

double readFreq(DefinitionReader& r, double fallback) {
    const bool hasFreq = r.has("freq");
    const bool hasNote = r.has("note");
    if (hasFreq && hasNote) r.fail("note", "give either \"freq\" or \"note\", not both");
    if (hasNote) {
        const std::string note = r.string("note", "");
        int midi = 0;
        if (!midiFromNoteName(note, midi)) {
            r.fail("note", "\"" + note + "\" is not a note name (like C4, F#5 or Bb3)");
        }
        return midiToHz(midi);
    }
    return r.number("freq", fallback, 1.0, kMaxFreq);
}

// With allowTopLevel, `json` is the whole sound object, so "volume" there belongs to the sound and
// the layer must stay at 1.0; using it in both places would square it.
SoundLayer parseLayer(const nlohmann::json& json, const std::string& file, const std::string& path,
                      bool allowTopLevel) {
    DefinitionReader r(json, file, path);
    if (allowTopLevel) {
        // A one-layer sound may put the layer's fields next to the sound's own.
        r.raw("volume");
        r.raw("normalize");
    }
    SoundLayer l;
    const std::string wave = r.choice("wave", "square", {"square", "saw", "triangle", "sine", "noise"});
    waveFromName(wave, l.wave);
    l.duty = r.number("duty", l.duty, 0.01, 0.99);
    l.dutySweep = r.number("dutySweep", 0.0, -100.0, 100.0);
    l.freq = readFreq(r, l.freq);
    l.minFreq = r.number("minFreq", 0.0, 0.0, kMaxFreq);
    l.slide = r.number("slide", 0.0, -100.0, 100.0);
    l.deltaSlide = r.number("deltaSlide", 0.0, -1000.0, 1000.0);
    l.vibratoDepth = r.number("vibratoDepth", 0.0, 0.0, 24.0);
    l.vibratoRate = r.number("vibratoRate", 0.0, 0.0, 200.0);
    l.attack = r.number("attack", l.attack, 0.0, kMaxSoundSeconds);
    l.sustain = r.number("sustain", l.sustain, 0.0, kMaxSoundSeconds);
    l.punch = r.number("punch", 0.0, 0.0, 4.0);
    l.decay = r.number("decay", l.decay, 0.0, kMaxSoundSeconds);
    l.decayCurve = r.number("decayCurve", 1.0, 0.1, 10.0);
    l.lowPass = r.number("lowPass", 0.0, 0.0, kMaxFreq);
    l.lowPassSweep = r.number("lowPassSweep", 0.0, -50.0, 50.0);
    l.highPass = r.number("highPass", 0.0, 0.0, kMaxFreq);
    l.resonance = r.number("resonance", l.resonance, 0.1, 20.0);
    l.volume = r.number("volume", 1.0, 0.0, 4.0);
    if (allowTopLevel) l.volume = 1.0;  // the top-level volume is the sound's, applied once
    l.delay = r.number("delay", 0.0, 0.0, kMaxSoundSeconds);
    l.seed = static_cast<std::uint32_t>(r.integer("seed", 0, 0, 2147483647));

    if (const nlohmann::json* jumps = r.raw("jumps")) {
        if (!jumps->is_array()) r.fail("jumps", "expected an array of {\"at\", \"semitones\"}");
        for (std::size_t i = 0; i < jumps->size(); ++i) {
            DefinitionReader jr((*jumps)[i], file, r.fieldPath("jumps[" + std::to_string(i) + "]"));
            PitchJump j;
            // The fallback of -1 lies outside the accepted range, so it can only mean that the
            // field is absent.
            j.at = jr.number("at", -1.0, 0.0, kMaxSoundSeconds);
            if (j.at < 0.0) jr.fail("at", "missing (seconds after the layer starts)");
            if (!jr.has("semitones")) jr.fail("semitones", "missing");
            j.semitones = jr.number("semitones", 0.0, -96.0, 96.0);
            jr.finish();
            l.jumps.push_back(j);
        }
        // renderLayer walks the jumps with one index that only moves forward, so a jump listed out
        // of order would be applied late.
        std::stable_sort(l.jumps.begin(), l.jumps.end(),
                         [](const PitchJump& a, const PitchJump& b) { return a.at < b.at; });
    }
    if (const nlohmann::json* arp = r.raw("arpeggio")) {
        DefinitionReader ar(*arp, file, r.fieldPath("arpeggio"));
        l.arpeggioStep = ar.number("step", 0.0, 0.001, kMaxSoundSeconds);
        // A step of zero must not remain here, because renderLayer divides by it.
        if (l.arpeggioStep <= 0.0) ar.fail("step", "missing (seconds per note)");
        const nlohmann::json* st = ar.raw("semitones");
        if (!st || !st->is_array() || st->empty()) {
            ar.fail("semitones", "expected a non-empty array of semitone offsets");
        }
        for (std::size_t i = 0; i < st->size(); ++i) {
            const nlohmann::json& v = (*st)[i];
            if (!v.is_number() || std::fabs(v.get<double>()) > 96.0) {
                ar.fail("semitones[" + std::to_string(i) + "]", "expected a number in [-96, 96]");
            }
            l.arpeggio.push_back(v.get<double>());
        }
        ar.finish();
    }
    // length() includes the delay, so it is taken off first; otherwise a layer of pure delay would
    // pass as having sound.
    if (l.length() - l.delay <= 0.0) {
        r.fail("", "the layer has no length (attack + sustain + decay is 0)");
    }
    r.finish();
    return l;
}

}  // namespace

// Layers overlap and do not follow one another, so the sound ends with the layer that ends last,
// delays included.
double SoundDefinition::length() const {
    double len = 0.0;
    for (const SoundLayer& l : layers) len = std::max(len, l.length());
    return len;
}

SoundDefinition parseSoundDefinition(const nlohmann::json& json, const std::string& file,
                                     const std::string& name) {
    DefinitionReader r(json, file, "");
    SoundDefinition def;
    def.name = name;
    def.volume = r.number("volume", 1.0, 0.0, 4.0);
    if (r.has("normalize")) def.normalize = r.number("normalize", 1.0, 0.01, 1.0);
    if (r.has("layers")) {
        const nlohmann::json& layers = r.list("layers", kMaxSoundLayers);
        for (std::size_t i = 0; i < layers.size(); ++i) {
            def.layers.push_back(
                parseLayer(layers[i], file, "layers[" + std::to_string(i) + "]", false));
        }
        r.finish();
    } else {
        // There is no finish() on this reader, since it has not read the layer's fields;
        // parseLayer calls finish() on its own reader over the same object.
        def.layers.push_back(parseLayer(json, file, "", true));
    }
    if (def.length() > kMaxSoundSeconds) {
        throw AudioDefinitionError(file, "", "the sound is longer than " +
                                                 std::to_string(static_cast<int>(kMaxSoundSeconds)) +
                                                 " s");
    }
    return def;
}

SoundDefinition loadSoundDefinition(const std::filesystem::path& path) {
    const nlohmann::json json = DefinitionReader::parseFile(path);
    return parseSoundDefinition(json, path.generic_string(), path.stem().string());
}

// Adds to what `out` already holds and grows it when the layer reaches further, so layers can be
// rendered in any order.
void renderLayer(const SoundLayer& l, int layerIndex, int sampleRate, std::vector<float>& out) {
    const double sr = sampleRate;
    const auto start = static_cast<std::size_t>(std::llround(l.delay * sr));
    const auto count = static_cast<std::size_t>(std::llround((l.length() - l.delay) * sr));
    if (out.size() < start + count) out.resize(start + count, 0.0f);

    // The layer index gives layers without a seed different noise, yet the same noise on every
    // render.
    Oscillator osc(l.wave, l.seed ? l.seed : 0x9E3779B9u * static_cast<std::uint32_t>(layerIndex + 1));
    Biquad lowPass, highPass;
    const bool useLowPass = l.lowPass > 0.0;
    const bool useHighPass = l.highPass > 0.0;
    if (useHighPass) {
        highPass.setCoefficients(BiquadCoefficients::make(BiquadType::HighPass, l.highPass, l.resonance, sr));
    }
    const double sustainEnd = l.attack + l.sustain;
    const double vibratoOct = l.vibratoDepth / 12.0;
    constexpr int kFadeSamples = 64;  // short ramp whenever a layer ends abruptly
    int fadeLeft = -1;
    std::size_t jump = 0;
    double jumpOct = 0.0;

    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / sr;
        while (jump < l.jumps.size() && l.jumps[jump].at <= t) jumpOct += l.jumps[jump++].semitones / 12.0;
        // deltaSlide is an acceleration, hence the half t squared. With slide 2 and deltaSlide -4
        // the pitch at 0.5 s is 1 - 0.5 = 0.5 octaves up. Jumps stay in force once reached and add
        // together.
        double oct = l.slide * t + 0.5 * l.deltaSlide * t * t + jumpOct;
        if (!l.arpeggio.empty()) {
            // With a step of 0.05 s and offsets 0, 4, 7, time 0.12 falls in step 2 and plays 7;
            // from 0.15 s the list starts over.
            const auto step = static_cast<std::size_t>(t / l.arpeggioStep);
            oct += l.arpeggio[step % l.arpeggio.size()] / 12.0;
        }
        if (vibratoOct > 0.0) oct += vibratoOct * std::sin(2.0 * std::numbers::pi * l.vibratoRate * t);
        double freq = l.freq * std::exp2(oct);
        // -1 means no fade is running. The test comes before the clamp so that it sees the true
        // pitch, and once started the fade goes on even if the pitch rises again.
        if (fadeLeft < 0 && freq < l.minFreq) fadeLeft = kFadeSamples;
        freq = std::clamp(freq, 1.0, kMaxFreq);

        // Coefficients are costly to compute, so the sweep moves every 32 samples; sample 0 is
        // included, which sets the filter before its first use. A 1000 Hz cutoff with a sweep of
        // -2 is at 500 Hz after 0.5 s.
        if (useLowPass && (i % 32) == 0) {
            const double cut = l.lowPass * std::exp2(l.lowPassSweep * t);
            lowPass.setCoefficients(BiquadCoefficients::make(BiquadType::LowPass, cut, l.resonance, sr));
        }

        double env;
        if (t < l.attack) {
            env = t / l.attack;
        } else if (t < sustainEnd) {
            // Punch is extra level that drains away over the sustain: 0.5 starts at 1.5, passes
            // 1.25 halfway and reaches 1.0 where the decay begins.
            env = 1.0 + (l.sustain > 0.0 ? l.punch * (1.0 - (t - l.attack) / l.sustain) : 0.0);
        } else {
            const double x = l.decay > 0.0 ? 1.0 - (t - sustainEnd) / l.decay : 0.0;
            // A curve above 1 drops faster at first: halfway through the decay, curve 2 gives 0.25
            // where a straight line gives 0.5. The max() keeps pow() from a negative base, which
            // could yield NaN.
            env = l.decayCurve == 1.0 ? std::max(0.0, x) : std::pow(std::max(0.0, x), l.decayCurve);
        }
        const std::size_t left = count - i;
        // The last 64 samples are ramped whatever the envelope does, so a layer with no decay
        // still ends without a click.
        if (left <= static_cast<std::size_t>(kFadeSamples)) {
            env *= static_cast<double>(left) / kFadeSamples;
        }
        if (fadeLeft >= 0) {
            env *= static_cast<double>(fadeLeft) / kFadeSamples;
            // The ramp has reached zero, so the rest of the layer stays silent and need not be
            // computed.
            if (fadeLeft == 0) break;
            --fadeLeft;
        }

        // The sweep may run past the valid range; Oscillator::next clamps the duty to 0.01..0.99.
        const double duty = l.duty + l.dutySweep * t;
        float s = osc.next(freq, duty, sr);
        if (useLowPass) s = lowPass.process(s);
        if (useHighPass) s = highPass.process(s);
        out[start + i] += static_cast<float>(s * env * l.volume);
    }
}

AudioClip synthesize(const SoundDefinition& def, int sampleRate) {
    AudioClip clip;
    clip.name = def.name;
    clip.sampleRate = sampleRate;
    clip.samples.assign(static_cast<std::size_t>(std::llround(def.length() * sampleRate)), 0.0f);
    for (std::size_t i = 0; i < def.layers.size(); ++i) {
        renderLayer(def.layers[i], static_cast<int>(i), sampleRate, clip.samples);
    }
    // Rounding of the layers' own lengths may add a sample; the sound's length rules.
    clip.samples.resize(static_cast<std::size_t>(std::llround(def.length() * sampleRate)));
    // Normalizing replaces the volume here and does not multiply it, so def.volume has no effect
    // when normalize is set. A silent sound keeps a gain of 1, which avoids a division by zero.
    double gain = def.volume;
    if (def.normalize) {
        const float peak = clip.peak();
        gain = peak > 0.0f ? *def.normalize / peak : 1.0;
    }
    for (float& s : clip.samples) s = std::clamp(static_cast<float>(s * gain), -1.0f, 1.0f);
    return clip;
}

AudioClip loadSound(const std::filesystem::path& path) {
    return synthesize(loadSoundDefinition(path));
}

}  // namespace eng
