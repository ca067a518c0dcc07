// The score carried through a run and the two endings without a rating: the final level and
// the reward level.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/render/text_label.h"
#include "engine/render/ui.h"
#include "engine/tween/tween_system.h"
#include "game/core/Cronometro.h"
#include "game/core/ManejadorNiveles.h"
#include "game/shared/SaveData.h"
#include "game/shared/SceneNames.h"
#include "game/effects/RandomizeColorLabel.h"
#include "game/progress/AnimarMenu.h"
#include "game/progress/EstadisticasFinal.h"
#include "game/progress/EstadisticasRewards.h"
#include "game/progress/MostrarScoreAcumulado.h"
#include "game/progress/ScoreAcumuladoScript.h"
#include "game/shared/Leaderboard.h"

namespace nuko::progress_test {

// The platform's leaderboard as the final results see it: keeps every report and answers it.
class TableroDePrueba : public eng::Component, public Leaderboard {
public:
    // Grows by one entry per call, so a size of 1 shows both that a report was made and that it
    // was not repeated.
    std::vector<eng::Json> reportes;
    // The answer given to `done`. It has to be set before the results run, because the answer
    // comes inside the call.
    bool exito = true;
    // Answers before it returns, so whatever the caller logs from its callback is already in the
    // log sink when `HacerEstadistica` returns. The report is kept first, so one answered with
    // false still counts. The board name is copied into a string because a view need not outlive
    // the call.
    void ReportScore(long long score, std::string_view board, std::function<void(bool)> done) override {
        reportes.push_back({{"score", score}, {"board", std::string(board)}});
        done(exito);
    }
    ENG_NO_FIELDS(TableroDePrueba)
};
ENG_REGISTER(TableroDePrueba);

namespace {

namespace fs = std::filesystem;

// ---- the carried score, across real scene loads

// Build index 0 a loading scene with the first holder, 1 the menu, 2 a level that takes the
// carried score, 3 one that does not; the menu and the first level hold holders of their own.
class ScoreAcumuladoEntreEscenas : public ::testing::Test {
protected:
    // The process id keeps test processes that run side by side out of each other's files.
    fs::path dir = fs::temp_directory_path() / ("score_acumulado_" + std::to_string(::getpid()));
    std::unique_ptr<eng::World> world;

    // Writes a small project to disk and opens a world on it. Each stream is a temporary, closed
    // at the end of its own statement, so every file is complete before the world reads the build
    // list.
    void SetUp() override {
        fs::create_directories(dir / "scenes");
        std::ofstream(dir / "build.json") << R"({"scenes": [
            {"name": "Carga", "file": "scenes/carga.json"}, {"name": "MainScene", "file": "scenes/menu.json"},
            {"name": "Nivel101", "file": "scenes/n101.json"}, {"name": "Nivel404", "file": "scenes/n404.json"}]})";
        // Stops right after the colon: each scene appends its own number and the closing brackets,
        // as in `700}]}`.
        const std::string holder = R"({"name": "AcumulacionScore", "components": [{"type": "ScoreAcumuladoScript", "ScoreAcumulado": )";
        const std::string mostrar = R"({"name": "TextoAcumulado", "components": [{"type": "TextLabel"}, {"type": "MostrarScoreAcumulado"}]})";
        const std::string keeper = R"({"name": "ManejadorNiveles", "tag": "Niveles", "components": [{"type": "ManejadorNiveles"}]})";
        // 700 here against 5 in the later scenes tells the carried holder from a scene's own.
        std::ofstream(dir / "scenes" / "carga.json") << R"({"name": "Carga", "objects": [)" << holder << "700}]}]}";
        std::ofstream(dir / "scenes" / "menu.json") << R"({"name": "MainScene", "objects": [)" << holder << "5}]}, "
                                                      << mostrar << "]}";
        std::ofstream(dir / "scenes" / "n101.json") << R"({"name": "Nivel101", "objects": [)" << keeper << ", " << holder
                                                     << "5}]}, " << mostrar << "]}";
        std::ofstream(dir / "scenes" / "n404.json") << R"({"name": "Nivel404", "objects": [)" << keeper << "]}";
        world = std::make_unique<eng::World>(dir.string());
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs on
        // a world without its scene list.
        ASSERT_TRUE(world->loadBuildList()) << world->lastError();
    }
    void TearDown() override {
        // The world goes first, so that nothing is still using the directory when it is deleted.
        world.reset();
        fs::remove_all(dir);
    }
    // Loads by position in the build list and runs one frame, which gives the new scene's
    // components their start before anything is checked.
    void load(int index) {
        ASSERT_TRUE(world->loadSceneNow(index)) << world->lastError();
        world->frame(1 / 60.f);
    }
    // Looked up again on each call, so after a load it gives the holder that is there now. The
    // result is not checked for null: one must exist.
    ScoreAcumuladoScript* holder() const { return world->find(ObjectNames::AcumulacionScore)->get<ScoreAcumuladoScript>(); }
    // Only the two level scenes, 2 and 3, contain a keeper, so this must not be called after
    // loading 0 or 1.
    int keeperScore() const { return world->find(ObjectNames::ManejadorNiveles)->get<ManejadorNiveles>()->ScoreAcumulado; }
    // The label exists in the menu and in Nivel101 only.
    std::string shown() const { return world->find("TextoAcumulado")->get<eng::TextLabel>()->text; }
};

// Follows one holder from the loading scene through two levels. The keeper's number shows what it
// was handed, since its stored starting value is known each time.
TEST_F(ScoreAcumuladoEntreEscenas, ALaterHolderGivesWayAndLevelsTakeTheCarriedValue) {
    load(0);
    // Kept to compare identity after the load: an equal score alone would not prove that the same
    // object survived.
    ScoreAcumuladoScript* first = holder();
    SaveData(*world).set(SaveKeys::ScoreAcumulado, 100);  // what the keeper starts from

    load(2);
    EXPECT_EQ(world->findAllOfType<ScoreAcumuladoScript>().size(), 1u) << "the level's own holder is gone";
    EXPECT_EQ(holder(), first);
    EXPECT_EQ(holder()->ScoreAcumulado, 700);
    EXPECT_EQ(shown(), "700");
    // The stored 100 plus the carried 700 makes 800. With the level's own holder it would have
    // been 105.
    EXPECT_EQ(keeperScore(), 100 + 700);
    // The keeper receives the whole new total of 740, not the 40 just added, so it goes from 800
    // to 1540.
    holder()->AcumularScore(40, {});
    EXPECT_EQ(holder()->ScoreAcumulado, 740);
    EXPECT_EQ(keeperScore(), 800 + 740) << "the new total goes to the level's keeper";

    // Stored again so that the next keeper starts from a known 100. Had Nivel404 taken the carried
    // 740 as well, it would read 840.
    SaveData(*world).set(SaveKeys::ScoreAcumulado, 100);
    load(3);
    EXPECT_EQ(keeperScore(), 100) << "a scene off the list gets nothing";
}

// Three ways to zero: loading the menu, clearing the save and the `ReiniciarScore` message. Each
// must clear the holder and the stored value together, or one would bring the old score back
// through the other.
TEST_F(ScoreAcumuladoEntreEscenas, TheMenuANewGameAndTheEndButtonsReset) {
    load(0);
    SaveData(*world).set(SaveKeys::ScoreAcumulado, 300);
    load(1);
    // Zero is neither the 700 carried in nor the 5 of the menu's own holder.
    EXPECT_EQ(holder()->ScoreAcumulado, 0);
    EXPECT_EQ(SaveData(*world).get(SaveKeys::ScoreAcumulado), 0);
    EXPECT_EQ(shown(), "0");

    for (int how = 0; how < 2; ++how) {
        // Both values are raised again in each round, so the second way cannot pass on the zeros
        // left by the first.
        holder()->ScoreAcumulado = 250;
        SaveData(*world).set(SaveKeys::ScoreAcumulado, 250);
        // Only the save is called here, yet the holder in the scene must drop to 0 as well.
        if (how == 0) SaveData(*world).Borrar(0);
        else world->find(ObjectNames::AcumulacionScore)->sendMessage("ReiniciarScore");
        EXPECT_EQ(holder()->ScoreAcumulado, 0) << how;
        EXPECT_EQ(SaveData(*world).get(SaveKeys::ScoreAcumulado), 0) << how;
    }
}

// ---- the final level

constexpr int kSlotFinal = 16;
// The planet the ending unlocks. The ending also opens the slot after `kSlotFinal`, which is 17.
constexpr int kPlanetaFinal = 3;

struct Final {
    eng::World world;
    // Built from `world`, so it must stay declared after it: members are initialised in the order
    // of declaration.
    SaveData save{world};
    EstadisticasFinal* est = nullptr;
    ScoreAcumuladoScript* holder = nullptr;
    TableroDePrueba* tablero = nullptr;
    eng::AudioSource* musica = nullptr;
    eng::Object* panel = nullptr;
    eng::Object *resucitar = nullptr, *objetosPausa = nullptr, *objetosFin = nullptr;
    eng::UiImage* pausa = nullptr;
    std::array<eng::TextLabel*, 2> labels{};
    eng::TextLabel* record = nullptr;

    // Builds the scene in the state before an ending, with the resurrect and pause groups on and
    // the end group, record label and panel off, so that an ending has to flip each of them.
    Final() {
        eng::Object* camara = world.createObject("CamaraNuko");
        camara->add<eng::Camera>();
        musica = camara->add<eng::AudioSource>();
        musica->setClip(eng::ClipRef("zap"));
        // The starting clip loops so that the ending is seen to change the clip and to clear the
        // loop as well.
        musica->setLoop(true);
        holder = world.createObject(std::string(ObjectNames::AcumulacionScore))->add<ScoreAcumuladoScript>();
        tablero = world.createObject("Servicios")->add<TableroDePrueba>();
        world.createObject(std::string(ObjectNames::Crono))->add<Cronometro>()->seconds = 33;
        pausa = world.createObject(std::string(ObjectNames::Pause))->add<eng::UiImage>();

        panel = world.createObject("PanelFinal");
        // The test for the slide compares against this x of 20.
        panel->setLocalPosition({20, 0, 0});
        panel->add<AnimarMenu>();
        resucitar = world.createObject("ObjetosResucitar", panel);
        objetosPausa = world.createObject("ObjetosPausa", panel);
        objetosFin = world.createObject("ObjetosFin", panel);
        objetosFin->setActive(false);
        for (int i = 0; i < 2; ++i) labels[i] = world.createObject("Label" + std::to_string(i), panel)->add<eng::TextLabel>();
        record = world.createObject("NewRecord", panel)->add<eng::TextLabel>();
        record->object().setActive(false);
        panel->setActive(false);

        est = world.createObject(std::string(ObjectNames::FinEscena))->add<EstadisticasFinal>();
        est->NivelGuardarDatos = kSlotFinal;
        est->NivelPlaneta = kPlanetaFinal;
        est->CamaraEstadisticas = panel;
        est->ObjetosResucitar = resucitar;
        est->ObjetosPausa = objetosPausa;
        est->ObjetosFin = objetosFin;
        est->LabelEstadisticas = {labels[0], labels[1]};
        est->NewRecord = record;
        est->MusicaFinal = eng::ClipRef("powerup");
        // The first frame comes after all the fields are filled, so the components start with
        // their references in place.
        world.frame(1 / 60.f);
    }
};

// Trigger 0 is the full ending, 1 only stores and reports a better score, and 2 only opens the
// panel. The two flags in each case say which of these effects to expect.
TEST(FinalResults, EachTriggerDoesItsPartAndAlwaysWritesTheTexts) {
    struct Case { int trigger; bool termina, mejorGuardado; };
    for (Case c : {Case{0, true, true}, Case{1, false, true}, Case{2, false, false}}) {
        SCOPED_TRACE(c.trigger);
        // A new world for each case, as unlocks and the stored best would otherwise leak into the
        // next one.
        Final f;
        f.save.set(SaveKeys::DatosScore, 1000);
        f.holder->ScoreAcumulado = 2500;
        f.est->HacerEstadistica(c.trigger);

        EXPECT_TRUE(f.panel->activeSelf());
        f.world.frame(1 / 60.f);
        // One frame must already have moved the panel left of 20, also for trigger 0, where the
        // time scale is found at 0 below.
        EXPECT_LT(f.panel->localPosition().x, 20) << "sliding in";
        EXPECT_EQ(f.save.levelUnlocked(kSlotFinal + 1), c.termina);
        EXPECT_EQ(f.save.planetUnlocked(kPlanetaFinal), c.termina);
        EXPECT_EQ(f.world.timeScale(), c.termina ? 0.f : 1.f);
        EXPECT_EQ(f.pausa->enabled(), !c.termina);
        EXPECT_EQ(f.resucitar->activeSelf(), !c.termina);
        EXPECT_EQ(f.objetosPausa->activeSelf(), !c.termina);
        EXPECT_EQ(f.objetosFin->activeSelf(), c.termina);
        EXPECT_EQ(f.musica->clip.name(), c.termina ? "powerup" : "zap");
        EXPECT_EQ(f.musica->isPlaying(), c.termina);
        EXPECT_EQ(f.musica->loop, !c.termina) << "the closing music plays once";

        EXPECT_EQ(f.save.get(SaveKeys::DatosScore), c.mejorGuardado ? 2500 : 1000);
        EXPECT_EQ(f.tablero->reportes.size(), c.mejorGuardado ? 1u : 0u);
        // The timer stands at 33 in all three cases, but only the ending shows it. The others
        // still write their text, as " 0" with its leading space.
        EXPECT_EQ(f.labels[0]->text, c.termina ? " 33" : " 0");
        // Trigger 2 shows " 0" even though 1000 is stored and 2500 was accumulated.
        EXPECT_EQ(f.labels[1]->text, c.mejorGuardado ? " 2500" : " 0");
    }
}

TEST(FinalResults, ANewBestIsReportedOnceShownAndBlinks) {
    struct Case { int guardado, acumulado; bool exito; const char* mostrado; const char* registro; };
    // 2500 over 1000 is a record whether or not the report succeeds. 2500 under 3000 is none, and
    // neither is 2500 against 2500: only a strictly higher score counts.
    for (Case c : {Case{1000, 2500, true, " 2500", "Reported score successfully"},
                   Case{1000, 2500, false, " 2500", "Failed to report score"}, Case{3000, 2500, true, " 3000", nullptr},
                   Case{2500, 2500, true, " 2500", nullptr}}) {
        SCOPED_TRACE(std::to_string(c.guardado) + " " + std::to_string(c.exito));
        Final f;
        f.save.set(SaveKeys::DatosScore, c.guardado);
        f.holder->ScoreAcumulado = c.acumulado;
        f.tablero->exito = c.exito;
        std::ostringstream log;
        // The sink refers to the local `log`, so the previous one is kept and put back before the
        // checks, any of which may leave the test early.
        eng::DebugLogSink antes = eng::setDebugLogSink([&log](const std::string& l) { log << l << "\n"; });
        f.est->HacerEstadistica(0);
        f.est->HacerEstadistica(0);  // the boss beaten and the end volume entered: one ending
        eng::setDebugLogSink(std::move(antes));
        int musica = 0;
        // Counts how often the closing clip was started. Looking at the source alone could not
        // tell one start from two.
        for (const auto& p : f.world.system<eng::AudioSystem>().engine().log()) musica += p.clip == "powerup";
        EXPECT_EQ(musica, 1);

        const bool record = c.registro != nullptr;
        ASSERT_EQ(f.tablero->reportes.size(), record ? 1u : 0u);
        if (record) {
            EXPECT_EQ(f.tablero->reportes[0]["score"], c.acumulado);
            EXPECT_EQ(f.tablero->reportes[0]["board"], "GC_TotalScore");
            EXPECT_NE(log.str().find(c.registro), std::string::npos) << log.str();
        }
        EXPECT_EQ(f.record->object().activeSelf(), record);
        EXPECT_EQ(f.labels[1]->text, c.mostrado);
        auto* parpadeo = f.labels[1]->object().get<RandomizeColorLabel>();
        // The blink component may not exist when there is no record, so a null pointer counts as
        // not blinking.
        EXPECT_EQ(parpadeo && parpadeo->enabled(), record);
        EXPECT_EQ(f.save.get(SaveKeys::DatosScore), std::max(c.guardado, c.acumulado));
    }
}

// ---- the reward level

TEST(RewardResults, ThePanelsSlideInOneFrameApartAndNothingIsStored) {
    eng::World world;
    // The 12 is expected to turn up in the results object's own `Stardust` below.
    world.createObject(std::string(ObjectNames::ManejadorNiveles))->add<ManejadorNiveles>()->Stardust = 12;
    std::array<AnimarMenu*, 2> menus{};
    for (int i = 0; i < 2; ++i) {
        eng::Object* p = world.createObject("Panel" + std::to_string(i));
        p->setLocalPosition({20, 0, 0});
        menus[i] = p->add<AnimarMenu>();
    }
    eng::Object* panel = world.createObject("CamaraEstadisticas");
    panel->setActive(false);
    eng::Object* botones = world.createObject("CamaraBotonFin");
    eng::Object* boton = world.createObject("BotonMenu", botones);
    // The button is off in itself and not just through its parent, so switching on
    // `CamaraBotonFin` alone would not be enough.
    boton->setActive(false);
    botones->setActive(false);
    auto* est = world.createObject(std::string(ObjectNames::FinEscena))->add<EstadisticasRewards>();
    est->CamaraEstadisticas = panel;
    est->CamaraBotonFin = botones;
    est->ScriptMenu = {menus[0], menus[1]};
    world.frame(1 / 60.f);

    est->HacerEstadistica(0);
    // The last panel starts inside the call and the first one a frame later, so the order runs
    // from the end of `ScriptMenu` to its beginning.
    EXPECT_TRUE(eng::isTweening(menus[1]->object()));
    EXPECT_FALSE(eng::isTweening(menus[0]->object()));
    world.frame(1 / 60.f);
    EXPECT_TRUE(eng::isTweening(menus[0]->object()));
    EXPECT_EQ(est->Stardust, 12);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(botones->activeSelf());
    EXPECT_TRUE(boton->activeSelf());
    SaveData save(world);
    // Asks whether the keys exist, because a stored zero or empty value would look the same as
    // nothing when read.
    EXPECT_FALSE(save.has(SaveKeys::DatosRanking));
    EXPECT_FALSE(save.has(SaveKeys::DatosBloqueo));
    EXPECT_FALSE(save.has(SaveKeys::DatosStardust));
}

}  // namespace
}  // namespace nuko::progress_test
