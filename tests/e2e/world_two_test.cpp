// World 1 into world 2 through the real binary on one store: the pilot beats the first boss,
// the results' "next" opens the flight to the desert planet, the pilot flies it to its results,
// and their "next" lands on the desert planet (its arrival, then its first level, still a
// stand-in that goes back to the galaxy), where the second planet and its first level are open.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/e2e/run_binary.h"

namespace {

// Runs `scene` with the pilot on the store `store`, then again with the same seed up to the
// moment the first run ended (its results panel in), tapping "BotonSiguiente" there and playing
// `after` once the scene it loads is in; the second run's report.
nlohmann::json jugarYSeguir(const std::filesystem::path& dir, const std::string& store, const std::string& scene,
                            const std::string& after, const std::string& watch, double extra) {
    auto r = e2e::runNuko("--autoplay --headless --scene " + scene + " " + store + " --report " + (dir / "a.json").string());
    EXPECT_EQ(r.status, 0) << r.output;
    auto primera = e2e::readJson(dir / "a.json");
    EXPECT_TRUE(primera["autoplay"]["finished"].get<bool>()) << r.output;
    const double fin = primera["frames"].get<double>() / 60.0;

    std::ofstream(dir / "seguir.txt") << fin << " tap-object BotonSiguiente\n" << after;
    r = e2e::runNuko("--autoplay --headless --scene " + scene + " " + store + " --seconds " + std::to_string(fin + extra) +
                     " --input " + (dir / "seguir.txt").string() + (watch.empty() ? "" : " --watch " + watch) +
                     " --report " + (dir / "b.json").string());
    EXPECT_EQ(r.status, 0) << r.output;
    return e2e::readJson(dir / "b.json");
}

std::vector<std::string> escenas(const nlohmann::json& report) { return e2e::sceneLoads(report).names; }

TEST(MundoDos, FromTheFirstBossThroughTheFlightToTheGalaxyWithTheSecondPlanetOpen) {
    auto dir = e2e::tempDir("world-two");
    const std::string store = "--store " + (dir / "save.db").string();

    // The boss beaten: its results' "next" flies on.
    auto jefe = jugarYSeguir(dir, store, "Nivel103", "", "", 3);
    auto vistas = escenas(jefe);
    ASSERT_FALSE(vistas.empty());
    EXPECT_EQ(vistas.back(), "Interlude1") << "the boss's results go on to the flight";
    EXPECT_TRUE(jefe["store"]["DatosBloqueo"][3].get<bool>()) << "the flight's slot opens with the boss";

    // The flight to its results, and "next" to the desert planet's arrival and first level, then
    // the galaxy: planet 2 is open, its first level too.
    auto vuelo = jugarYSeguir(dir, store, "Interlude1", "after MainScene\n2 tap-object Planeta2\n",
                              "Planeta2,BotonNivel201", 32);
    vistas = escenas(vuelo);
    ASSERT_FALSE(vistas.empty());
    EXPECT_EQ(vistas, (std::vector<std::string>{"Interlude1", "ArrivalWorld2", "Nivel201", "MainScene"}));
    auto& st = vuelo["store"];
    EXPECT_TRUE(st["DatosPlaneta"][1].get<bool>());
    EXPECT_TRUE(st["DatosBloqueo"][4].get<bool>()) << "Nivel201 opens";
    EXPECT_NE(st["DatosRanking"][3], "SC") << "the pilot flew through rings";
    EXPECT_FALSE(vuelo["watch"]["Planeta2"]["components"]["LoadPlanet"]["Islocked"].get<bool>());
    EXPECT_TRUE(vuelo["watch"]["BotonNivel201"]["components"]["LoadScene"]["NivelDesbloqueado"].get<bool>());
}

}  // namespace
