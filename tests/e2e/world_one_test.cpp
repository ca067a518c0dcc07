// World 1 from the galaxy to the boss, through the real binary on one store: each time the
// galaxy's planet 1 list opens the next level, the autoplay pilot plays that level to its
// results, and the store shows what it won.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/e2e/run_binary.h"

namespace {

struct Nivel {
    const char* escena;
    int slot;
};

TEST(MundoUno, TheGalaxyOpensEachLevelInTurnAndThePilotPlaysWorldOneToItsBoss) {
    auto dir = e2e::tempDir("world-one");
    const std::string store = "--store " + (dir / "save.db").string();
    auto galaxia = [&](const char* boton, const char* escena) {
        // The menu opens on the galaxy: planet 1 shows its list of levels...
        std::ofstream(dir / "planet.txt") << "2 tap-object Planeta1\n";
        auto r = e2e::runNuko("--headless --scene MainScene --seconds 4 " + store + " --input " +
                              (dir / "planet.txt").string() + " --watch BotonNivel101,BotonNivel102,BotonNivel103 --report " +
                              (dir / "g.json").string());
        EXPECT_EQ(r.status, 0) << r.output;
        auto lista = e2e::readJson(dir / "g.json");
        // ...and the level's button opens it (the boss level after its intro, skipped).
        std::ofstream(dir / "level.txt") << "2 tap-object Planeta1\n3 tap-object " << boton
                                         << "\nafter IntroBoss01\n1 tap-object Skip\n";
        r = e2e::runNuko("--headless --scene MainScene --seconds 9 " + store + " --input " + (dir / "level.txt").string() +
                         " --report " + (dir / "l.json").string());
        EXPECT_EQ(r.status, 0) << r.output;
        auto abre = e2e::readJson(dir / "l.json");
        EXPECT_EQ(abre["scenes"].back()["name"], escena) << boton << " opens " << escena;
        return lista;
    };
    auto abierto = [](const nlohmann::json& report, const char* boton) {
        return report["watch"][boton]["components"]["LoadScene"]["NivelDesbloqueado"].get<bool>();
    };

    // A fresh store: only level 1 is open.
    auto g = galaxia("BotonNivel101", "Nivel101");
    EXPECT_TRUE(abierto(g, "BotonNivel101"));
    EXPECT_FALSE(abierto(g, "BotonNivel102"));
    EXPECT_FALSE(abierto(g, "BotonNivel103"));

    const Nivel niveles[] = {{"Nivel101", 0}, {"Nivel102", 1}, {"Nivel103", 2}};
    const char* siguiente[] = {"BotonNivel102", "BotonNivel103", nullptr};
    for (int i = 0; i < 3; ++i) {
        const Nivel& n = niveles[i];
        SCOPED_TRACE(n.escena);
        auto r = e2e::runNuko(std::string("--autoplay --headless --scene ") + n.escena + " " + store + " --report " +
                              (dir / "r.json").string());
        ASSERT_EQ(r.status, 0) << r.output;
        auto report = e2e::readJson(dir / "r.json");
        auto pilot = report["autoplay"];
        ASSERT_TRUE(pilot["finished"].get<bool>()) << r.output;
        auto& st = report["store"];
        EXPECT_EQ(st["DatosRanking"][n.slot], pilot["class"]);
        EXPECT_TRUE(st["DatosBloqueo"][n.slot + 1].get<bool>()) << "the next slot opens";
        EXPECT_GE(st["TotalStardusts"].get<int>(), pilot["stardust"].get<int>());
        EXPECT_EQ(st["DatosPlaneta"][1].get<bool>(), i == 2) << "planet 2 opens with the boss beaten, not before";
        if (siguiente[i]) {
            auto after = galaxia(siguiente[i], niveles[i + 1].escena);
            EXPECT_TRUE(abierto(after, siguiente[i]));
            if (i == 0) {
                EXPECT_FALSE(abierto(after, "BotonNivel103"));
            }
        }
    }
}

}  // namespace
