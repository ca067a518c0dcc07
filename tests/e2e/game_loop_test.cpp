// A new player's first session through the real binary, from a fresh store: the loading scene,
// the prologue, the menu, planet 1, level 1 played to its results, the next level,
// a pause and a resume there, and back to the menu from the pause panel.
#include <gtest/gtest.h>

#include "tests/e2e/run_binary.h"

namespace {

TEST(GameLoop, FirstSessionFromTheTitleThroughTwoLevelsAndBackToTheGalaxy) {
    auto dir = e2e::tempDir("game-loop");
    const std::string store = "--store " + (dir / "save.db").string();
    auto r = e2e::runNuko("--headless --seconds 230 " + store + " --input " + std::string(NUKO_SOURCE_DIR) +
                          "/tests/fixtures/levels/first_session.txt --watch BotonNivel102,BotonNivel103 --report " +
                          (dir / "r.json").string());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("no on-screen control"), std::string::npos)
        << "every button the script taps was on screen when it tapped it (the pause button came back after the "
           "resume):\n"
        << r.output;
    auto report = e2e::readJson(dir / "r.json");

    EXPECT_EQ(e2e::sceneLoads(report).names, (std::vector<std::string>{"Loading", "PrimeraVez", "ArrivalWorld1", "MainScene", "Nivel101", "Nivel102", "MainScene"}));

    auto& st = report["store"];
    EXPECT_TRUE(st["DatosBloqueo"][0].get<bool>());
    EXPECT_TRUE(st["DatosBloqueo"][1].get<bool>()) << "finishing level 1 opens level 2";
    EXPECT_FALSE(st["DatosBloqueo"][2].get<bool>()) << "level 2 was left from its pause panel";
    const std::string clase = st["DatosRanking"][0];
    EXPECT_TRUE(clase == "SC" || clase == "B" || clase == "A" || clase == "A+") << clase;
    const int collected = st["DatosStardust"][0];
    EXPECT_GT(collected, 0);
    EXPECT_GE(st["TotalStardusts"].get<int>(), 1500 + collected) << "the new wallet of 1500 grew by every pickup";
    EXPECT_EQ(st["PrimeraVezIntro"], 1) << "the next start goes straight to the menu";
    EXPECT_EQ(st["NukoInmune"], 1) << "set by the first end button";
    EXPECT_EQ(report["timeScale"], 1.0) << "leaving a pause restores the clock";

    // Back in the galaxy, planet 1's list shows level 2 open and level 3 still locked.
    auto open = [&](const char* button) {
        return report["watch"][button]["components"]["LoadScene"]["NivelDesbloqueado"].get<bool>();
    };
    EXPECT_TRUE(open("BotonNivel102"));
    EXPECT_FALSE(open("BotonNivel103"));
}

}  // namespace
