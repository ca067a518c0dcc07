// Synthesised clips wait until something needs their samples, and renderings are kept in a
// cache folder keyed by their definition.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/audio/music.h"
#include "engine/audio/synth.h"
#include "tests/engine/audio/audio_test_util.h"

namespace {

namespace fs = std::filesystem;

const char* const kBeep = R"({"layers": [{"wave": "square", "freq": 660, "sustain": 0.05, "decay": 0.05}]})";
// Differs from kBeep in pitch alone, so the rendering has the same length and only its samples
// tell the two apart.
const char* const kLowBeep = R"({"layers": [{"wave": "square", "freq": 220, "sustain": 0.05, "decay": 0.05}]})";
const char* const kTune = R"({"tempo": 240, "voices": [{"name": "lead", "notes": "C4 E4 G4 C5"}]})";

class ClipCacheTest : public ::testing::Test {
protected:
    audio_test::TempAssets assets;
    // Inside the temporary folder, so it is removed with it. It is not created here: whether it
    // exists tells a test if anything was rendered.
    fs::path cache = assets.root() / "cache";
    void SetUp() override {
        assets.write("sounds/beep.json", kBeep);
        assets.write("music/tune.json", kTune);
    }
    // Each call builds a new engine, so nothing is remembered in memory and a rendering can be
    // reused only through the cache folder.
    std::vector<float> loaded(const std::string& name) {
        eng::AudioEngine engine;
        engine.setAssetRoot(assets.root());
        engine.setCacheFolder(cache);
        const eng::ClipId id = engine.loadClip(name);
        EXPECT_NE(id, eng::kNoClip);
        // The expectation above does not stop the function, so a failed load returns an empty
        // vector instead of reading a clip that is not there. The samples are copied out before
        // the engine goes.
        return id ? engine.clip(id)->samples : std::vector<float>{};
    }
    // Overwrites the cached samples (keeping the file's stamp) with a constant.
    void tamper(const std::string& name, float value) {
        const fs::path file = cache / (name + ".pcm");
        const auto size = fs::file_size(file);
        // Opening for both reading and writing keeps the existing contents; opening for writing
        // alone would empty the file.
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        // The stamp takes the first 24 bytes. Changing it would make the file look stale and hide
        // whether the cache was read.
        f.seekp(24);
        for (std::uintmax_t at = 24; at < size; at += sizeof(float)) f.write(reinterpret_cast<const char*>(&value), sizeof value);
    }
};

TEST_F(ClipCacheTest, ASilentEngineRendersNothingUntilTheSamplesAreAskedFor) {
    eng::AudioEngine engine;
    engine.setAssetRoot(assets.root());
    engine.setCacheFolder(cache);
    engine.openDevice(true);
    const eng::ClipId beep = engine.loadClip("beep");
    const eng::ClipId tune = engine.loadClip("tune");
    ASSERT_NE(beep, eng::kNoClip);
    ASSERT_NE(tune, eng::kNoClip);
    const eng::SourceId s = engine.createSource();
    engine.setClip(s, beep);
    engine.play(s);
    // The beep lasts 0.05 + 0.05 = 0.1 s: still playing at 0.05, over at 0.11.
    engine.update(0.05);
    EXPECT_TRUE(engine.isPlaying(s)) << "the clip's length is known without its samples";
    engine.update(0.06);
    EXPECT_FALSE(engine.isPlaying(s));
    EXPECT_EQ(engine.log().size(), 1u);
    EXPECT_FALSE(fs::exists(cache)) << "nothing was synthesised";

    // Rendered straight from the definition, without the engine or its cache. The check for the
    // missing folder has to come before the clip() calls below, since those render and write the
    // files.
    const eng::AudioClip expected = eng::loadSound(assets.root() / "sounds/beep.json");
    EXPECT_EQ(engine.clip(beep)->samples, expected.samples);
    EXPECT_EQ(engine.clip(tune)->samples, eng::loadMusic(assets.root() / "music/tune.json").samples);
    EXPECT_TRUE(fs::exists(cache / "beep.pcm"));
    EXPECT_TRUE(fs::exists(cache / "tune.pcm"));
}

TEST_F(ClipCacheTest, AKeptRenderingServesUntilItsDefinitionChangesOrItIsDamaged) {
    const std::vector<float> fresh = loaded("beep");
    ASSERT_FALSE(fresh.empty());
    // A constant no rendering of this beep would give, so finding it again proves that the samples
    // came from the file.
    tamper("beep", 0.25f);
    EXPECT_EQ(loaded("beep"), std::vector<float>(fresh.size(), 0.25f)) << "read from the cache, not rendered";

    // Only the definition's content counts: spacing and comments keep the rendering.
    assets.write("sounds/beep.json", std::string("// a comment\n") + kBeep + "\n\n");
    EXPECT_EQ(loaded("beep"), std::vector<float>(fresh.size(), 0.25f));

    // The tampered file is still in place, so a cache that looked at the name alone would return
    // 0.25 here.
    assets.write("sounds/beep.json", kLowBeep);
    const std::vector<float> low = loaded("beep");
    EXPECT_EQ(low, eng::loadSound(assets.root() / "sounds/beep.json").samples) << "a changed definition renders again";
    EXPECT_NE(low, fresh);

    // Half the file keeps its stamp but lacks samples, whereas the text written next has no valid
    // stamp either. Both must lead to a new rendering, not to an error or a shortened clip.
    fs::resize_file(cache / "beep.pcm", fs::file_size(cache / "beep.pcm") / 2);
    EXPECT_EQ(loaded("beep"), low) << "a torn file renders again";
    std::ofstream(cache / "beep.pcm", std::ios::binary) << "not a clip";
    EXPECT_EQ(loaded("beep"), low);
    EXPECT_EQ(loaded("tune"), eng::loadMusic(assets.root() / "music/tune.json").samples);
}

TEST(ClipCache, AnUnwritableFolderOnlyCostsARender) {
    audio_test::TempAssets assets;
    assets.write("sounds/beep.json", kBeep);
    // A plain file stands where a parent folder is needed, so creating the cache folder fails
    // whatever rights the test runs with.
    const fs::path blocked = assets.root() / "file";
    std::ofstream(blocked) << "a file where the folder would be";
    eng::AudioEngine engine;
    engine.setAssetRoot(assets.root());
    engine.setCacheFolder(blocked / "audio");
    const eng::ClipId id = engine.loadClip("beep");
    EXPECT_EQ(engine.clip(id)->samples, eng::loadSound(assets.root() / "sounds/beep.json").samples);
}

}  // namespace
