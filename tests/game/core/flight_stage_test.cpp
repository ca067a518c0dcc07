// The level core of a flight stage: the interlude hearts (an ordinary death and its silent death
// panel, the final interlude's way out) and the pause and resume of a flight stage.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "engine/render/ui.h"
#include "game/core/DibujadorCorazonesInterlude.h"
#include "game/core/ManejadorNiveles.h"
#include "game/core/PausaBonus.h"
#include "game/core/Resume.h"
#include "game/progress/AdministrarEstrellas.h"
#include "game/progress/AnimarMenu.h"
#include "game/progress/EstadisticaBonus.h"
#include "game/shared/PlayerControl.h"
#include "game/shared/SaveData.h"
#include "game/shared/SceneNames.h"
#include "tests/game/core/core_test_util.h"
#include "tests/game/game_test_util.h"
#include "tests/temp_content.h"

namespace nuko::flight_stage_test {

namespace {

// Length of one simulated frame, in seconds, for a 60 Hz loop. Only frame() steps by it; longer
// waits go through run().
constexpr float kDt = 1.f / 60.f;
// The planet number wired into the hearts controller. One test expects it to stay locked after an
// ordinary death and the other expects it unlocked after the final one, so both sides have to use
// the same constant.
constexpr int kPlaneta = 2;

// A flight stage's frame built by hand: the camera with its filter and listener, the ship, the
// pause button, the countdown, the panel (slide, star display, pause group with the resume
// button, death and end groups, the stardust label) and the stage's results on "FinEscena".
// The build list holds 22 scenes, so that the final interlude's indices 20 and 21 exist.
struct Etapa {
    // Declared ahead of the world on purpose: members are destroyed in reverse order, so the world
    // goes first and its content folder outlasts it.
    testing_content::TempContent content{"flight-stage"};
    // Held by pointer because the world takes its root from the content folder, and the scene
    // files have to be written there before the constructor builds it.
    std::unique_ptr<eng::World> world;
    eng::AudioHighPassFilter* filtro = nullptr;
    eng::AudioListener* oido = nullptr;
    eng::AudioSource* musica = nullptr;
    // These raw pointers refer to objects living in the loaded scene. Once a scene change has
    // happened, a test should read the world only, as the final-death test does.
    eng::Object* nave = nullptr;
    core_test::NaveDePrueba* control = nullptr;
    eng::Object* botonPausa = nullptr;
    eng::UiButton* imagenPausa = nullptr;
    PausaBonus* pausa = nullptr;
    eng::Object* cuentaAtras = nullptr;
    eng::Object* camaraEstadisticas = nullptr;
    eng::Object *grupoPausa = nullptr, *grupoMorir = nullptr, *grupoFinal = nullptr;
    Resume* resume = nullptr;
    eng::TextLabel* stardust = nullptr;
    AdministrarEstrellas* estrellas = nullptr;
    EstadisticaBonus* resultados = nullptr;
    ManejadorNiveles* niveles = nullptr;
    DibujadorCorazonesInterlude* corazones = nullptr;
    eng::SpriteRenderer* luzRoja = nullptr;
    eng::UiImage* negro = nullptr;

    Etapa() {
        for (int i = 0; i < 22; ++i) content.scene("Escena" + std::to_string(i), "");
        world = std::make_unique<eng::World>(content.root());
        EXPECT_TRUE(world->loadBuildList()) << world->lastError();
        // Starts on index 8, which is neither of the two destination scenes, so a change to 20 or
        // 21 shows up in sceneName().
        EXPECT_TRUE(world->loadSceneNow(8)) << world->lastError();
        eng::World& w = *world;
        w.system<eng::AudioSystem>().open(true);

        eng::Object* camara = w.createObject(std::string(ObjectNames::CamaraNuko));
        camara->add<eng::Camera>();
        oido = camara->add<eng::AudioListener>();
        musica = camara->add<eng::AudioSource>();
        musica->setClip(eng::ClipRef("world1"));
        musica->setLoop(true);
        filtro = camara->add<eng::AudioHighPassFilter>();
        // The filter starts switched off and at a low cutoff. The pause test then sees both
        // changes: the filter comes on, and its cutoff climbs to about 3000.
        filtro->cutoffFrequency = 10;
        filtro->setEnabled(false);

        nave = w.createObject("Nave");
        nave->setTag(std::string(Tags::Player));
        nave->setPosition({4, 1, 0});
        control = nave->add<core_test::NaveDePrueba>();

        niveles = w.createObject(std::string(ObjectNames::ManejadorNiveles))->add<ManejadorNiveles>();
        cuentaAtras = w.createObject(std::string(ObjectNames::CountDownText));
        cuentaAtras->add<eng::UiImage>();

        botonPausa = w.createObject(std::string(ObjectNames::Pause));
        imagenPausa = botonPausa->add<eng::UiButton>();
        pausa = botonPausa->add<PausaBonus>();
        camaraEstadisticas = w.createObject("CamaraEstadisticas");
        // The panel waits at x = 20, the same value given to the menu as PosXVuelta. The slide-in
        // ends at x = -8, which the pause test measures.
        camaraEstadisticas->setLocalPosition({20, 0, 0});
        auto* menu = camaraEstadisticas->add<AnimarMenu>();
        menu->PosXVuelta = 20;
        estrellas = camaraEstadisticas->add<AdministrarEstrellas>();
        // Level 3 is used by both the star display and the results object. The tests store a class
        // at element 3 and check that level 4, the next one, stays locked.
        estrellas->NivelGuardarDatos = 3;
        for (int i = 1; i <= 3; ++i) w.createObject("Estrella" + std::to_string(i), camaraEstadisticas)->add<eng::UiImage>();
        estrellas->starColor = eng::SpriteRef("ui_star_big");
        estrellas->starGrey = eng::SpriteRef("ui_star_big_grey");
        grupoPausa = w.createObject("ObjetosPausa", camaraEstadisticas);
        grupoMorir = w.createObject("ObjetosMorir", camaraEstadisticas);
        grupoFinal = w.createObject("ObjetosFinal", camaraEstadisticas);
        eng::Object* botonResume = w.createObject("BotonResume", grupoPausa);
        resume = botonResume->add<Resume>();
        // Menu and resume button point at each other: the button holds the menu in its list, and
        // the menu holds the button's object. Both links are needed for a tap to take the panel
        // away again.
        resume->ScriptMenu = {menu};
        // Selects the bonus-stage resume, which leaves the ship's input alone at the moment of the
        // tap.
        resume->IsBonus = true;
        menu->ScriptResume = botonResume;
        stardust = w.createObject("LabelStardust", camaraEstadisticas)->add<eng::TextLabel>();
        auto* score = w.createObject("LabelScore", camaraEstadisticas)->add<eng::TextLabel>();
        // The groups and then the whole panel are switched off only after they are built and
        // linked, so each test starts with nothing shown and can read activeSelf() as proof of
        // what was opened.
        for (eng::Object* g : {grupoPausa, grupoMorir, grupoFinal}) g->setActive(false);
        camaraEstadisticas->setActive(false);

        resultados = w.createObject(std::string(ObjectNames::FinEscena))->add<EstadisticaBonus>();
        resultados->NivelGuardarDatos = 3;
        resultados->CamaraEstadisticas = camaraEstadisticas;
        resultados->ObjetosFinal = grupoFinal;
        // Four slots share two labels: a write to slot 0 or slot 2 lands in the same stardust
        // text, so the tests can read one label for the death view and the pause view alike.
        resultados->LabelEstadisticas = {stardust, score, stardust, score};

        pausa->CamaraEstadisticas = camaraEstadisticas;
        pausa->ObjetosPausa = grupoPausa;
        pausa->ObjetosMorir = grupoMorir;
        pausa->ObjetosFinal = grupoFinal;

        luzRoja = w.createObject("LuzRoja")->add<eng::SpriteRenderer>();
        // The flash sprite and the black image both start fully transparent, so an alpha above
        // zero can only come from the final death sequence.
        luzRoja->color = {1, 1, 1, 0};
        negro = w.createObject(std::string(ObjectNames::FundidoNegro))->add<eng::UiImage>();
        negro->color = {0, 0, 0, 0};
        corazones = w.createObject("DibujadorCorazonesInterlude")->add<DibujadorCorazonesInterlude>();
        corazones->DieSound = eng::ClipRef("die");
        corazones->CamaraEstadisticas = camaraEstadisticas;
        corazones->ObjetosMorir = grupoMorir;
        corazones->LuzRojaSprite = luzRoja;
        corazones->FundidoNegroSprite = negro;
        corazones->NivelPlaneta = kPlaneta;

        // One frame passes before the test body acts, and the music starts after it.
        frame();
        musica->play();
    }

    void frame() { world->frame(kDt); }
    // Advances by real seconds. At a time scale of 0.5, run(1) gives 0.5 s of game time, and at 0
    // it gives none while real-time effects still move.
    void run(double seconds) { game_test::correr(*world, seconds); }
    // Hands out a new SaveData on every call. What a test sets through one temporary is read back
    // through another, so the stored values belong to the world and not to this object.
    SaveData save() { return SaveData(*world); }
    // Counts the log entries for one clip over the whole life of the audio engine, adding 1 for
    // each match. A repeated sound therefore shows as 2.
    int plays(const char* clip) {
        int n = 0;
        for (const auto& p : world->system<eng::AudioSystem>().engine().log()) n += p.clip == clip;
        return n;
    }
    // Separate from the filter: a pause turns on the filter but leaves this false, while a death
    // does both.
    bool silencio() { return world->system<eng::AudioSystem>().engine().listenerOff(); }
};

// ---- the interlude hearts

TEST(InterludeHearts, AnOrdinaryDeathStopsTheShipThenOpensTheSilentDeathPanel) {
    Etapa e;
    e.niveles->Stardust = 9;
    e.save().setElement(SaveKeys::DatosRanking, 3, "A");
    // The argument false means an ordinary death. The checks that follow run without a frame in
    // between, so the sound, the ship's stop and the slow motion have to happen inside the call
    // itself.
    e.corazones->Dead(false);
    EXPECT_EQ(e.plays("die"), 1);
    EXPECT_FALSE(e.imagenPausa->enabled()) << "no pause while dying";
    EXPECT_FALSE(e.control->enabled());
    EXPECT_FALSE(e.nave->activeSelf());
    EXPECT_EQ(e.world->timeScale(), 0.5f);

    e.run(1.35);  // 0.7 s of game time at half speed
    EXPECT_FALSE(e.camaraEstadisticas->activeSelf());
    // Brings the total to 1.45 s of real time, or 0.725 s of game time, just past the 0.7 s delay
    // that had not yet run out at 0.675 s.
    e.run(0.1);
    EXPECT_TRUE(e.camaraEstadisticas->activeSelf());
    EXPECT_TRUE(e.grupoMorir->activeSelf());
    EXPECT_FALSE(e.grupoFinal->activeSelf());
    EXPECT_EQ(e.stardust->text, " 9") << "the results' death view";
    EXPECT_EQ(e.world->timeScale(), 0);
    EXPECT_TRUE(e.filtro->enabled());
    EXPECT_TRUE(e.silencio()) << "all sound stops";
    EXPECT_EQ(e.estrellas->Estrella2->sprite.name(), "ui_star_big") << "the stored class on the stars";
    EXPECT_EQ(e.estrellas->Estrella3->sprite.name(), "ui_star_big_grey");
    // The clock is at 0, so these two seconds are real time only; the silence must not end by
    // itself.
    e.run(2);
    EXPECT_TRUE(e.silencio()) << "until the scene changes";
    EXPECT_FALSE(e.save().levelUnlocked(4)) << "a death stores no result";
    EXPECT_FALSE(e.save().planetUnlocked(kPlaneta));

    // Two lasers at once are one death.
    e.corazones->Dead(false);
    // The second call comes 3.45 s after the first, so the guard against dying twice has to last
    // for the whole death and not just for one frame.
    EXPECT_EQ(e.plays("die"), 1);
}

TEST(InterludeHearts, TheFinalDeathOpensThePlanetFirstFlashesRedAndFadesIntoTheNextScene) {
    struct Case { int intro; int escena; };
    // The stored intro flag picks the destination: 0 leads to build index 20 and 1 to index 21.
    // Each case builds its own stage because the sequence ends by leaving the scene.
    for (Case c : {Case{0, 20}, Case{1, 21}}) {
        SCOPED_TRACE(c.intro);
        Etapa e;
        e.save().set(SaveKeys::IntroBoss03_03, c.intro);
        e.corazones->Dead(true);
        // A single frame is allowed for the unlock, well ahead of the flash's end and the scene
        // change, so progress is kept before the long sequence plays.
        e.frame();
        EXPECT_TRUE(e.save().planetUnlocked(kPlaneta)) << "before anything is shown";
        EXPECT_FALSE(e.camaraEstadisticas->activeSelf());
        // The flash: 0.5 s of game time at half speed.
        e.run(0.5);
        // Half a real second is 0.25 s of game time, the middle of the 0.5 s flash, hence an alpha
        // near 0.5.
        EXPECT_GT(e.luzRoja->color.a, 0.4f);
        EXPECT_LT(e.luzRoja->color.a, 0.6f);
        // Now 1.05 s of real time, or 0.525 s of game time, have passed: the flash is over and
        // normal speed is back.
        e.run(0.55);
        EXPECT_EQ(e.world->timeScale(), 1);
        EXPECT_FALSE(e.corazones->LuzRoja);
        // 1.5 s, then the black fade of 0.5 s.
        e.run(1.45);
        // About 2.5 s after the death, at the very edge of the wait, the screen must still be
        // clear.
        EXPECT_EQ(e.negro->color.a, 0);
        e.run(0.3);
        EXPECT_GT(e.negro->color.a, 0.2f);
        EXPECT_EQ(e.world->sceneName(), "Escena8");
        // Together with the 0.3 s before it this makes 0.7 s, more than the fade needs, so the
        // scene has changed by now.
        e.run(0.4);
        EXPECT_EQ(e.world->sceneName(), "Escena" + std::to_string(c.escena));
    }
}

// ---- pause and resume

TEST(FlightPause, StopsTheClockMufflesTheSoundShowsThePauseViewAndHoldsTheShip) {
    Etapa e;
    e.niveles->Stardust = 5;
    // Switched on beforehand so that the later check proves the pause turns this group off,
    // instead of finding it off from the start.
    e.grupoFinal->setActive(true);
    e.pausa->onTapped();
    EXPECT_EQ(e.world->timeScale(), 0);
    EXPECT_TRUE(e.filtro->enabled());
    EXPECT_TRUE(e.camaraEstadisticas->activeSelf());
    EXPECT_TRUE(e.grupoPausa->activeSelf());
    EXPECT_FALSE(e.grupoMorir->activeSelf());
    EXPECT_FALSE(e.grupoFinal->activeSelf()) << "no end buttons in a pause";
    EXPECT_FALSE(e.cuentaAtras->activeSelf());
    EXPECT_FALSE(e.botonPausa->activeSelf());
    EXPECT_EQ(e.stardust->text, " 5") << "the results' pause view";
    EXPECT_FALSE(e.control->tactil);
    EXPECT_FALSE(e.silencio()) << "muffled, not silent";

    // The position is compared after a full real second with the clock stopped, while the filter
    // and the panel are expected to finish their own moves in that same second.
    const eng::Vec3 antes = e.nave->position();
    e.run(1);
    EXPECT_NEAR(e.filtro->cutoffFrequency, 3000, 1);
    EXPECT_FLOAT_EQ(e.camaraEstadisticas->localPosition().x, -8) << "slid in on real time";
    EXPECT_EQ(e.nave->position(), antes);
    EXPECT_FALSE(e.save().levelUnlocked(4)) << "a pause stores no result";
}

TEST(FlightPause, TheResumeLeavesTheShipHeldUntilTheClockRunsAgain) {
    Etapa e;
    e.pausa->onTapped();
    e.run(0.5);
    e.resume->onTapped();
    EXPECT_FALSE(e.control->tactil) << "a bonus stage's resume does not touch the input at the tap";
    // The clock restarts a short real-time delay after the tap: still stopped at 0.1 s, running by
    // 0.25 s. The input flag has to change along with it, not earlier.
    e.run(0.1);
    EXPECT_EQ(e.world->timeScale(), 0);
    EXPECT_FALSE(e.control->tactil);
    e.run(0.15);
    EXPECT_EQ(e.world->timeScale(), 1);
    EXPECT_TRUE(e.control->tactil) << "the ship takes its controls back with the clock";
    EXPECT_FALSE(e.camaraEstadisticas->activeSelf());
    EXPECT_TRUE(e.botonPausa->activeSelf());
    EXPECT_TRUE(e.cuentaAtras->activeSelf());
    // The filter takes longer than the clock to go back. It is checked 0.85 s after the tap, when
    // it must be off.
    e.run(0.6);
    EXPECT_FALSE(e.filtro->enabled());

    // The pause button was hidden by the first pause, so a second tap only makes sense because the
    // resume has brought it back.
    e.pausa->onTapped();
    EXPECT_EQ(e.world->timeScale(), 0) << "and the stage pauses again";
}

}  // namespace
}  // namespace nuko::flight_stage_test
