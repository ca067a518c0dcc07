// A brand-new player's first start through the real binary, touching nothing until the menu:
// the loading scene, the whole prologue and the arrival on the first planet (nothing skipped),
// the menu, planet 1 and level 1, where
// the tutorial's first page stops the game and waits for him.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/e2e/run_binary.h"

namespace {

TEST(FirstStart, ThePrologueLeadsToTheMenuAndLevelOneTeachesTheControls) {
    auto dir = e2e::tempDir("first-start");
    const auto script = dir / "input.txt";
    std::ofstream(script) << "after MainScene\n1.5 tap-object Planeta1\n2.1 tap-object BotonNivel101\n";
    auto r = e2e::runNuko("--headless --seconds 70 --store " + (dir / "save.db").string() + " --input " +
                          script.string() + " --watch PanelTutorial1,Continuar1,Pause --report " +
                          (dir / "r.json").string());
    ASSERT_EQ(r.status, 0) << r.output;
    auto report = e2e::readJson(dir / "r.json");
    const auto [scenes, frames] = e2e::sceneLoads(report);
    ASSERT_EQ(scenes, (std::vector<std::string>{"Loading", "PrimeraVez", "ArrivalWorld1", "MainScene", "Nivel101"}));
    // Four panels of 4 s, each followed by 2 s of fade, and 2 s of music fade at the end.
    EXPECT_NEAR((frames[2] - frames[1]) / 60.0, 26, 0.5) << "the prologue plays to its end";
    EXPECT_NEAR((frames[3] - frames[2]) / 60.0, 20, 0.5) << "and the arrival's three panels";
    EXPECT_EQ(report["store"]["Tutorial"], 0);
    EXPECT_TRUE(report["watch"]["PanelTutorial1"]["active"].get<bool>()) << "the first page is up";
    EXPECT_TRUE(report["watch"]["Continuar1"]["active"].get<bool>()) << "with its continue button";
    EXPECT_EQ(report["timeScale"], 0.0) << "and the game waits for the player";
}

}  // namespace
