// The shop through the real binary, headless, on one store: a new player finishes the first
// tutorial in level 1; at the next start the shop comes up with its tutorial, whose steps give
// the Triple Gun, a side gun and a spare heart; at the start after that the player buys the
// Machine Gun with stardust and fires it. The countdown waits for the shop's continue.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/e2e/run_binary.h"

namespace {

nlohmann::json run(const std::filesystem::path& dir, const std::string& name, const std::string& args,
                   const std::string& script = "") {
    std::string input;
    if (!script.empty()) {
        std::ofstream(dir / (name + ".txt")) << script;
        input = " --input " + (dir / (name + ".txt")).string();
    }
    auto r = e2e::runNuko("--headless --store " + (dir / "save.db").string() + " --scene Nivel101 " + args + input +
                          " --watch ManejadorNiveles --report " + (dir / (name + ".json")).string());
    EXPECT_EQ(r.status, 0) << name << ": " << r.output;
    return e2e::readJson(dir / (name + ".json"));
}

int collected(const nlohmann::json& report) {
    return report["watch"]["ManejadorNiveles"]["components"]["ManejadorNiveles"]["Stardust"].get<int>();
}

TEST(ShopInPlay, AfterTheFirstTutorialAWeaponIsBoughtBeforeLevelOneAndFired) {
    auto dir = e2e::tempDir("shop");
    // A new player opens the menu first: a new game, and a new wallet of 1500 stardust.
    auto menu = e2e::runNuko("--headless --scene MainScene --seconds 2 --store " + (dir / "save.db").string());
    ASSERT_EQ(menu.status, 0) << menu.output;

    // A new player: the pilot plays level 1 and reads the tutorial's pages to the end.
    auto first = run(dir, "first", "--autoplay");
    ASSERT_EQ(first["store"]["Tutorial"], 1) << first["autoplay"].dump();
    ASSERT_GE(first["store"]["TotalStardusts"].get<int>(), 1500);
    EXPECT_FALSE(first["store"].contains("Tutorial2"));
    const int wallet = first["store"]["TotalStardusts"].get<int>();

    // Level 1 again: the shop over the countdown, its tutorial pointing at one control at a time.
    auto gifts = run(dir, "gifts", "--seconds 4",
                     "1.6 tap-object BotonBullet\n"  // not its step yet: nothing
                     "2.0 tap-object BotonComprar\n"
                     "2.4 tap-object BotonBullet\n"
                     "2.8 tap-object BotonCorazon\n"
                     "3.2 tap-object BotonContinuarTienda\n");
    auto& st = gifts["store"];
    EXPECT_EQ(st["ShopWeapon"], "Triple");
    EXPECT_EQ(st["ShopBullet"], 1) << "one side gun, for the step that teaches it";
    EXPECT_EQ(st["ShopCorazon"], 1);
    EXPECT_EQ(st["Tutorial2"], 1) << "continued from the last step: done";
    EXPECT_EQ(st["TotalStardusts"], wallet) << "the tutorial's goods are free";

    // And again: the Machine Gun for 100 stardust, then fire it once the run has begun.
    auto bought = run(dir, "bought", "--seconds 8",
                      "1.6 tap-object FlechaDerecha\n"
                      "2.0 tap-object BotonComprar\n"
                      "2.4 tap-object BotonContinuarTienda\n"
                      "6.0 key-down f\n"
                      "7.5 key-up f\n");
    EXPECT_EQ(bought["store"]["TotalStardusts"], wallet - 100 + collected(bought));
    EXPECT_EQ(bought["store"]["ShopWeapon"], "Machine") << "its bar is far from empty";
    auto plays = bought["audio"]["plays"];
    EXPECT_GE(plays.value("shot_machine", 0), 5) << "held, it keeps firing";
    EXPECT_EQ(plays.value("shot", 0), 0) << "not the basic gun";
}

TEST(ShopInPlay, TheCountdownWaitsForTheShopAndStartDoesNotPauseOverIt) {
    // Past both tutorials: the shop sells. Nothing is pressed until 4 s (Start, which pauses a
    // running level) and 6 s (B, which presses continue): the countdown's 3, 2, 1 comes at 6, 7
    // and 8 s, "Go" at 9 s.
    auto dir = e2e::tempDir("shop-waits");
    const std::string store = "--store " + (dir / "save.db").string();
    ASSERT_EQ(e2e::storeSet(store, {"PrimeraVez 1 --kind int", "Tutorial 1 --kind int", "Tutorial2 1 --kind int"}).status, 0);
    std::ofstream(dir / "keys.txt") << "4 key pad start\n6 key pad b\n";
    struct Caso {
        double seconds;
        int ticks, go;
    };
    for (Caso c : {Caso{5.9, 0, 0}, Caso{8.9, 3, 0}, Caso{9.1, 3, 1}}) {
        SCOPED_TRACE(c.seconds);
        auto r = e2e::runNuko("--headless --scene Nivel101 " + store + " --seconds " + std::to_string(c.seconds) +
                              " --input " + (dir / "keys.txt").string() + " --report " + (dir / "r.json").string());
        ASSERT_EQ(r.status, 0) << r.output;
        auto report = e2e::readJson(dir / "r.json");
        EXPECT_EQ(report["timeScale"], 1.0) << "Start did not pause";
        EXPECT_EQ(report["audio"]["plays"].value("countdown", 0), c.ticks);
        EXPECT_EQ(report["audio"]["plays"].value("go", 0), c.go);
    }
}

}  // namespace
