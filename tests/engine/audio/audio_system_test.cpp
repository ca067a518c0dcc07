// Audio as scene objects see it: sources, one-shots, the listener and the filter, all on the
// silent headless device, which keeps the same state and a log of what was played.
#include <gtest/gtest.h>

#include "engine/assets/scene_loader.h"
#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace {

using eng::AudioSource;
using eng::AudioSystem;
using eng::ClipRef;

// Each test gets its own world and audio system, because the test framework builds a new fixture
// for every test; logs, counts and warnings therefore start empty.
class AudioInWorld : public ::testing::Test {
protected:
    eng::World world;
    // Declared after world because members are built in order and this reference is taken from it.
    AudioSystem& audio = world.system<AudioSystem>();
    void SetUp() override { audio.open(true); }
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole
        // number does not lose one. For example run(0.05) gives 3 + 0.5, cut to 3 frames, and
        // run(2.0) gives 120.
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) world.frame(1 / 60.f);
    }
    int plays(const std::string& clip) {
        int n = 0;
        // The comparison adds 1 or 0. The log is bounded, so tests with thousands of plays read
        // playCounts() instead.
        for (auto& r : audio.engine().log()) n += r.clip == clip;
        return n;
    }
};

TEST_F(AudioInWorld, SourcePlaysToTheEndOfItsClipAndIsLogged) {
    auto* s = world.createObject("Speaker")->add<AudioSource>();
    s->setClip(ClipRef("shot"));
    // The length is read from the clip itself, so the run times below follow the sound if it is
    // ever replaced. A length of zero would make those times meaningless, hence the assert that
    // follows.
    double length = audio.engine().clip(audio.clip(ClipRef("shot")))->seconds();
    ASSERT_GT(length, 0.0);
    EXPECT_FALSE(s->isPlaying());
    s->play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(plays("shot"), 1);
    run(length * 0.5);
    EXPECT_TRUE(s->isPlaying());
    s->pause();
    EXPECT_FALSE(s->isPlaying());
    // Twice the clip's length goes by while paused. If paused time moved the play position, the
    // source would have reached its end and could not resume below.
    run(length * 2);
    s->unpause();
    EXPECT_TRUE(s->isPlaying()) << "a paused source resumes where it was";
    // About half the clip is left here, so a full length and a little more ends it whatever the
    // rounding to frames.
    run(length + 0.1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(plays("shot"), 1) << "resuming is not a new play";
}

TEST_F(AudioInWorld, LoopingSourceKeepsPlayingUntilStoppedOrDisabled) {
    auto* o = world.createObject("Music");
    auto* s = o->add<AudioSource>();
    s->setClip(ClipRef("shot"));
    s->setLoop(true);
    s->play();
    // This shows looping only as long as the clip is shorter than two seconds; a longer one would
    // still be on its first pass.
    run(2.0);
    EXPECT_TRUE(s->isPlaying());
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    // Started again because stop() has already silenced it; without this the check after the
    // deactivation would pass for the wrong reason.
    s->play();
    o->setActive(false);
    EXPECT_FALSE(s->isPlaying()) << "a deactivated source falls silent";
}

TEST_F(AudioInWorld, OneShotsAndMutedPlaysAreStillLogged) {
    audio.playClipAtPoint(ClipRef("star"), {3, 4, 0});
    // The volume goes to zero between the two plays, so one is audible and one is muted, and both
    // must be counted. It belongs to the world: no object here carries a listener.
    eng::AudioListener::setVolume(world, 0);
    EXPECT_EQ(eng::AudioListener::volume(world), 0.f);
    audio.playClipAtPoint(ClipRef("star"), {0, 0, 0});
    EXPECT_EQ(plays("star"), 2);
    EXPECT_EQ(audio.engine().playCounts().at("star"), 2);
}

TEST_F(AudioInWorld, TheLogStaysBoundedWhileTheCountsKeepEveryPlay) {
    // Well over the 4096 entries the log may hold, so old entries have to be dropped while the
    // separate counts still reach 10000.
    for (int i = 0; i < 10000; ++i) audio.playClipAtPoint(ClipRef("shot"), {});
    EXPECT_LE(audio.engine().log().size(), 4096u);
    EXPECT_EQ(audio.engine().log().back().clip, "shot");
    EXPECT_EQ(audio.engine().playCounts().at("shot"), 10000);
    audio.engine().clearLog();
    EXPECT_TRUE(audio.engine().playCounts().empty());
    // A clip known from before but not played since counts for nothing.
    audio.playClipAtPoint(ClipRef("star"), {});
    // Comparing the whole map also catches a leftover "shot" entry with a count of zero, which
    // looking up "star" alone would miss.
    EXPECT_EQ(audio.engine().playCounts(), (std::map<std::string, int>{{"star", 1}}));
}

TEST_F(AudioInWorld, UnknownClipIsReportedOnceAndPlaysNothing) {
    audio.playClipAtPoint(ClipRef("no-such-sound"), {});
    audio.playClipAtPoint(ClipRef("no-such-sound"), {});
    EXPECT_EQ(plays("no-such-sound"), 0);
    int mentions = 0;
    // Counts the warnings that contain the name anywhere in their text, so the test does not
    // depend on the exact wording.
    for (auto& w : world.warnings()) mentions += w.find("no-such-sound") != std::string::npos;
    EXPECT_EQ(mentions, 1);
}

TEST_F(AudioInWorld, HighPassFollowsItsComponent) {
    auto* o = world.createObject("CamaraNuko");
    auto* f = o->add<eng::AudioHighPassFilter>();
    f->cutoffFrequency = 3000;
    f->highpassResonanceQ = 2;
    // The component's fields are plain values; they reach the engine while frames run, so a few
    // must pass before the engine is asked.
    run(0.05);
    EXPECT_TRUE(audio.engine().highPassEnabled());
    EXPECT_FLOAT_EQ(audio.engine().highPassCutoff(), 3000);
    EXPECT_FLOAT_EQ(audio.engine().highPassResonance(), 2);
    f->cutoffFrequency = 800;  // tweened values are picked up every frame
    run(0.05);
    EXPECT_FLOAT_EQ(audio.engine().highPassCutoff(), 800);
    f->setEnabled(false);
    // No frame runs in between: switching the component off has to reach the engine at once,
    // unlike a changed field.
    EXPECT_FALSE(audio.engine().highPassEnabled());
}

}  // namespace

TEST(AudioListenerSwitch, ASwitchedOffListenerSilencesEverythingUntilItIsOnAgainOrGone) {
    eng::World world;
    auto& engine = world.system<AudioSystem>().engine();
    const eng::SourceId musica = engine.createSource();
    engine.setClip(musica, world.system<AudioSystem>().clip(ClipRef("shot")));
    engine.play(musica);
    // Taken before any listener exists, as the reference for full sound. It must be above zero, or
    // the silence checks below would prove nothing.
    const float volumen = engine.heardVolume(musica);
    ASSERT_GT(volumen, 0.f);

    eng::Object* camara = world.createObject("Camara");
    auto* oido = camara->add<eng::AudioListener>();
    oido->setEnabled(false);
    EXPECT_EQ(engine.heardVolume(musica), 0.f);
    // Muting and unmuting the engine is a second, independent reason for silence. Were both kept
    // in one flag, this pair would bring the sound back while the listener is still off.
    engine.setMuted(true);
    engine.setMuted(false);
    EXPECT_EQ(engine.heardVolume(musica), 0.f) << "the background's mute going does not undo it";
    oido->setEnabled(true);
    EXPECT_EQ(engine.heardVolume(musica), volumen);

    // Its object going inactive is no listener switched off; the listener destroyed while off
    // (the scene changing) gives the sound back.
    camara->setActive(false);
    EXPECT_EQ(engine.heardVolume(musica), volumen);
    camara->setActive(true);
    oido->setEnabled(false);
    world.destroy(camara);
    world.frame(1 / 60.f);
    EXPECT_EQ(engine.heardVolume(musica), volumen);
}

TEST(ClipNames, AFolderInTheNamePicksThatFolderAndABareNameMayBeInEither) {
    struct Case { const char* name; bool exists; };
    // Both real names are tried with the right and the wrong folder, so a lookup that ignored the
    // folder part would fail on the two crossed rows.
    const Case cases[] = {
        {"boing", true},                // a sound by its bare name
        {"arrival_world1", true},       // a music piece by its bare name
        {"sounds/boing", true},
        {"music/arrival_world1", true},
        {"music/boing", false},         // a sound is not in the music folder
        {"sounds/arrival_world1", false},
        {"no_such_clip", false},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::assetExists("clip", c.name), c.exists) << c.name;
}
