/*
 * Renders short tunes from JSON text and checks their length, pitch, silence and looping, then
 * checks the errors for broken definitions. Most timing tests make one step last one second, so a
 * position in the samples reads directly as a step. Pitch comes from zero crossings and loudness
 * from rms, while tests of notation compare two renderings sample by sample. Error cases go
 * through a real file because the error has to name it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/music.h"
#include "tests/engine/audio/audio_test_util.h"

namespace {

using audio_test::rms;
using audio_test::zeroCrossingHz;

// Samples in one second. It is an integer, so times are written as tenths, such as 19 * kRate / 10
// for 1.9 s.
constexpr std::size_t kRate = 44100;

// The names given here only label the definition; no file is read.
eng::MusicDefinition parse(const std::string& json) {
    return eng::parseMusicDefinition(nlohmann::json::parse(json), "test.json", "test");
}

eng::AudioClip render(const std::string& json) { return eng::renderMusic(parse(json)); }

// tempo 60 with one step per beat: one step is one second.
std::string oneVoice(const std::string& notes, double release = 0.05, const std::string& extra = "") {
    // The extra text is spliced in right after the release number, so it must start with its own
    // comma. No decay and a sustain level of 1 keep a held note at one level, which lets rms be
    // compared with a fixed limit.
    return R"({"tempo":60,"stepsPerBeat":1,"voices":[{"wave":"sine","volume":0.5,"attack":0.01,"decay":0,
               "sustainLevel":1,"release":)" + std::to_string(release) + extra + R"(,"notes":")" + notes + R"("}]})";
}

TEST(Music, LoopLengthFollowsTempoAndSteps) {
    const eng::MusicDefinition def = parse(
        R"({"tempo":120,"stepsPerBeat":4,"voices":[{"notes":"C4 - - - E4 - - - G4 - - - C5 - - - . . . . . . . . . . . . . . . ."}]})");
    EXPECT_EQ(def.loopSteps(), 32);
    // A beat at tempo 120 is 0.5 s and has 4 steps, so a step is 0.125 s and 32 steps make the 4 s
    // checked below.
    EXPECT_DOUBLE_EQ(def.stepSeconds(), 0.125);
    const eng::AudioClip clip = eng::renderMusic(def);
    EXPECT_EQ(clip.samples.size(), 4 * kRate);
}

TEST(Music, NotesHoldsAndRestsLandOnTheirSteps) {
    // A4 held for two steps, a rest, then C5 for one step.
    const eng::AudioClip clip = render(oneVoice("A4 - . C5"));
    ASSERT_EQ(clip.samples.size(), 4 * kRate);
    // The windows stay 0.1 s clear of each step's edges, which keeps the attack and the 0.05 s
    // release out of the measurement.
    EXPECT_NEAR(zeroCrossingHz(clip.samples, kRate / 10, 19 * kRate / 10), 440.0, 2.0);
    EXPECT_GT(rms(clip.samples, kRate / 10, 19 * kRate / 10), 0.3);
    // Step 3 is the rest; by 2.1 s the release of the held note is over.
    EXPECT_LT(rms(clip.samples, 21 * kRate / 10, 29 * kRate / 10), 1e-4);
    EXPECT_NEAR(zeroCrossingHz(clip.samples, 31 * kRate / 10, 39 * kRate / 10), 523.25, 2.5);
}

TEST(Music, TransposeShiftsEveryNote) {
    const eng::AudioClip clip = render(oneVoice("A4 - - -", 0.05, R"(,"transpose":12)"));
    // Twelve semitones are one octave, so 440 Hz becomes 880.
    EXPECT_NEAR(zeroCrossingHz(clip.samples, kRate / 10, 39 * kRate / 10), 880.0, 3.0);
}

TEST(Music, ShorterVoicesRepeatToFillTheLoop) {
    const eng::AudioClip clip = render(R"({"tempo":60,"stepsPerBeat":1,"voices":[
        {"notes":". . . . . . . ."},
        {"wave":"sine","volume":0.5,"attack":0.01,"sustainLevel":1,"release":0.05,"notes":"A4 . . ."}]})");
    ASSERT_EQ(clip.samples.size(), 8 * kRate);
    // The second voice has 4 steps in a loop of 8, so its note sounds in the first second and
    // again in the fifth, with silence from 2 s to 4 s.
    EXPECT_GT(rms(clip.samples, kRate / 10, 9 * kRate / 10), 0.3);
    EXPECT_LT(rms(clip.samples, 2 * kRate, 4 * kRate), 1e-4);
    EXPECT_GT(rms(clip.samples, 41 * kRate / 10, 49 * kRate / 10), 0.3);
}

TEST(Music, TailsPastTheEndWrapToTheStartSoTheLoopIsSeamless) {
    // The last note rings on for a second after the loop's end.
    const eng::AudioClip clip = render(oneVoice(". . . A4", 1.0));
    ASSERT_EQ(clip.samples.size(), 4 * kRate);
    // The first step is a rest, so sound here can only be the tail of the last note, carried over
    // from the end.
    EXPECT_GT(rms(clip.samples, 0, kRate / 4), 0.1);
    EXPECT_LT(rms(clip.samples, 15 * kRate / 10, 25 * kRate / 10), 1e-4);
    // No step across the loop point: the end flows into the start.
    const float jump = clip.samples.front() - clip.samples.back();
    // On looping, the first sample follows the last. A 440 Hz sine at 0.5 moves by at most 0.031
    // per sample, so 0.05 allows its own motion but no break.
    EXPECT_LT(std::abs(jump), 0.05f);
}

TEST(Music, PatternsAndRepeatsExpandLikeWrittenOutNotes) {
    const std::string withPatterns = R"({"tempo":150,"patterns":{"up":"C4 E4","riff":"@up G4 -"},
        "voices":[{"wave":"square","notes":"@riff*2 .*3 A4"}]})";
    const std::string written = R"({"tempo":150,"voices":[{"wave":"square","notes":"C4 E4 G4 - C4 E4 G4 - . . . A4"}]})";
    EXPECT_EQ(render(withPatterns).samples, render(written).samples);
    // The riff has 4 steps, two of them from the pattern it refers to: 4 * 2 for the repeat, 3
    // rests and the last note make 12.
    EXPECT_EQ(parse(withPatterns).loopSteps(), 12);
}

TEST(Music, BarLinesAndArraysOfStringsAreOneSequence) {
    const std::string a = R"({"tempo":100,"voices":[{"notes":["C4 D4 |", "E4 F4"]}]})";
    const std::string b = R"({"tempo":100,"voices":[{"notes":"C4 D4 E4 F4"}]})";
    // Equal samples mean that a bar line takes no step and that joining the strings adds none.
    EXPECT_EQ(render(a).samples, render(b).samples);
}

// The first member becomes the test's name, so it may hold only letters, digits and underscores.
// The field is the full path to the faulty entry, and the problem is just a part of the expected
// message.
struct MusicErrorCase {
    const char* what;
    const char* json;
    const char* field;
    const char* problem;
};

class MusicDefinitionError : public ::testing::TestWithParam<MusicErrorCase> {};

TEST_P(MusicDefinitionError, NamesTheFileAndTheField) {
    const MusicErrorCase& c = GetParam();
    audio_test::TempAssets assets;
    const auto path = assets.write("music/broken.json", c.json);
    // Caught by hand, since the test needs the parts of the error and not only its type.
    try {
        eng::loadMusic(path);
        FAIL() << "no error for " << c.json;
    } catch (const eng::AudioDefinitionError& e) {
        // The error gives the path with forward slashes, so the expected one is written that way
        // on every platform.
        EXPECT_EQ(e.file(), path.generic_string());
        EXPECT_EQ(e.field(), c.field);
        EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.what();
    }
}

// Voices are numbered from 0 but steps from 1, so the second note of the first voice is "step 2"
// in "voices[0].notes". An empty field marks an error of the whole definition: 30 steps of 3 s
// each make 90 s, over the limit of 60. A pattern that refers to itself ends at the nesting limit
// instead of expanding forever.
INSTANTIATE_TEST_SUITE_P(
    Cases, MusicDefinitionError,
    ::testing::Values(
        MusicErrorCase{"missing_tempo", R"({"voices":[{"notes":"C4"}]})", "tempo", "missing"},
        MusicErrorCase{"bad_note", R"({"tempo":120,"voices":[{"notes":"C4 H4"}]})", "voices[0].notes",
                       "step 2: \"H4\" is not a note"},
        MusicErrorCase{"hold_without_note", R"({"tempo":120,"voices":[{"notes":". - C4"}]})", "voices[0].notes",
                       "step 2: '-' holds a note"},
        MusicErrorCase{"unknown_pattern", R"({"tempo":120,"voices":[{"notes":"@chorus"}]})", "voices[0].notes",
                       "unknown pattern \"@chorus\""},
        MusicErrorCase{"self_reference", R"({"tempo":120,"patterns":{"a":"C4 @a"},"voices":[{"notes":"@a"}]})",
                       "voices[0].notes", "nest too deeply"},
        MusicErrorCase{"bad_repeat", R"({"tempo":120,"voices":[{"notes":"C4*x"}]})", "voices[0].notes",
                       "repeat count"},
        MusicErrorCase{"uneven_voice", R"({"tempo":120,"voices":[{"notes":"C4 D4 E4 F4"},{"notes":"C3 . ."}]})",
                       "voices[1].notes", "3 steps do not divide the loop's 4 steps"},
        MusicErrorCase{"typo_in_voice", R"({"tempo":120,"voices":[{"volumn":0.5,"notes":"C4"}]})",
                       "voices[0].volumn", "unknown field"},
        MusicErrorCase{"bad_wave", R"({"tempo":120,"voices":[{"notes":"C4"},{"wave":"organ","notes":"C4"}]})",
                       "voices[1].wave", "unknown value \"organ\""},
        MusicErrorCase{"no_voices", R"({"tempo":120,"voices":[]})", "voices", "non-empty"},
        MusicErrorCase{"tempo_out_of_range", R"({"tempo":4000,"voices":[{"notes":"C4"}]})", "tempo",
                       "out of range"},
        MusicErrorCase{"too_long", R"({"tempo":20,"stepsPerBeat":1,"voices":[{"notes":"C4*30"}]})", "",
                       "longer than 60 s"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
