// The results of a flight stage: the empty bar's end (the planet, the camera, the 3 s wait), the
// rating by the last ring with its stars and gem, what is stored and that it is stored whole,
// the pause and death views; the running score; the bonus stage button.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <cmath>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/text_label.h"
#include "engine/render/ui.h"
#include "engine/store/store_system.h"
#include "game/camera/ScrollAutomaticoNuevo.h"
#include "game/core/ManejadorNiveles.h"
#include "game/flight/BarraNave.h"
#include "game/flight/ControlNave.h"
#include "game/frontend/LoadPlanet.h"
#include "game/progress/AddScoreBonus.h"
#include "game/progress/AnimarMenu.h"
#include "game/progress/CargarEscenaBonus.h"
#include "game/progress/EstadisticaBonus.h"
#include "game/shared/SaveData.h"
#include "game/shared/SceneNames.h"
#include "tests/engine/store/temp_dir.h"
#include "tests/game/progress/results_test_util.h"
#include "tests/temp_content.h"

namespace nuko::bonus_results_test {
namespace {

using results_test::kFuera;

// The stage stores under slot 3, so its results open slot 4 and must leave slot 5 shut. The planet
// has its own index, and because 3 and 1 differ, a swap of the two would show up in the checks.
constexpr int kSlot = 3;
constexpr int kPlaneta = 1;

// A flight stage's end as the frame builds it: the score keeper, the pause button, the camera
// follower, the panel (slide, star and gem places, coloured stars and gem at scale 0, four labels,
// the record label, crown, end group) and the results on "FinEscena".
struct Etapa : results_test::PanelEstrellas {
    ManejadorNiveles* niveles = nullptr;
    EstadisticaBonus* est = nullptr;
    ScrollAutomaticoNuevo* camara = nullptr;
    eng::Object* panel = nullptr;
    eng::Object* objetosFinal = nullptr;
    eng::UiImage* pausa = nullptr;
    eng::UiImage* corona = nullptr;
    eng::TextLabel* record = nullptr;

    // The results component is given the panel parts through its fields, but not the score keeper
    // or the pause button. It has to find those two in the world, so both must exist, under these
    // names, before the end is run.
    Etapa() {
        eng::Object* k = world.createObject(std::string(ObjectNames::ManejadorNiveles));
        niveles = k->add<ManejadorNiveles>();
        pausa = world.createObject(std::string(ObjectNames::Pause))->add<eng::UiImage>();
        eng::Object* nave = world.createObject("Nave");
        nave->setTag(std::string(Tags::Player));
        eng::Object* cam = world.createObject(std::string(ObjectNames::CamaraNuko));
        camara = cam->add<ScrollAutomaticoNuevo>();
        camara->Target = nave;

        panel = world.createObject("CamaraEstadisticas");
        panel->setLocalPosition({20, 0, 0});
        panel->add<AnimarMenu>();
        objetosFinal = world.createObject("ObjetosFinal", panel);
        // Switched off by its own flag as well as through the panel, so the tests can tell the
        // end, which turns it on, from pause and death, which show the panel alone.
        objetosFinal->setActive(false);
        corona = world.createObject("Corona", panel)->add<eng::UiImage>();
        corona->setEnabled(false);
        record = world.createObject("NuevoRecord", panel)->add<eng::TextLabel>();
        record->setEnabled(false);
        crearEstrellas(panel, {0, 0, 1}, {0, 0, 1});
        panel->setActive(false);

        est = world.createObject(std::string(ObjectNames::FinEscena))->add<EstadisticaBonus>();
        est->NivelGuardarDatos = kSlot;
        est->NivelPlaneta = kPlaneta;
        est->CamaraEstadisticas = panel;
        est->ObjetosFinal = objetosFinal;
        est->Corona = corona;
        est->NewRecord = record;
        conectarEstrellas(*est);
        // The references above are filled in before this first frame runs. Anything a test sets on
        // the stage afterwards arrives after one update has already passed.
        world.frame(1 / 60.f);
    }

    // The fuel is gone with the last ring passed `aro`; the results 3 s later.
    void terminar(int aro) {
        // The ring must be set before the end is started. The run goes 0.05 s beyond the 3 s wait,
        // so on return the panel is open and the star sequence is about 0.05 s old; later waits in
        // the tests count from there.
        est->setEstrellas(aro);
        est->ActivarFinal();
        run(3.05);
    }
};

// ---- the end of the stage

TEST(BonusEnd, TheEmptyBarOpensThePlanetAtOnceAndTheResultsComeThreeSecondsLater) {
    Etapa e;
    e.niveles->Stardust = 12;
    e.est->setEstrellas(2);
    e.est->ActivarFinal();
    EXPECT_TRUE(e.save.planetUnlocked(kPlaneta)) << "whatever the result, before the panel";
    e.run(2.5);
    EXPECT_NEAR(e.camara->Izquierda, ScrollAutomaticoNuevo::kIzquierdaFinal, 0.2) << "the camera has fallen behind";
    // 2.5 + 0.4 puts the clock at 2.9 s, just short of the wait, so nothing of the results may
    // show or be stored yet. The next 0.15 s carries it to 3.05 s.
    e.run(0.4);
    EXPECT_FALSE(e.panel->activeSelf());
    EXPECT_FALSE(e.save.levelUnlocked(kSlot + 1));
    EXPECT_TRUE(e.pausa->enabled());
    e.run(0.15);
    EXPECT_TRUE(e.panel->activeSelf());
    EXPECT_TRUE(e.objetosFinal->activeSelf()) << "the end buttons";
    EXPECT_FALSE(e.pausa->enabled()) << "no pause once the stage is over";
    EXPECT_EQ(e.est->Clase, "A");
    EXPECT_TRUE(e.save.levelUnlocked(kSlot + 1));
    e.run(0.3);
    EXPECT_FLOAT_EQ(e.panel->getInChildren<AnimarMenu>()->object().localPosition().x, -8) << "slid in";

    // A second empty bar ends nothing again.
    e.est->setEstrellas(3);
    // If this second call were accepted, ring 3 would raise the stored class from A to A+ once its
    // own 3 s had passed. The class still being A after 3.5 s shows that the call was ignored.
    e.est->ActivarFinal();
    e.run(3.5);
    EXPECT_EQ(e.save.ranking(kSlot), "A");
}

TEST(BonusEnd, TheDrainStopsWithTheEmptyBarAndTheShipWithTheResults) {
    Etapa e;
    eng::Object* fuel = e.world.createObject(std::string(ObjectNames::SliderFuel));
    auto* slider = fuel->add<eng::UiSlider>();
    slider->value = 1;
    auto* barra = fuel->add<BarraNave>();
    eng::Object* nave = e.world.find("Nave");
    auto* control = nave->add<ControlNave>();
    // Both are assigned after the constructor's frame, so the results must read them when the end
    // comes and not keep what they held at the start.
    e.est->ScriptControl = nave;
    e.est->ScriptBarra = fuel;
    e.run(6);  // past the title and 3-2-1-Go: the ship flies and the bar drains
    // The two asserts keep the later checks from passing emptily: a ship that never flew or a bar
    // that never drained would also look unchanged.
    const float velocidad = control->Velocidad;
    ASSERT_GT(velocidad, 0);
    ASSERT_LT(barra->valor(), 1);

    e.est->ActivarFinal();
    // Read after the end is started, while the bar still holds fuel, since the end is called by
    // hand here. The later comparison is exact, so even one more frame of drain would fail it.
    const float queda = barra->valor();
    e.run(2.9);
    EXPECT_EQ(barra->valor(), queda) << "no more drain";
    EXPECT_EQ(control->Velocidad, velocidad) << "the ship flies off screen";
    e.run(0.15);
    EXPECT_EQ(control->Velocidad, 0) << "the results stop it";
}

TEST(BonusRating, TheLastRingGivesTheClassAndItsStarsAndEveryClassOpensTheNextSlot) {
    struct Case { int aro; const char* clase; int estrellas; };
    // Each case gets a fresh stage, so no stored class leaks into the next. 4 and -1 fall outside
    // the rings 0 to 3: they earn no stars, yet still open the next slot and the planet.
    for (Case c : {Case{0, "SC", 0}, Case{1, "B", 1}, Case{2, "A", 2}, Case{3, "A+", 3}, Case{4, "", 0},
                   Case{-1, "", 0}}) {
        SCOPED_TRACE(c.aro);
        Etapa e;
        e.terminar(c.aro);
        EXPECT_EQ(e.est->Clase, c.clase);
        EXPECT_EQ(e.save.ranking(kSlot), *c.clase ? c.clase : "SC") << "a number that is no ring stores no class";
        EXPECT_TRUE(e.save.levelUnlocked(kSlot + 1));
        EXPECT_FALSE(e.save.levelUnlocked(kSlot + 2));
        EXPECT_TRUE(e.save.planetUnlocked(kPlaneta));
        EXPECT_FALSE(e.save.has(SaveKeys::TotalEstrellas)) << "the rings count the stars, not the results";
        // About 3.15 s after the panel opened, which is past the third star at 2 s and the gem at
        // 3 s. Ring 3 therefore counts 3 + 1 = 4 sounds, ring 2 only 2.
        e.run(3.1);
        EXPECT_EQ(e.otorgadas(), c.estrellas);
        EXPECT_EQ(e.sonidos(), c.estrellas + (c.aro == 3 ? 1 : 0)) << "three rings are the crown: the gem sounds too";
    }
}

TEST(BonusRating, TheStoredClassIsOnlyRaisedAndAPlusIsTheCrownWithTheGemASecondAfterTheThirdStar) {
    struct Case { const char* guardada; int aro; const char* queda; bool corona; };
    // The second case separates the stored class from the run: A+ is on file and the run earns A,
    // so the file keeps A+ and its crown flag, but no gem is awarded.
    for (Case c : {Case{"B", 2, "A", false}, Case{"A+", 2, "A+", true}, Case{"A", 3, "A+", true},
                   Case{"A", 1, "A", false}, Case{"SC", 0, "SC", false}}) {
        SCOPED_TRACE(std::string(c.guardada) + " then ring " + std::to_string(c.aro));
        Etapa e;
        e.save.setElement(SaveKeys::DatosRanking, kSlot, c.guardada);
        e.save.setElement(SaveKeys::DatosStardust, kSlot, 30);
        e.niveles->Stardust = 20;
        e.terminar(c.aro);
        EXPECT_EQ(e.save.ranking(kSlot), c.queda);
        EXPECT_EQ(e.save.element(SaveKeys::DatosStardust, kSlot), 30) << "the better stardust stays";
        // The crown and completed flags follow the class that stays in the store, not the class of
        // this run.
        EXPECT_EQ(e.save.element(SaveKeys::DatosCorona, kSlot), c.corona);
        EXPECT_EQ(e.save.element(SaveKeys::DatosNivelCompletado, kSlot), c.corona);
        // The gem, unlike the flags, needs this very run to reach ring 3.
        const bool gema = c.corona && c.aro == 3;
        // Stars at 0, 1 and 2 s; the gem 1 s after the third was awarded.
        e.run(2.9);
        EXPECT_EQ(e.gemaColor->localPosition(), kFuera);
        e.run(0.2);
        // Compares two truths: with a gem the coloured one must now sit on its place, and without
        // one it must still be elsewhere. The clock is near 3.15 s, where the check before stood
        // near 2.95 s.
        EXPECT_EQ(e.gemaColor->localPosition() == e.gema->localPosition(), gema);
        EXPECT_EQ(e.sonidos(), c.aro > 0 && c.aro <= 3 ? c.aro + (gema ? 1 : 0) : 0) << "the gem sounds once";
        e.run(1.0);
        EXPECT_NEAR(e.gemaColor->localScale().x, gema ? 1.5f : 0.f, 1e-4);
    }
}

TEST(BonusRating, StardustIsTheBetterRunsAndHalvedInTheDoubledMode) {
    struct Case { int doble, cuenta, guardado, texto, queda; };
    // The halving comes first and drops the remainder: 41 becomes 20, which is then compared with
    // the stored 30 and loses. The labels show the run's own figure even when the store keeps the
    // better one, as with 10 against 30.
    for (Case c : {Case{0, 41, 30, 41, 41}, Case{1, 41, 30, 20, 30}, Case{0, 10, 30, 10, 30}}) {
        SCOPED_TRACE(c.cuenta);
        Etapa e;
        e.save.set(SaveKeys::DobleValor, c.doble);
        e.save.setElement(SaveKeys::DatosStardust, kSlot, c.guardado);
        e.niveles->Stardust = c.cuenta;
        e.terminar(1);
        EXPECT_EQ(e.labels[0]->text, " " + std::to_string(c.texto));
        EXPECT_EQ(e.labels[2]->text, " " + std::to_string(c.texto));
        EXPECT_EQ(e.save.element(SaveKeys::DatosStardust, kSlot), c.queda);
    }
}

TEST(BonusRating, TheStagesResultsAreStoredWholeOrNotAtAll) {
    storetest::TempDir dir;
    const std::string path = dir.file("save.db");
    Etapa e;
    auto opened = eng::SaveStore::open(path);
    ASSERT_TRUE(opened.store);
    e.world.system<eng::StoreSystem>().install(std::move(opened.store));
    // Made after the file store is installed, so the reads below look at the file that carries the
    // trigger.
    SaveData save(e.world);
    save.setElement(SaveKeys::DatosRanking, kSlot, "B");
    // The file refuses the crown flags, the last write of the results, as a full disk would.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The trigger is part of the database file, so it also binds the game's own connection after
    // this one closes. RAISE(ABORT) undoes only the failing statement; the earlier writes vanish
    // only if the game rolls back the whole transaction.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse BEFORE INSERT ON nuko_save WHEN NEW.key = 'DatosCorona' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    e.niveles->Stardust = 15;
    e.niveles->ScoreAcumulado = 5000;
    // Ring 3 would have raised B to A+, with 15 stardust and a score of 5000. Each of these is
    // written before the refused flags, so any of them surviving would mean a half-stored result.
    e.terminar(3);
    EXPECT_EQ(save.ranking(kSlot), "B");
    EXPECT_EQ(save.element(SaveKeys::DatosStardust, kSlot), 0);
    EXPECT_FALSE(save.levelUnlocked(kSlot + 1));
    EXPECT_FALSE(save.element(SaveKeys::DatosNivelCompletado, kSlot));
    EXPECT_EQ(save.get(SaveKeys::DatosScore), 0) << "the best score belongs to the same results";
    EXPECT_TRUE(save.planetUnlocked(kPlaneta)) << "opened 3 s before, on its own";
    EXPECT_FALSE(e.world.warnings().empty()) << "and the refusal is said";
}

// ---- the other views

TEST(BonusOtherViews, PauseAndDeathShowThePanelWithTheStardustAndStoreOnlyABetterBestScore) {
    for (int trigger : {1, 2}) {
        SCOPED_TRACE(trigger);
        Etapa e;
        e.save.set(SaveKeys::DatosScore, 100);
        e.niveles->Stardust = 7;
        e.niveles->ScoreAcumulado = 900;
        // Three rings are passed on purpose: at the end they would give A+, three stars and the
        // gem, while these two views must rate nothing.
        e.est->setEstrellas(3);
        e.est->HacerEstadistica(trigger);
        EXPECT_TRUE(e.panel->activeSelf());
        EXPECT_FALSE(e.objetosFinal->activeSelf()) << "the end buttons are the end's";
        EXPECT_EQ(e.labels[2]->text, " 7");
        EXPECT_EQ(e.labels[3]->text, " 900");
        EXPECT_TRUE(e.record->enabled()) << "a better best score is a new record";
        // Longer than the 3 s wait of the end, so a rating or unlock started by mistake would have
        // had time to appear.
        e.run(5);
        EXPECT_EQ(e.save.get(SaveKeys::DatosScore), 900);
        EXPECT_FALSE(e.save.has(SaveKeys::DatosRanking));
        EXPECT_FALSE(e.save.levelUnlocked(kSlot + 1));
        EXPECT_FALSE(e.save.planetUnlocked(kPlaneta));
        EXPECT_EQ(e.otorgadas(), 0);
        EXPECT_TRUE(e.pausa->enabled());
    }
}

TEST(BonusOtherViews, ABestScoreNotBeatenShowsTheStoredOneWithoutTheRecord) {
    Etapa e;
    e.save.set(SaveKeys::DatosScore, 12000);
    e.niveles->ScoreAcumulado = 800;
    e.est->HacerEstadistica(2);
    EXPECT_EQ(e.labels[1]->text, " 12000");
    // The last label shows the best score after the comparison, not the run's: 12000 here because
    // 800 does not beat it, and 900 in the test above, where the run did.
    EXPECT_EQ(e.labels[3]->text, " 12000");
    EXPECT_FALSE(e.record->enabled());
    EXPECT_EQ(e.save.get(SaveKeys::DatosScore), 12000);
}

// ---- the running score

TEST(RunningScore, FiftyEveryTenthOfASecondFromTheRunsScoreAndTheKeeperTakesTheTotalOnce) {
    eng::World world;
    SaveData save(world);
    auto* niveles = world.createObject(std::string(ObjectNames::ManejadorNiveles))->add<ManejadorNiveles>();
    niveles->ScoreAcumulado = 3000;
    auto* texto = world.createObject("GuiScore")->add<eng::TextLabel>();
    auto* score = texto->object().add<AddScoreBonus>();
    // Adding 0.5 rounds to the nearest whole frame, so a product just under an integer does not
    // lose one: 20 s is 1200 frames.
    auto run = [&](double s) {
        for (int i = 0, n = int(s * 60 + 0.5); i < n; ++i) world.frame(1 / 60.f);
    };
    run(1);
    EXPECT_EQ(score->TotalScore, 3000) << "nothing before \"Go\"";
    score->ComenzarScore();
    run(20);
    // 20 s holds 200 tenths, and 200 x 50 = 10000. The tolerance of 50 allows for one step more or
    // less at the edges.
    EXPECT_NEAR(score->TotalScore, 3000 + 10000, 50) << "20 s of flight add 10000";
    EXPECT_EQ(texto->text, "Score \n" + std::to_string(score->TotalScore));

    score->TerminarScore();
    const int total = score->TotalScore;
    // The count began at the keeper's 3000, so the keeper must be set to the total. Adding it
    // would give about 16000 instead of 13000.
    EXPECT_EQ(niveles->ScoreAcumulado, total);
    EXPECT_EQ(save.get(SaveKeys::ScoreAcumulado), total) << "the run's score is the total, not counted twice";
    EXPECT_EQ(save.get(SaveKeys::DatosScore), total);
    run(2);
    EXPECT_EQ(score->TotalScore, total) << "the count has stopped";
}

// ---- the bonus stage button

struct Galaxia {
    // Declared before the world because members are destroyed in reverse order: the world goes
    // first, while the content it was opened on still exists.
    testing_content::TempContent content{"bonus-button"};
    std::unique_ptr<eng::World> world;
    LoadPlanet* planeta = nullptr;
    CargarEscenaBonus* boton = nullptr;
    eng::UiImage* cortina = nullptr;

    Galaxia() {
        // The order matters, since scenes are loaded by index from 0: 1 is MainScene, where the
        // fixture starts, and 3 is Interlude1, the button's target.
        for (const char* n : {"Loading", "MainScene", "Otra", "Interlude1"}) content.scene(n, "");
        world = std::make_unique<eng::World>(content.root());
        // EXPECT rather than ASSERT, because a fatal assertion returns from its function and
        // cannot be used in a constructor.
        EXPECT_TRUE(world->loadBuildList()) << world->lastError();
        EXPECT_TRUE(world->loadSceneNow(1)) << world->lastError();
        cortina = world->createObject(std::string(ObjectNames::FundidoNegro))->add<eng::UiImage>();
        cortina->color = {0, 0, 0, 0};
        eng::Object* o = world->createObject("Planeta2");
        planeta = o->add<LoadPlanet>();
        boton = o->add<CargarEscenaBonus>();
        boton->NivelACargar = 3;
        world->frame(1 / 60.f);
    }
    std::string escena() const { return world->sceneName(); }
};

TEST(BonusStageButton, ALockedPlanetIgnoresTheTapAnOpenOneLoadsItsStage) {
    Galaxia g;
    g.planeta->Islocked = true;
    g.boton->onTapped();
    g.world->frame(1 / 60.f);
    EXPECT_EQ(g.escena(), "MainScene");
    g.planeta->Islocked = false;
    g.boton->onTapped();
    // The tap only takes effect with the next frame. Without the fade the stage is reached
    // directly, with no stop in the loading scene.
    g.world->frame(1 / 60.f);
    EXPECT_EQ(g.escena(), "Interlude1");
}

TEST(BonusStageButton, TheSlowWayFadesInFiftyFramesThenGoesThroughTheLoadingScene) {
    Galaxia g;
    // With the clock stopped, the fade can only advance by counting frames; one driven by game
    // time would never finish.
    g.world->setTimeScale(0);
    g.boton->Fundido = true;
    // 48 of fifty equal steps put the curtain near 0.96, dark but not done, so the scene must not
    // have changed. Three more frames pass the fiftieth.
    for (int i = 0; i < 48; ++i) g.world->frame(1 / 60.f);
    EXPECT_EQ(g.escena(), "MainScene");
    EXPECT_GT(g.cortina->color.a, 0.9f);
    for (int i = 0; i < 3; ++i) g.world->frame(1 / 60.f);
    EXPECT_EQ(g.escena(), "Loading");
    // The loading scene is entered with the target index left in the save store, and the clock is
    // set running again, or the next scene would start frozen.
    EXPECT_EQ(SaveData(*g.world).get(SaveKeys::NivelACargar), 3);
    EXPECT_EQ(g.world->timeScale(), 1);
}

}  // namespace
}  // namespace nuko::bonus_results_test
