// The first boss's intro through the real binary: the galaxy's Nivel103 button plays IntroBoss01
// before the fight until it has been watched, the skip button works by pointer, keys and pad at
// its first press, and the watched intro replays from the profile screen.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/run_binary.h"

namespace {

namespace fs = std::filesystem;

// A player who has finished Nivel102: levels 1 to 3 of planet 1 open, the intro not seen.
fs::path storeBeforeTheBoss(const fs::path& dir) {
    const fs::path file = dir / "save.db";
    std::string open = "[true,true,true";
    for (int i = 3; i < 20; ++i) open += ",false";
    open += "]";
    auto r = e2e::storeSet("--store " + file.string(), {"PrimeraVez 1 --kind int", "DatosBloqueo '" + open + "' --kind 'bool[]'"});
    EXPECT_EQ(r.status, 0) << r.output;
    return file;
}

struct MenuRun {
    std::vector<std::string> scenes;
    std::vector<double> loadedAt;  // seconds after the start
    nlohmann::json report;
};

// The menu with `script` as input for `seconds`, on `store`.
MenuRun menu(const fs::path& dir, const fs::path& store, const std::string& script, double seconds,
         const std::string& watch = "") {
    std::ofstream(dir / "input.txt") << script;
    auto r = e2e::runNuko("--headless --scene MainScene --seconds " + std::to_string(seconds) +
                          " --store " + store.string() + " --input " + (dir / "input.txt").string() +
                          (watch.empty() ? "" : " --watch " + watch) + " --report " + (dir / "r.json").string());
    EXPECT_EQ(r.status, 0) << r.output;
    MenuRun out;
    out.report = e2e::readJson(dir / "r.json");
    auto loads = e2e::sceneLoads(out.report);
    out.scenes = loads.names;
    for (long long f : loads.frames) out.loadedAt.push_back(double(f) / 60.0);
    return out;
}

const std::string kToTheBoss = "2 tap-object Planeta1\n3 tap-object BotonNivel103\n";
using Scenes = std::vector<std::string>;

TEST(BossIntro, TheBossButtonPlaysTheIntroFirstItsSkipWorksAtOnePressAndThenTheButtonGoesStraightToTheFight) {
    for (const char* skip : {"tap-object Skip", "key return", "key space", "key escape", "key pad a", "key pad b"}) {
        SCOPED_TRACE(skip);
        auto dir = e2e::tempDir("boss-intro");
        const fs::path store = storeBeforeTheBoss(dir);

        MenuRun first = menu(dir, store, kToTheBoss + "after IntroBoss01\n1.5 " + skip + "\n", 10, "BOSS");
        ASSERT_EQ(first.scenes, (Scenes{"MainScene", "IntroBoss01", "Nivel103"}));
        // Skipped 1.5 s in, the cover and the music take 2 s more; the whole intro runs 23 s.
        EXPECT_NEAR(first.loadedAt[2] - first.loadedAt[1], 3.5, 0.2) << "skipped at the first press";
        EXPECT_EQ(first.report["store"]["IntroBoss01"], 1);
        EXPECT_TRUE(first.report["watch"]["BOSS"]["active"].get<bool>()) << "the fight is on";

        MenuRun again = menu(dir, store, kToTheBoss, 6);
        EXPECT_EQ(again.scenes, (Scenes{"MainScene", "Nivel103"})) << "watched: straight into the fight";
    }
}

TEST(BossIntro, AWatchedIntroReplaysFromTheProfileScreenAndOneNotWatchedStaysLocked) {
    auto dir = e2e::tempDir("boss-intro-profile");
    const fs::path store = storeBeforeTheBoss(dir);
    // The menu opens on the galaxy; its back button leads to the title screen and its profile button.
    const std::string profile = "1.5 tap-object Salir\n3 tap-object BotonPerfil\n";

    MenuRun locked = menu(dir, store, profile + "4 tap-object IntroIntroBoss01\n", 7, "CandadoIntroBoss01");
    EXPECT_EQ(locked.scenes, (Scenes{"MainScene"})) << "not watched yet: the tap does nothing";
    EXPECT_TRUE(locked.report["watch"]["CandadoIntroBoss01"]["active"].get<bool>()) << "the padlock shows";

    // Watched to its end this time, nothing skipped: 4 + 4 + 3 + 4 s of panels, a 2 s fade
    // after each and the 2 s of the music's fade.
    MenuRun watched = menu(dir, store, kToTheBoss, 32);
    ASSERT_EQ(watched.scenes, (Scenes{"MainScene", "IntroBoss01", "Nivel103"}));
    EXPECT_NEAR(watched.loadedAt[2] - watched.loadedAt[1], 25, 0.3);
    EXPECT_EQ(watched.report["store"]["IntroBoss01"], 1);

    MenuRun replay = menu(dir, store, profile + "4 tap-object IntroIntroBoss02\n4.5 tap-object IntroIntroBoss01\n", 7);
    EXPECT_EQ(replay.scenes, (Scenes{"MainScene", "IntroBoss01"}))
        << "the watched intro replays; the next boss's, not watched, stays locked";
}

}  // namespace
