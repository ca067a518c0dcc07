// Nivel101 played through the real binary, headless, with scripted touches.
#include <gtest/gtest.h>

#include "tests/e2e/run_binary.h"

namespace {

struct Run {
    nlohmann::json report;
    nlohmann::json nuko;
};

Run play(const std::string& name, const std::string& extra) {
    auto dir = e2e::tempDir(name);
    std::string store = "--store " + (dir / "save.db").string();
    // A started game: the suit, and a wallet of 100 to watch grow.
    for (const char* kv : {"TrajeNuko Normal --kind string", "PrimeraVez 1 --kind int", "TotalStardusts 100 --kind int"}) {
        auto set = e2e::runNuko(store + " store set " + kv);
        EXPECT_EQ(set.status, 0) << set.output;
    }
    auto r = e2e::runNuko("--headless --scene Nivel101 --seconds 100 " + store + " --watch Nuko,ManejadorNiveles --report " +
                          (dir / "r.json").string() + " " + extra);
    EXPECT_EQ(r.status, 0) << r.output;
    Run out;
    out.report = e2e::readJson(dir / "r.json");
    out.nuko = out.report["watch"]["Nuko"];
    return out;
}

TEST(Nivel101, JetPackBurstsCarryNukoToTheEndOfTheLevel) {
    auto run = play("level-hop", "--input " + std::string(NUKO_SOURCE_DIR) + "/tests/fixtures/levels/hop.txt");
    ASSERT_TRUE(run.nuko["found"].get<bool>());
    EXPECT_GT(run.nuko["position"][0].get<double>(), 1352.0) << "he passes \"FinEscena\"";
    EXPECT_LT(run.nuko["position"][0].get<double>(), 1358.0) << "and the wall behind it stops him";
    int collected = run.report["watch"]["ManejadorNiveles"]["components"]["ManejadorNiveles"]["Stardust"].get<int>();
    EXPECT_GE(collected, 10);
    EXPECT_EQ(run.report["store"]["TotalStardusts"], 100 + collected) << "the wallet grew by what he collected";
    auto plays = run.report["audio"]["plays"];
    EXPECT_EQ(plays["countdown"], 3) << "3, 2, 1";
    EXPECT_EQ(plays["go"], 1);
    EXPECT_EQ(plays["world1"], 1) << "the music starts at Go";
}

TEST(Nivel101, WithoutTheJetPackNukoIsHeldInTheFirstPitNotLost) {
    auto run = play("level-idle", "");
    double x = run.nuko["position"][0].get<double>(), y = run.nuko["position"][1].get<double>();
    EXPECT_GT(x, 119.0);
    EXPECT_LT(x, 133.0) << "the far wall of the first pit holds him";
    EXPECT_GT(y, -12.0) << "the pit has a floor";
    EXPECT_GE(run.report["audio"]["plays"].value("hurt", 0), 1) << "its spikes hurt";
}

}  // namespace
