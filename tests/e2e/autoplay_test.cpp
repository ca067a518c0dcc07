// The autoplay pilot proves the levels of world 1 through the real binary: from a fresh store,
// headless, it plays each level to its results with most of its stardust, and its report agrees
// with what the game itself recorded.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/e2e/run_binary.h"

namespace {

struct Level {
    const char* scene;
    int slot;
};

class Autoplay : public ::testing::TestWithParam<Level> {};

TEST_P(Autoplay, FinishesTheLevelWithMostOfItsStardust) {
    const Level level = GetParam();
    auto dir = e2e::tempDir(std::string("autoplay-") + level.scene);
    auto r = e2e::runNuko(std::string("--autoplay --headless --store :memory: --scene ") + level.scene + " --report " +
                          (dir / "r.json").string());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find(std::string("autoplay: ") + level.scene + " finished"), std::string::npos) << r.output;

    auto report = e2e::readJson(dir / "r.json");
    auto pilot = report["autoplay"];
    ASSERT_TRUE(pilot.is_object()) << report.dump();
    EXPECT_TRUE(pilot["finished"].get<bool>()) << pilot.dump(1);
    EXPECT_EQ(pilot["scene"], level.scene);
    EXPECT_GE(pilot["stardust"].get<int>(), 40) << "missed: " << pilot["stardustMissed"].dump();
    EXPECT_EQ(pilot["stardustInLevel"], 50);
    EXPECT_EQ(pilot["class"], report["store"]["DatosRanking"][level.slot]) << "the class the results stored";
    EXPECT_TRUE(report["store"]["DatosBloqueo"][level.slot + 1].get<bool>()) << "the next level opens";
    EXPECT_EQ(report["store"]["TotalStardusts"], pilot["stardust"]) << "a fresh wallet holds what he collected";
    EXPECT_EQ(report["store"]["DatosStardust"][level.slot], pilot["stardust"]);

    // He survives: fewer hits than three hearts, each one heard, none fatal.
    const int hits = pilot["hits"].get<int>();
    EXPECT_LT(hits, 3) << pilot["hitLog"].dump();
    EXPECT_EQ(hits, report["audio"]["plays"].value("hurt", 0));
    EXPECT_EQ(pilot["deaths"], 0);
    EXPECT_TRUE(pilot["stalls"].empty()) << "nothing held him still: " << pilot["stalls"].dump();

    // He plays as a player could: he shoots enemies down, and presses no faster than a finger.
    EXPECT_GE(report["audio"]["plays"].value("explosion", 0), 3);
    const double seconds = pilot["finishTime"].get<double>();
    EXPECT_LT(pilot["jetPresses"].get<int>() / seconds, 4.0);
    EXPECT_LT(pilot["fireTaps"].get<int>() / seconds, 4.0);
    EXPECT_LT(report["gameTime"].get<double>(), seconds + 3) << "the run ends soon after the results";
}

INSTANTIATE_TEST_SUITE_P(WorldOne, Autoplay, ::testing::Values(Level{"Nivel101", 0}, Level{"Nivel102", 1}),
                         [](const auto& info) { return std::string(info.param.scene); });

// The boss level: the pilot beats the first boss before its countdown runs out, and the gift
// meteor it hands over to opens the next planet and rates the run by the seconds left.
TEST(AutoplayBoss, BeatsTheFirstBossWithinItsCountdownFromAFreshStore) {
    auto dir = e2e::tempDir("autoplay-boss");
    auto r = e2e::runNuko("--autoplay --headless --store :memory: --scene Nivel103 --watch Crono --report " +
                          (dir / "r.json").string());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("autoplay: Nivel103 finished"), std::string::npos) << r.output;
    auto report = e2e::readJson(dir / "r.json");
    auto pilot = report["autoplay"];
    EXPECT_TRUE(pilot["finished"].get<bool>()) << pilot.dump(1);
    EXPECT_EQ(pilot["deaths"], 0) << pilot["hitLog"].dump();
    EXPECT_LT(pilot["hits"].get<int>(), 3);
    auto plays = report["audio"]["plays"];
    EXPECT_EQ(plays.value("boss_explosion", 0), 1) << "the boss was beaten";
    EXPECT_GE(plays.value("boss_hit", 0), 60) << "600 health, 10 a hit";
    EXPECT_EQ(plays.value("gift_hit", 0), 1) << "and its gift shot";
    const double left = report["watch"]["Crono"]["components"]["Cronometro"]["seconds"].get<double>();
    EXPECT_GT(left, 0) << "within the countdown";
    auto& st = report["store"];
    EXPECT_EQ(pilot["class"], st["DatosRanking"][2]) << "rated by the seconds left";
    EXPECT_NE(st["DatosRanking"][2], "SC") << left << " s left";
    EXPECT_TRUE(st["DatosPlaneta"][1].get<bool>()) << "planet 2 opens";
    EXPECT_TRUE(st["DatosBloqueo"][3].get<bool>()) << "and the flight after the boss";
    EXPECT_TRUE(pilot["stalls"].empty()) << pilot["stalls"].dump();
}

TEST(AutoplayRun, AShortRunStopsWhenToldAndSaysSo) {
    auto dir = e2e::tempDir("autoplay-short");
    // A player past the first tutorial, whose pages would hold the clock.
    const std::string store = "--store " + (dir / "save.db").string();
    ASSERT_EQ(e2e::storeSet(store, {"PrimeraVez 1 --kind int", "Tutorial 1 --kind int"}).status, 0);
    auto r = e2e::runNuko("--autoplay --headless " + store + " --scene Nivel101 --seconds 12 --report " +
                          (dir / "r.json").string());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("autoplay: Nivel101 not finished at 12.0 s"), std::string::npos) << r.output;
    auto pilot = e2e::readJson(dir / "r.json")["autoplay"];
    EXPECT_FALSE(pilot["finished"].get<bool>());
    EXPECT_TRUE(pilot["finishTime"].is_null());
    EXPECT_GE(pilot["jetPresses"].get<int>(), 1) << "he has flown over the first pit";
}

// A pause rates the run for its view ("SC"), which is no end of the level.
TEST(AutoplayRun, APauseIsNotTheEnd) {
    auto dir = e2e::tempDir("autoplay-pause");
    std::ofstream(dir / "pause.txt") << "10 key escape\n11.5 key escape\n";
    auto r = e2e::runNuko("--autoplay --headless --store :memory: --scene Nivel101 --seconds 14 --input " +
                          (dir / "pause.txt").string() + " --report " + (dir / "r.json").string());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("autoplay: Nivel101 not finished at"), std::string::npos) << r.output;
    EXPECT_FALSE(e2e::readJson(dir / "r.json")["autoplay"]["finished"].get<bool>());
}

TEST(AutoplayRun, ASceneWithoutNukoIsNoLevelToPlay) {
    auto r = e2e::runNuko("--autoplay --headless --store :memory: --scene MainScene");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("autoplay: MainScene has no Nuko to play"), std::string::npos) << r.output;
}

}  // namespace

namespace {

TEST(AutoplayRun, PaysARevivalWhenTheWalletCanAndLeavesTheLevelWhenItCannot) {
    // The timer arena kills Nuko at 20 s: the pilot reads the death panel and pays if it can.
    struct Case {
        const char* name;
        const char* store;  // what the store holds before the run, beyond a started game (a wallet seeded once already: empty)
        const char* limit;
        int revives;
        int wallet;
    };
    for (const Case& c : {Case{"seeded", "", "--seconds 30", 1, 1500 - 50},
                          Case{"broke", "PrimerosStardusts 1 --kind int", "", 0, 0}}) {
        SCOPED_TRACE(c.name);
        auto dir = e2e::tempDir(std::string("autoplay-revive-") + c.name);
        std::string store = "--store " + (dir / "save.db").string();
        for (std::string kv : {std::string("PrimeraVez 1 --kind int"), std::string(c.store)}) {
            if (kv.empty()) continue;
            ASSERT_EQ(e2e::runNuko(store + " store set " + kv).status, 0);
        }
        auto r = e2e::runNuko("--autoplay --headless --scene scenes/PruebaCrono.json " + store + " " + c.limit +
                              " --report " + (dir / "r.json").string());
        ASSERT_EQ(r.status, 0) << r.output;
        auto report = e2e::readJson(dir / "r.json");
        auto pilot = report["autoplay"];
        EXPECT_EQ(pilot["deaths"], 1);
        EXPECT_EQ(pilot["revives"], c.revives);
        EXPECT_EQ(pilot["gaveUp"], c.revives == 0);
        EXPECT_EQ(report["store"].value("TotalStardusts", 0), c.wallet);
        EXPECT_EQ(report["audio"]["plays"].value("revive", 0), c.revives);
        if (c.revives == 0) {
            EXPECT_NE(r.output.find("lost, no revive paid"), std::string::npos) << r.output;
            EXPECT_LT(report["realTime"].get<double>(), 30) << "the run ends soon after the death panel";
        }
    }
}

}  // namespace

// The flight stages: the pilot flies the ship through at least half of the rings, round most
// of the meteors, until the fuel is gone; the rings it flew through are the stars the store
// counts, and the stage lasts about as long as its fuel does.
class AutoplayFlight : public ::testing::TestWithParam<const char*> {};

TEST_P(AutoplayFlight, FliesThroughHalfTheRingsUntilTheFuelIsGone) {
    const std::string scene = GetParam();
    const int slot = scene == "Interlude1" ? 3 : 7;
    auto dir = e2e::tempDir("autoplay-" + scene);
    auto r = e2e::runNuko("--autoplay --headless --store :memory: --scene " + scene + " --report " +
                          (dir / "r.json").string());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("autoplay: " + scene + " finished"), std::string::npos) << r.output;
    auto report = e2e::readJson(dir / "r.json");
    auto pilot = report["autoplay"];
    ASSERT_TRUE(pilot["finished"].get<bool>()) << pilot.dump(1);
    const int rings = pilot["rings"].get<int>(), inStage = pilot["ringsInStage"].get<int>();
    EXPECT_GT(inStage, 0);
    EXPECT_GE(2 * rings, inStage) << pilot.dump(1);
    EXPECT_EQ(report["store"]["TotalEstrellas"], rings) << "one star in the store a ring";
    EXPECT_EQ(pilot["class"], report["store"]["DatosRanking"][slot]) << "the class the results stored";
    EXPECT_NE(pilot["class"], "") << "rated by the last ring";
    EXPECT_TRUE(report["store"]["DatosPlaneta"][slot == 3 ? 1 : 2].get<bool>()) << "the next planet opens";
    EXPECT_LT(pilot["hits"].get<int>(), 4) << pilot.dump(1);
    EXPECT_EQ(pilot["hits"], report["audio"]["plays"].value("hurt", 0)) << "each hit heard";
    EXPECT_GT(pilot["stardust"].get<int>(), 0);
    const double seconds = pilot["finishTime"].get<double>();
    EXPECT_GT(seconds, 55);
    EXPECT_LT(seconds, 110);
    EXPECT_LT((pilot["climbPresses"].get<int>() + pilot["divePresses"].get<int>()) / seconds, 5.0);
}

INSTANTIATE_TEST_SUITE_P(Interludes, AutoplayFlight, ::testing::Values("Interlude1", "Interlude2"),
                         [](const auto& info) { return std::string(info.param); });
