// Nivel101 and Nivel102 played through the real binary, headless, with scripted touches.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/e2e/run_binary.h"

namespace {

// Scripted touches and keys drive whole levels, and each test judges the JSON report of how the
// run ended: positions, component fields, store keys and the number of times each sound was
// played, which serves as a count of shots, hits and deaths. The store has to be filled before the
// game starts, since the keys in it decide whether tutorials stop the clock. `play` does the whole
// round for a single run and hands back a Run; tests that start the game several times in one
// folder get a new store for each run from `pastTutorial` or `playedStore`.
struct Run {
    nlohmann::json report;
    nlohmann::json nuko;
};

// `extra` goes at the end of the command line, which is how callers pass their script and further
// objects to watch. The checks inside are EXPECT and not ASSERT because a fatal assertion can only
// be used in a function that returns void; after a failed run the report is still read.
Run play(const std::string& name, const std::string& extra, const std::string& scene = "Nivel101", int seconds = 100) {
    auto dir = e2e::tempDir(name);
    std::string store = "--store " + (dir / "save.db").string();
    // A started game past both tutorials (the shop sells; its scripts continue from it): the
    // suit, and a wallet (seeded once already, as the menu does) of 100 to watch grow.
    auto set = e2e::storeSet(store, {"TrajeNuko Normal --kind string", "PrimeraVez 1 --kind int", "Tutorial 1 --kind int",
                                     "Tutorial2 1 --kind int", "PrimerosStardusts 1 --kind int", "TotalStardusts 100 --kind int"});
    EXPECT_EQ(set.status, 0) << set.output;
    auto r = e2e::runNuko("--headless --scene " + scene + " --seconds " + std::to_string(seconds) + " " + store + " --watch Nuko,ManejadorNiveles --report " +
                          (dir / "r.json").string() + " " + extra);
    EXPECT_EQ(r.status, 0) << r.output;
    Run out;
    out.report = e2e::readJson(dir / "r.json");
    // A copy of the watched entry, not a reference into `report`. If the entry were absent, this
    // would give a null value, and the error would only show where a test reads a field from it.
    out.nuko = out.report["watch"]["Nuko"];
    return out;
}

TEST(Nivel101, JetPackBurstsCarryNukoToTheEndOfTheLevel) {
    auto run = play("level-hop", "--input " + std::string(NUKO_SOURCE_DIR) + "/tests/fixtures/levels/hop.txt");
    // Checked first and fatally, because the position means nothing if the object was not there.
    ASSERT_TRUE(run.nuko["found"].get<bool>());
    EXPECT_GT(run.nuko["position"][0].get<double>(), 1352.0) << "he passes \"FinEscena\"";
    EXPECT_LT(run.nuko["position"][0].get<double>(), 1358.0) << "and the wall behind it stops him";
    int collected = run.report["watch"]["ManejadorNiveles"]["components"]["ManejadorNiveles"]["Stardust"].get<int>();
    EXPECT_GE(collected, 10);
    // An exact sum: with 12 pickups the wallet must hold 112, so a pickup counted twice or not
    // saved fails here.
    EXPECT_EQ(run.report["store"]["TotalStardusts"], 100 + collected) << "the wallet grew by what he collected";
    auto plays = run.report["audio"]["plays"];
    EXPECT_EQ(plays["countdown"], 3) << "3, 2, 1";
    EXPECT_EQ(plays["go"], 1);
    EXPECT_EQ(plays["world1"], 1) << "the music starts at Go";
}

TEST(Nivel101, WithoutTheJetPackNukoIsHeldInTheFirstPitNotLost) {
    const auto script = e2e::tempDir("level-idle-input") / "continue.txt";
    std::ofstream(script) << "# nothing but leaving the shop\n1.2 tap-object BotonContinuarTienda\n";
    auto run = play("level-idle", "--input " + script.string());
    double x = run.nuko["position"][0].get<double>(), y = run.nuko["position"][1].get<double>();
    // Both bounds are needed: above 119 he has run as far as the pit, and below 133 he has not got
    // out of it by the end of the 100 seconds.
    EXPECT_GT(x, 119.0);
    EXPECT_LT(x, 133.0) << "the far wall of the first pit holds him";
    EXPECT_GT(y, -12.0) << "the pit has a floor";
    // `value` with a default of 0 treats a sound missing from the report as never played.
    EXPECT_GE(run.report["audio"]["plays"].value("hurt", 0), 1) << "its spikes hurt";
}

}  // namespace

namespace {

TEST(PruebaCrono, TheTimerKillsAndPayingStardustRevives) {
    auto dir = e2e::tempDir("crono-revive");
    auto script = dir / "tap.txt";
    {
        std::ofstream(script) << "# The death panel is in by 22 s; tap its revive button.\n23 tap-object BotonRenacer\n";
    }
    auto r = e2e::runNuko("--headless --scene scenes/PruebaCrono.json --seconds 30 --store :memory: --input " + script.string() +
                          " --watch DibujadorCorazones,Nuko --report " + (dir / "r.json").string());
    ASSERT_EQ(r.status, 0) << r.output;
    auto report = e2e::readJson(dir / "r.json");
    auto plays = report["audio"]["plays"];
    // 17 in all, and exact, so a revive that skipped its countdown or ran it twice would fail.
    EXPECT_EQ(plays["countdown"].get<int>(), 3 + 11 + 3) << "3-2-1, the timer's last ten ticks and 0, 3-2-1 again";
    EXPECT_EQ(plays["die"], 1);
    EXPECT_EQ(plays["revive"], 1);
    EXPECT_EQ(report["store"]["TotalStardusts"], 1500 - 50) << "the first revive costs 50 of the seeded wallet";
    EXPECT_EQ(report["timeScale"], 1.0) << "the game runs again";
    auto hearts = report["watch"]["DibujadorCorazones"]["components"]["DibujadorCorazones"];
    // Together with the revive test at the end, which expects 2 with one heart left, this shows
    // that `Indice` goes up as hearts are lost: 0 stands for all three.
    EXPECT_EQ(hearts["Indice"], 0) << "the timer's death took no heart, and the revive gives none back past three";
    EXPECT_TRUE(report["watch"]["Nuko"]["components"]["AnimatedSprite"]["enabled"].get<bool>()) << "Nuko is shown again";
}

}  // namespace

namespace {

TEST(Nivel101, TapsOnTheRightHalfShootTheBugsDown) {
    auto run = play("level-shoot", "--input " + std::string(NUKO_SOURCE_DIR) + "/tests/fixtures/levels/shoot.txt");
    auto plays = run.report["audio"]["plays"];
    EXPECT_GT(plays.value("shot", 0), 100) << "one shot a tap with the basic gun";
    EXPECT_GE(plays.value("explosion", 0), 2) << "bugs die in pooled explosions";
    auto keeper = run.report["watch"]["ManejadorNiveles"]["components"]["ManejadorNiveles"];
    int fromStardust = keeper["Stardust"].get<int>() * 50;
    // The share of the score that came from stardust is taken out first, so that a rich collection
    // cannot hide missing kills. With 20 pickups the least score is 20 * 50 + 2 * 250 = 1500.
    EXPECT_GE(keeper["ScoreAcumulado"].get<int>(), fromStardust + 2 * 250) << "each bug is worth 250";
}

}  // namespace

namespace {

TEST(Nivel102, TheScriptedRunMeetsItsEnemiesReachesTheResultsAndOpensLevelThree) {
    // shoot.txt, then the results panel's menu button and planet 1 in the galaxy.
    auto dir = e2e::tempDir("level2-menu");
    const auto script = dir / "run.txt";
    {
        std::ifstream in(std::string(NUKO_SOURCE_DIR) + "/tests/fixtures/levels/shoot.txt");
        std::ofstream out(script);
        // The fixture is copied whole and continued. 117 counts on in the section the fixture ends
        // with, while the 2 after `after MainScene` counts from the arrival in the menu. The block
        // around the streams closes both files before the game opens the script.
        out << in.rdbuf() << "117 tap-object BotonMenu\nafter MainScene\n2 tap-object Planeta1\n";
    }
    // 123 seconds leave six after the tap at 117: enough for the change of scene, the tap two
    // seconds into it and the list it opens.
    auto run = play("level2-shoot", "--input " + script.string() + " --watch BotonNivel103", "Nivel102", 123);
    auto plays = run.report["audio"]["plays"];
    // Each kind announces itself when it comes on screen, and the shooters fire.
    for (const char* clip : {"whoosh", "charge", "boing", "buzz", "turret", "zap"})
        EXPECT_GE(plays.value(clip, 0), 1) << clip;
    EXPECT_GE(plays.value("hurt", 0), 1) << "they hit back";
    EXPECT_GE(plays.value("explosion", 0), 1) << "and some of them go down";
    // Fatal, because the next line reads the second entry. Two loads also mean that the level was
    // not started again on the way.
    ASSERT_EQ(run.report["scenes"].size(), 2u);
    EXPECT_EQ(run.report["scenes"][1]["name"], "MainScene") << "the results panel's menu button";
    // In this array true means open, whatever the name suggests, and level n has slot n - 1, so
    // slot 2 is level 3.
    EXPECT_TRUE(run.report["store"]["DatosBloqueo"][2].get<bool>()) << "level 2 finished opens level 3";
    EXPECT_TRUE(run.report["watch"]["BotonNivel103"]["components"]["LoadScene"]["NivelDesbloqueado"].get<bool>())
        << "and the galaxy shows it";
}

}  // namespace

namespace {

// A started game past the first tutorial, whose pages would stop the clock under these scripts,
// and the shop's (its scripts continue from the shop).
std::string pastTutorial(const std::filesystem::path& dir) {
    std::string store = "--store " + (dir / "save.db").string();
    // The caller runs the game several times in one folder, and each run has to begin with these
    // keys alone. Removing a file that is not there is no error, so the first call works too.
    std::filesystem::remove(dir / "save.db");
    auto set = e2e::storeSet(store, {"PrimeraVez 1 --kind int", "Tutorial 1 --kind int", "Tutorial2 1 --kind int"});
    EXPECT_EQ(set.status, 0) << set.output;
    // The result is the whole `--store` option, ready to be pasted into a command line, and not a
    // bare path.
    return store;
}

TEST(AtajosDePausa, EscapeAndTheBackgroundWorkThePauseButtons) {
    auto dir = e2e::tempDir("pause-keys");
    const auto script = dir / "keys.txt";
    // Escape at the start leaves the weapon shop (the pause button only comes at "Go").
    std::ofstream(script) << "1.2 key escape\n10 key escape\n11.5 key escape\n14 key app background\n15 key app background\n";
    struct Caso { double seconds; double timeScale; const char* what; };
    // One script, stopped at three moments, since a report shows only the end. At 11 only the
    // press at 10 has happened; at 13 the one at 11.5 has undone it; at 16 both background events
    // have come, and a plain toggle would have left the game running.
    for (Caso c : {Caso{11, 0, "Escape pauses"}, Caso{13, 1, "Escape again resumes"},
                   Caso{16, 0, "going into the background pauses, and again does not resume"}}) {
        SCOPED_TRACE(c.what);
        auto r = e2e::runNuko("--headless --scene Nivel101 " + pastTutorial(dir) + " --seconds " + std::to_string(c.seconds) +
                              " --input " + script.string() + " --report " + (dir / "r.json").string());
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(e2e::readJson(dir / "r.json")["timeScale"].get<double>(), c.timeScale);
    }
}

}  // namespace

namespace {

TEST(TeclasEnGuion, ScriptedKeysFlyFireAndPickWeaponsAsInTheWindow) {
    // Space holds the left half (the jet pack), F taps the right half (one pistol shot), 3
    // picks the machine gun (a cheat key), which fires while F is held.
    auto dir = e2e::tempDir("script-keys");
    const auto script = dir / "keys.txt";
    std::ofstream(script) << "1.2 tap-object BotonContinuarTienda\n6 key-down space\n6.6 key-up space\n8 key f\n8.5 key f\n9 key 3\n9.2 key-down f\n"
                             "10.2 key-up f\n";
    struct Caso { double seconds; bool flying; int pistol, machine; };
    // The first run stops at 6.5, inside the hold from 6 to 6.6, so Nuko is still in the air. The
    // second sees everything: two pistol shots from the presses at 8 and 8.5, and at least eight
    // machine gun shots from the hold between 9.2 and 10.2.
    for (Caso c : {Caso{6.5, true, 0, 0}, Caso{11, false, 2, 8}}) {
        SCOPED_TRACE(c.seconds);
        auto r = e2e::runNuko("--headless --cheats --scene Nivel101 " + pastTutorial(dir) + " --seconds " +
                              std::to_string(c.seconds) + " --input " + script.string() + " --watch Nuko --report " +
                              (dir / "r.json").string());
        ASSERT_EQ(r.status, 0) << r.output;
        auto report = e2e::readJson(dir / "r.json");
        // Compared with `flying` in both directions: above -7 while the key is held, and back down
        // at or below it in the longer run.
        EXPECT_EQ(report["watch"]["Nuko"]["position"][1].get<double>() > -7, c.flying);
        auto plays = report["audio"]["plays"];
        // Exact, because the machine gun has a sound of its own and adds nothing to this count.
        EXPECT_EQ(plays.value("shot", 0), c.pistol) << "a key press is one tap";
        EXPECT_GE(plays.value("shot_machine", 0), c.machine) << "a held key keeps the machine gun going";
    }
}

}  // namespace

namespace {

// A game under way that has been through the menu once, so that Nuko can die, and whose wallet
// has been seeded; past both tutorials (its scripts continue from the shop).
std::string playedStore(const std::filesystem::path& dir, int wallet) {
    std::string store = "--store " + (dir / "save.db").string();
    // Without this, levels opened or stardust spent by an earlier run in the same folder would
    // carry over and decide the next result.
    std::filesystem::remove(dir / "save.db");
    auto set = e2e::storeSet(store, {"TrajeNuko Normal --kind string", "PrimeraVez 1 --kind int", "Tutorial 1 --kind int",
                                     "Tutorial2 1 --kind int", "NukoInmune 1 --kind int", "PrimerosStardusts 1 --kind int",
                                     "TotalStardusts " + std::to_string(wallet) + " --kind int"});
    EXPECT_EQ(set.status, 0) << set.output;
    return store;
}

TEST(NivelesJugados, HoldingTheJetPackTheWholeWayOrDoingNothingDoesNotFinishALevel) {
    auto dir = e2e::tempDir("no-free-win");
    const auto hold = dir / "hold.txt";
    const auto none = dir / "none.txt";
    // Finger 1 goes down at 4.6 and no `up` follows, so the jet pack stays on until the run ends.
    std::ofstream(hold) << "1.2 tap-object BotonContinuarTienda\n4.6 down 1 200 400\n";
    std::ofstream(none) << "# nothing but leaving the shop\n1.2 tap-object BotonContinuarTienda\n";
    struct Caso { const char* scene; int slot; double endX; };
    // `slot` is the level's own place in DatosBloqueo and the next level follows it: for Nivel101
    // that is slot 0, and slot 1 must stay locked. Each level is run with both scripts, four runs
    // in all.
    for (Caso c : {Caso{"Nivel101", 0, 1350}, Caso{"Nivel102", 1, 1500}})
        for (const auto& script : {hold, none}) {
            SCOPED_TRACE(std::string(c.scene) + " " + script.filename().string());
            std::string store = playedStore(dir, 0);
            auto r = e2e::runNuko("--headless --scene " + std::string(c.scene) + " --seconds 125 " + store +
                                  " --input " + script.string() + " --watch Nuko,FinEscena --report " +
                                  (dir / "r.json").string());
            ASSERT_EQ(r.status, 0) << r.output;
            auto report = e2e::readJson(dir / "r.json");
            EXPECT_LT(report["watch"]["Nuko"]["position"][0].get<double>(), c.endX) << "he never reaches the end";
            EXPECT_TRUE(report["watch"]["FinEscena"]["components"]["Estadisticas"]["Clase"].get<std::string>().empty())
                << "no rating";
            // A run that finishes nothing may leave this key unwritten; the empty array then
            // stands for everything locked.
            auto bloqueo = report["store"].value("DatosBloqueo", nlohmann::json::array());
            // The size is tested before the index, so an array too short to hold the next level
            // also counts as locked.
            EXPECT_FALSE(bloqueo.size() > std::size_t(c.slot + 1) && bloqueo[c.slot + 1] == true)
                << "the next level stays locked";
            if (script == hold) {
                EXPECT_EQ(report["audio"]["plays"].value("die", 0), 1) << "the spikes up high kill him";
            }
        }
}

TEST(Nivel101, APaidReviveTakesThePanelAwayAndGivesAFairStart) {
    // Hugging the ceiling, Nuko dies up high next to a meteor; the revive is paid, and no input
    // follows.
    auto dir = e2e::tempDir("revive");
    const auto script = dir / "revive.txt";
    std::ofstream(script) << "1.2 tap-object BotonContinuarTienda\n4.6 down 1 200 400\n28 up 1\n28.5 tap-object BotonRenacer\n";
    // Plays the same script from a new store with 100 stardusts up to the given second. Comparing
    // two of these reports assumes that the runs go alike up to the earlier stop.
    auto at = [&](double seconds) {
        std::string store = playedStore(dir, 100);
        auto r = e2e::runNuko("--headless --scene Nivel101 --seconds " + std::to_string(seconds) + " " + store +
                              " --input " + script.string() +
                              " --watch Nuko,DibujadorCorazones,CamaraEstadisticas --report " + (dir / "r.json").string());
        EXPECT_EQ(r.status, 0) << r.output;
        return e2e::readJson(dir / "r.json");
    };
    // At 28 the finger is only just lifted and the revive button is not tapped until 28.5, so this
    // is the state before paying.
    auto dead = at(28);
    ASSERT_EQ(dead["timeScale"], 0) << "the death panel is up";
    ASSERT_TRUE(dead["watch"]["CamaraEstadisticas"]["active"].get<bool>());
    auto back = at(31);
    EXPECT_FALSE(back["watch"]["CamaraEstadisticas"]["active"].get<bool>()) << "nothing of the panel stays";
    // Measured against the wallet at death and not against 100, because stardust picked up before
    // it counts as well.
    EXPECT_EQ(back["store"]["TotalStardusts"], dead["store"]["TotalStardusts"].get<int>() - 50) << "the first revive costs 50";
    EXPECT_LT(back["watch"]["Nuko"]["position"][1].get<double>(), dead["watch"]["Nuko"]["position"][1].get<double>() - 2)
        << "not put back inside the meteor that killed him";
    auto later = at(38);  // "Go" at about 33 s, and the protection over
    auto hearts = later["watch"]["DibujadorCorazones"]["components"]["DibujadorCorazones"];
    EXPECT_EQ(later["timeScale"], 1);
    // The one death is the one before the revive; a second would mean that he was put back into
    // danger.
    EXPECT_EQ(later["audio"]["plays"].value("die", 0), 1) << "he survives the first seconds with one heart";
    EXPECT_EQ(hearts["Indice"], 2);
    EXPECT_FALSE(hearts["Protegido"].get<bool>());
    // The restart countdown ends at about 33 s, so he has some five seconds to cover these 10
    // units.
    EXPECT_GT(later["watch"]["Nuko"]["position"][0].get<double>(), back["watch"]["Nuko"]["position"][0].get<double>() + 10)
        << "and runs on";
}

}  // namespace
