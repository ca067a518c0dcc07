// The flight stage's frame in the real binary: the test stage PruebaVuelo (the frame around a
// ship that stands still) pauses by its button and by Escape, shows the pause view and resumes.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/e2e/run_binary.h"

namespace {

// Plays a short touch or key script on the test stage and returns the JSON report, which the test
// below reads as the state at the end of the run. Each run therefore stops one second after its
// last input, and each step to be checked needs a run of its own. A bad status or a warning is
// recorded without stopping, so the report is still read after a failure.
nlohmann::json correr(const char* nombre, const char* guion, double segundos) {
    auto dir = e2e::tempDir(nombre);
    std::ofstream(dir / "input.txt") << guion;
    auto r = e2e::runNuko("--headless --scene scenes/PruebaVuelo.json --store :memory: --seconds " +
                          std::to_string(segundos) + " --input " + (dir / "input.txt").string() +
                          " --watch CamaraEstadisticas,ObjetosPausa,ObjetosFinal,ObjetosMorir,Pause,LabelStardustPausa"
                          " --report " + (dir / "r.json").string());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("warning"), std::string::npos) << r.output;
    return e2e::readJson(dir / "r.json");
}

TEST(FlightFrame, ThePauseButtonShowsThePauseViewAndTheResumeButtonTakesItAway) {
    auto pausado = correr("flight-pause", "1 tap-object Pause\n", 2);
    EXPECT_EQ(pausado["timeScale"], 0.0);
    auto& w = pausado["watch"];
    EXPECT_TRUE(w["CamaraEstadisticas"]["active"].get<bool>());
    EXPECT_TRUE(w["ObjetosPausa"]["active"].get<bool>());
    EXPECT_FALSE(w["ObjetosFinal"]["active"].get<bool>());
    EXPECT_FALSE(w["ObjetosMorir"]["active"].get<bool>());
    EXPECT_FALSE(w["Pause"]["active"].get<bool>());
    EXPECT_EQ(w["LabelStardustPausa"]["components"]["TextLabel"]["text"], " 0");

    // The second tap comes while the time scale is 0, so the script's seconds must go on counting
    // during a pause.
    auto seguido = correr("flight-resume", "1 tap-object Pause\n2 tap-object BotonResume\n", 3);
    EXPECT_EQ(seguido["timeScale"], 1.0);
    EXPECT_FALSE(seguido["watch"]["CamaraEstadisticas"]["active"].get<bool>());
    EXPECT_TRUE(seguido["watch"]["Pause"]["active"].get<bool>());

    // An odd number of presses: paused at 1, running at 2, paused at 3. An even number would end
    // like a run where Escape did nothing.
    auto tecla = correr("flight-escape", "1 key escape\n2 key escape\n3 key escape\n", 4);
    EXPECT_EQ(tecla["timeScale"], 0.0) << "Escape pauses, resumes and pauses again";
    EXPECT_TRUE(tecla["watch"]["ObjetosPausa"]["active"].get<bool>());
}

}  // namespace
