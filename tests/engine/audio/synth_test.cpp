/*
 * Turns small JSON sound definitions into sample buffers and measures them, so the checks rest on
 * what would be heard and not on the synthesiser's inner steps. Tables drive three groups of
 * tests: length and peak, pitch within a time window, and the errors that faulty definitions
 * raise. The first two go through one helper that parses and renders in memory, while the error
 * group writes a file and loads it to check the reported path. Single tests cover the frequency
 * floor, filters, seeds, integer conversion and a missing file. No test shares state with another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/synth.h"
#include "tests/engine/audio/audio_test_util.h"

namespace {

using audio_test::rms;
using audio_test::zeroCrossingHz;

// Parses and synthesises in one go without touching the disk; the two names passed along only
// label the definition. A faulty definition throws out of here and fails the calling test.
eng::AudioClip render(const std::string& json) {
    return eng::synthesize(eng::parseSoundDefinition(nlohmann::json::parse(json), "test.json", "test"));
}

struct ShapeCase {
    const char* what;
    const char* json;
    double seconds;
    // The largest absolute sample expected over the whole clip, with volume, punch and normalising
    // already applied.
    double peak;
    // Wider for noise, whose random values need not land on the full level, and tight at 1e-4 for
    // the normalised case, where the peak is the very thing being set.
    double peakTolerance;
};

class SoundShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(SoundShape, HasTheLengthAndPeakItsDefinitionAsksFor) {
    const ShapeCase& c = GetParam();
    const eng::AudioClip clip = render(c.json);
    EXPECT_EQ(clip.sampleRate, 44100);
    // Rounded and not truncated, because a product such as 0.31 * 44100 = 13671 may come out a
    // hair below the whole number in floating point.
    EXPECT_EQ(clip.samples.size(), static_cast<std::size_t>(std::llround(c.seconds * 44100)));
    EXPECT_NEAR(clip.seconds(), c.seconds, 1e-4);
    EXPECT_NEAR(clip.peak(), c.peak, c.peakTolerance);
    // Every sound fades out to silence by its end.
    EXPECT_LT(rms(clip.samples, clip.samples.size() - 20), 0.01);
}

// Length is delay + attack + sustain + decay of the layer that ends last: the delayed layer gives
// 0.3 + 0.02 + 0.1 + 0.1 = 0.52 s, past the 0.15 s of its neighbour. Punch raises the peak above
// the volume, 0.5 * (1 + 0.6) = 0.8. A volume on the sound multiplies that of its layers, 0.5 *
// 0.8 = 0.4.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundShape,
    ::testing::Values(
        ShapeCase{"sine", R"({"wave":"sine","freq":440,"attack":0.01,"sustain":0.2,"decay":0.1,"volume":0.5})",
                  0.31, 0.5, 0.005},
        ShapeCase{"punch", R"({"wave":"sine","freq":440,"sustain":0.1,"punch":0.6,"decay":0.05,"volume":0.5})",
                  0.15, 0.8, 0.01},
        ShapeCase{"triangle", R"({"wave":"triangle","freq":300,"sustain":0.2,"decay":0.2,"volume":0.25})",
                  0.4, 0.25, 0.005},
        ShapeCase{"delayed layer sets the length",
                  R"({"layers":[{"wave":"sine","freq":500,"sustain":0.1,"decay":0.05,"volume":0.3},
                                {"wave":"sine","freq":700,"delay":0.3,"attack":0.02,"sustain":0.1,"decay":0.1,"volume":0.6}]})",
                  0.52, 0.6, 0.005},
        ShapeCase{"normalised layers",
                  R"({"normalize":0.8,"layers":[{"wave":"square","freq":220,"sustain":0.2,"decay":0.1},
                                                 {"wave":"saw","freq":331,"sustain":0.25,"decay":0.1}]})",
                  0.35, 0.8, 1e-4},
        ShapeCase{"sound volume scales layers",
                  R"({"volume":0.5,"layers":[{"wave":"sine","freq":440,"sustain":0.1,"decay":0.1,"volume":0.8}]})",
                  0.2, 0.4, 0.005},
        ShapeCase{"noise", R"({"wave":"noise","freq":2000,"sustain":0.2,"decay":0.05,"volume":0.4})", 0.25, 0.4,
                  0.02}),
    [](const auto& info) {
        std::string n = info.param.what;
        // Test names may hold only letters, digits and underscores, so "sound volume scales
        // layers" becomes "sound_volume_scales_layers". The cast matters because isalnum is
        // undefined for negative char values.
        for (char& ch : n) if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

struct PitchCase {
    const char* what;
    const char* json;
    // The window to measure, chosen so that the pitch is steady or, for the slides, centred on the
    // moment of interest.
    double from, to;  // seconds
    double hz;
};

class SoundPitch : public ::testing::TestWithParam<PitchCase> {};

TEST_P(SoundPitch, SoundsAtThePitchItAsksFor) {
    const PitchCase& c = GetParam();
    const eng::AudioClip clip = render(c.json);
    // Seconds become sample indexes, so 0.05 s starts at sample 2205. Leaving out the start and
    // the end keeps the fades out of the count.
    const double hz = zeroCrossingHz(clip.samples, static_cast<std::size_t>(c.from * 44100),
                                     static_cast<std::size_t>(c.to * 44100));
    // One percent is 4.4 Hz at 440 Hz. Neighbouring semitones lie about 6% apart, so a wrong note
    // can't pass.
    EXPECT_NEAR(hz, c.hz, c.hz * 0.01);
}

// Twelve semitones double the frequency. A slide of 1 is an octave per second, so 500 Hz reaches
// 1000 Hz at 1 s; a delta slide of 2 builds up from zero and covers 0.5 * 2 * 1 * 1 = 1 octave by
// then. The arpeggio holds each entry for 0.1 s: from 0.2 s it plays +12 (800 Hz), and from 0.3 s
// it starts over at 400 Hz.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundPitch,
    ::testing::Values(
        PitchCase{"note_name", R"({"wave":"sine","note":"A4","sustain":0.5,"decay":0.1})", 0.05, 0.45, 440.0},
        PitchCase{"sharp", R"({"wave":"sine","note":"C#5","sustain":0.5,"decay":0.1})", 0.05, 0.45, 554.37},
        PitchCase{"before_jump", R"({"wave":"sine","freq":1000,"jumps":[{"at":0.2,"semitones":12}],"sustain":0.4,"decay":0.1})",
                  0.02, 0.19, 1000.0},
        PitchCase{"after_jump", R"({"wave":"sine","freq":1000,"jumps":[{"at":0.2,"semitones":12}],"sustain":0.4,"decay":0.1})",
                  0.21, 0.39, 2000.0},
        PitchCase{"slide", R"({"wave":"sine","freq":500,"slide":1.0,"sustain":1.0,"decay":0.1})", 0.99, 1.01,
                  1000.0},
        PitchCase{"delta_slide", R"({"wave":"sine","freq":500,"deltaSlide":2.0,"sustain":1.0,"decay":0.1})",
                  0.99, 1.01, 1000.0},
        PitchCase{"arpeggio_third_step",
                  R"({"wave":"sine","freq":400,"arpeggio":{"step":0.1,"semitones":[0,7,12]},"sustain":0.6,"decay":0.1})",
                  0.21, 0.29, 800.0},
        PitchCase{"arpeggio_cycles",
                  R"({"wave":"sine","freq":400,"arpeggio":{"step":0.1,"semitones":[0,7,12]},"sustain":0.6,"decay":0.1})",
                  0.31, 0.39, 400.0}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(SoundSynth, MinFreqSilencesTheLayerOnceThePitchSlidesBelowIt) {
    // 1000 Hz falling an octave per second reaches 500 Hz at 1 s.
    const eng::AudioClip clip =
        render(R"({"wave":"sine","freq":1000,"slide":-1,"minFreq":500,"sustain":1.5,"decay":0.1})");
    // Between 0.8 and 0.9 s the pitch falls from about 574 to 536 Hz, still above the floor, so
    // the layer must sound at full strength. A full-scale sine has an rms of about 0.71.
    EXPECT_GT(rms(clip.samples, 44100 * 8 / 10, 44100 * 9 / 10), 0.5);
    // Compared with exact zero: past the floor the layer must add nothing at all, not just become
    // quiet.
    EXPECT_EQ(rms(clip.samples, 44100 * 11 / 10), 0.0);
}

TEST(SoundSynth, LayerFiltersShapeTheSpectrum) {
    // A saw at 220 Hz through a 500 Hz low-pass keeps its fundamental and loses
    // its upper harmonics: far less energy than the raw saw.
    const double raw = render(R"({"wave":"saw","freq":220,"sustain":0.3,"decay":0})").rms();
    const double low = render(R"({"wave":"saw","freq":220,"sustain":0.3,"decay":0,"lowPass":250})").rms();
    // The sine lies more than four octaves below the cutoff, so hardly anything of it may come
    // through.
    const double high = render(R"({"wave":"sine","freq":100,"sustain":0.3,"decay":0,"highPass":2000})").rms();
    EXPECT_GT(raw, 0.5);
    EXPECT_LT(low, raw * 0.8);
    // The lower bound guards against a filter that removes the fundamental as well; the upper one
    // alone would accept silence.
    EXPECT_GT(low, raw * 0.3);
    EXPECT_LT(high, 0.01);
}

TEST(SoundSynth, RenderingIsDeterministicAndSeedsChangeNoise) {
    const char* a = R"({"wave":"noise","freq":800,"sustain":0.1,"decay":0.1})";
    const char* b = R"({"wave":"noise","freq":800,"sustain":0.1,"decay":0.1,"seed":77})";
    // Whole buffers are compared bit for bit, so noise has to come from a generator restarted for
    // each render, not from one that runs on between calls.
    EXPECT_EQ(render(a).samples, render(a).samples);
    EXPECT_NE(render(a).samples, render(b).samples);
}

TEST(SoundSynth, ConvertsToInt16WithClamping) {
    const std::vector<std::int16_t> pcm = eng::AudioClip::floatToInt16({0.0f, 0.5f, -1.0f, 1.0f, 2.0f, -3.0f});
    // Scaling is by 32767 with rounding, so 0.5 gives 16383.5 and then 16384. Values beyond full
    // scale are clamped first, which keeps both ends symmetric: -3.0 ends at -32767 and -32768
    // does not occur.
    EXPECT_EQ(pcm, (std::vector<std::int16_t>{0, 16384, -32767, 32767, 32767, -32767}));
}

struct ErrorCase {
    const char* what;
    const char* json;
    // Path of the offending key inside the definition, with list positions counted from zero:
    // "layers[1].atack" is in the second layer.
    const char* field;
    // Only a fragment of the message, so the wording around it can change without breaking the
    // test.
    const char* problem;
};

class SoundDefinitionError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(SoundDefinitionError, NamesTheFileAndTheField) {
    const ErrorCase& c = GetParam();
    audio_test::TempAssets assets;
    const auto path = assets.write("sounds/broken.json", c.json);
    try {
        eng::loadSound(path);
        // Reached only when loading succeeds. An exception of another type isn't caught below and
        // fails the test too.
        FAIL() << "no error for " << c.json;
    } catch (const eng::AudioDefinitionError& e) {
        // The generic form uses forward slashes on every platform, and the error must report the
        // path in that form.
        EXPECT_EQ(e.file(), path.generic_string());
        EXPECT_EQ(e.field(), c.field);
        EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.what();
        const std::string what = e.what();
        EXPECT_NE(what.find("broken.json"), std::string::npos) << what;
        EXPECT_NE(what.find(c.field), std::string::npos) << what;
    }
}

// Each definition carries one fault and leaves other keys to their defaults, so the reported field
// can't be mistaken for a second problem. The silent layer is refused for the sum of its parts,
// hence its path names the layer and not one key.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundDefinitionError,
    ::testing::Values(
        ErrorCase{"unknown_wave", R"({"wave":"sqare"})", "wave", "unknown value \"sqare\""},
        ErrorCase{"typo_in_layer", R"({"layers":[{"wave":"sine"},{"atack":0.1}]})", "layers[1].atack",
                  "unknown field"},
        ErrorCase{"negative_freq", R"({"freq":-5})", "freq", "out of range"},
        ErrorCase{"freq_not_a_number", R"({"freq":"high"})", "freq", "expected a number"},
        ErrorCase{"bad_note", R"({"note":"H4"})", "note", "not a note name"},
        ErrorCase{"freq_and_note", R"({"note":"A4","freq":440})", "note", "not both"},
        ErrorCase{"empty_layers", R"({"layers":[]})", "layers", "non-empty"},
        ErrorCase{"silent_layer", R"({"layers":[{"attack":0,"sustain":0,"decay":0}]})", "layers[0]",
                  "no length"},
        ErrorCase{"arpeggio_without_notes", R"({"arpeggio":{"step":0.05}})", "arpeggio.semitones",
                  "non-empty array"},
        ErrorCase{"jump_without_semitones", R"({"jumps":[{"at":0.1}]})", "jumps[0].semitones", "missing"},
        ErrorCase{"too_long", R"({"sustain":20})", "sustain", "out of range"},
        ErrorCase{"not_an_object", R"([1, 2])", "", "expected an object"},
        ErrorCase{"broken_json", R"({"wave": )", "", "not valid JSON"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(SoundSynth, MissingFileIsAnErrorNotACrash) {
    // The same exception type as for a faulty definition, so one catch covers both.
    EXPECT_THROW(eng::loadSound("/nonexistent/nowhere.json"), eng::AudioDefinitionError);
}

}  // namespace
