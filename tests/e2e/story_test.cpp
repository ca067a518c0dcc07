// The story scenes between the levels, through the real binary: each arrival plays its panels to
// the end and opens the scene the build list puts after it, the epilogue opens the credits, and
// none of them stores an intro's key (which would unlock a replay on the profile screen). The
// skip button, tapped or pressed by the back key, ends one early.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/run_binary.h"

namespace {

struct Story {
    std::string scene, next;
    std::string input;   // the touch script, or empty to watch it all
    double endsAt;       // seconds from the start to the next scene
};

std::ostream& operator<<(std::ostream& o, const Story& s) { return o << s.scene << (s.input.empty() ? "" : " skipped"); }

class StoryScene : public ::testing::TestWithParam<Story> {};

TEST_P(StoryScene, PlaysThroughAndOpensTheNextSceneWithoutStoringAnIntroKey) {
    const Story& s = GetParam();
    auto dir = e2e::tempDir("story-" + s.scene);
    std::string args = "--headless --seconds 40 --store :memory: --scene " + s.scene + " --report " +
                       (dir / "r.json").string();
    if (!s.input.empty()) {
        std::ofstream(dir / "input.txt") << s.input;
        args += " --input " + (dir / "input.txt").string();
    }
    auto r = e2e::runNuko(args);
    ASSERT_EQ(r.status, 0) << r.output;
    auto report = e2e::readJson(dir / "r.json");
    const auto [scenes, frames] = e2e::sceneLoads(report);
    ASSERT_GE(scenes.size(), 2u) << r.output;
    EXPECT_EQ(scenes[0], s.scene);
    EXPECT_EQ(scenes[1], s.next);
    EXPECT_NEAR(frames[1] / 60.0, s.endsAt, 0.5);
    for (const char* key : {"IntroBoss01", "IntroBoss02", "IntroBoss03_01", "IntroBoss03_02", "IntroBoss03_03",
                            "IntroBoss04"})
        EXPECT_EQ(report["store"].value(key, 0), 0) << key << " stored by " << s.scene;
}

// Watched whole: the panels' 6 s each, then 2 s of music fading. Skipped: 2 s after the tap.
INSTANTIATE_TEST_SUITE_P(
    Scenes, StoryScene,
    ::testing::Values(Story{"ArrivalWorld1", "MainScene", "", 3 * 6 + 2},
                      Story{"ArrivalWorld2", "Nivel201", "", 3 * 6 + 2},
                      Story{"ArrivalWorld3", "Nivel301", "", 3 * 6 + 2},
                      Story{"ArrivalWorld4", "Nivel401", "", 3 * 6 + 2},
                      Story{"Epilogue", "Credits", "", 4 * 6 + 2},
                      Story{"ArrivalWorld2", "Nivel201", "1.0 tap-object Skip\n", 1.0 + 2},
                      Story{"Epilogue", "Credits", "7.0 key escape\n", 7.0 + 2}),
    [](const ::testing::TestParamInfo<Story>& i) {
        return i.param.scene + (i.param.input.empty() ? "Whole" : "Skipped");
    });

}  // namespace
