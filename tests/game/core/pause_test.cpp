// Pause and resume of an on-foot level: the clock, the muffled sound, the panel and its groups,
// Nuko's touches, the movers held by their pause flag, and the way back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/render/text_label.h"
#include "engine/render/ui.h"
#include "game/core/Contadores.h"
#include "game/core/PausaNuko.h"
#include "game/core/Resume.h"
#include "game/shared/SaveData.h"
#include "game/enemies/MotionPaths.h"
#include "game/player/ControlNukoIphone.h"
#include "game/progress/AnimarMenu.h"
#include "game/progress/Estadisticas.h"
#include "game/progress/EstadisticasFinal.h"
#include "game/shared/PlayerControl.h"
#include "game/weapons/DisparoSelectivoIphone.h"
#include "tests/game/core/core_test_util.h"
#include "tests/game/game_test_util.h"

namespace nuko::pause_test {

namespace {

// Builds a small on-foot level, pauses it by tapping the pause button and resumes it by tapping
// the resume button, then checks what each tap changes at once and what changes only as frames
// run. Frames of 1/60 s keep coming while the world's time scale is 0, so the panel's slide and
// the sound filter can be followed on real time while game time stands still. A derived fixture
// repeats the way back for the on-foot and the bonus resume, and the last test puts a ship in
// Nuko's place.
constexpr float kDt = 1.f / 60.f;

class Pausa : public ::testing::Test {
protected:
    // Declared before save, which is constructed from it: members are built in this order and
    // destroyed in reverse.
    eng::World world;
    SaveData save{world};
    eng::AudioHighPassFilter* filtro = nullptr;
    eng::Object* nuko = nullptr;
    ControlNukoIphone* control = nullptr;
    DisparoSelectivoIphone* arma = nullptr;
    eng::Object* cuentaAtras = nullptr;
    eng::Object* botonPausa = nullptr;
    PausaNuko* pausa = nullptr;
    eng::Object* camaraEstadisticas = nullptr;
    eng::Object* panel = nullptr;
    eng::Object *resucitar = nullptr, *grupoPausa = nullptr, *grupoFin = nullptr;
    eng::Object* botonResume = nullptr;
    Resume* resume = nullptr;
    HermiteTween* hermite = nullptr;
    BoteTween* bote = nullptr;
    eng::AudioSource* rayo = nullptr;
    eng::TextLabel* cartera = nullptr;
    Estadisticas* estadisticas = nullptr;            // the level's results panel
    EstadisticasFinal* estadisticasFinal = nullptr;  // the final level's
    std::vector<eng::TextLabel*> textosFinal;        // the final panel's time and best score

    void SetUp() override {
        world.system<eng::AudioSystem>().open(true);
        eng::Object* camara = world.createObject("CamaraNuko");
        camara->add<eng::Camera>();
        filtro = camara->add<eng::AudioHighPassFilter>();
        filtro->cutoffFrequency = 10;
        filtro->setEnabled(false);

        // Made detached so that both controls are already switched off when activateNew() brings
        // Nuko into the world.
        nuko = world.createDetached("Nuko", nullptr);
        nuko->setTag("Player");
        control = nuko->add<ControlNukoIphone>();
        arma = nuko->add<DisparoSelectivoIphone>();
        // Only their touch flags matter here: they do not run.
        control->setEnabled(false);
        arma->setEnabled(false);
        world.activateNew(nuko);
        // Raised by hand, since the controls do not run. If they were false from the start, the
        // checks that the pause lowers them would prove nothing.
        control->ActivarTactil = arma->ActivarTactil = true;  // after "Go"

        cuentaAtras = world.createObject("CountDownText");
        cuentaAtras->add<eng::UiImage>();
        eng::Object* wallet = world.createObject("GuiStardust");
        cartera = wallet->add<eng::TextLabel>();
        wallet->add<ContadorStardust>();

        eng::Object* fin = world.createObject("FinEscena");
        estadisticas = fin->add<Estadisticas>();
        estadisticasFinal = fin->add<EstadisticasFinal>();
        for (const char* n : {"Tiempo", "Record"}) {
            textosFinal.push_back(world.createObject(n)->add<eng::TextLabel>());
            estadisticasFinal->LabelEstadisticas.emplace_back(textosFinal.back());
        }
        estadisticasFinal->SegundosRestantes = 12;

        // The panel, off until called: camera > slider > groups, the resume button in the pause group.
        camaraEstadisticas = world.createObject("CamaraEstadisticas");
        camaraEstadisticas->setActive(false);
        panel = world.createObject("Panel", camaraEstadisticas);
        panel->setLocalPosition({20, 0, 0});
        auto* menu = panel->add<AnimarMenu>();
        // The same x as the panel's starting place, so the slide back ends where the panel began.
        // Pausing brings it from 20 to -8.
        menu->PosXVuelta = 20;
        resucitar = world.createObject("ObjetosResucitar", panel);
        grupoPausa = world.createObject("ObjetosPausa", panel);
        grupoFin = world.createObject("ObjetosFin", panel);
        // The groups start opposite to what the pause must leave: this one off, the other two on.
        // Each check after the tap therefore needs a real change.
        grupoPausa->setActive(false);
        botonResume = world.createObject("Resume", grupoPausa);
        resume = botonResume->add<Resume>();
        // The link goes both ways, button to panel here and panel to button on the next line,
        // because the resume begins at the tap and ends with the panel's slide.
        resume->ScriptMenu = {menu};
        menu->ScriptResume = botonResume;

        botonPausa = world.createObject("Pause");
        botonPausa->add<eng::UiImage>();
        pausa = botonPausa->add<PausaNuko>();
        pausa->CamaraEstadisticas = camaraEstadisticas;
        pausa->ObjetosResucitar = resucitar;
        pausa->ObjetosPausa = grupoPausa;
        pausa->ObjetosFin = grupoFin;

        eng::Object* h = world.createObject("Hovering");
        h->setTag("Hermite");
        hermite = h->add<HermiteTween>();
        // Detached, so that its tag and height are set before activateNew() adds it to the world.
        eng::Object* b = world.createDetached("Hopping", nullptr);
        b->setTag("BoteTween");
        bote = b->add<BoteTween>();
        bote->Altura = {1, 1, 1};
        world.activateNew(b);
        for (CurvaAltura* m : std::initializer_list<CurvaAltura*>{hermite, bote}) {
            m->Started = true;
            m->setEnabled(true);  // as once seen
        }

        eng::Object* r = world.createObject("Lightning");
        r->setTag("Rayo");
        rayo = r->add<eng::AudioSource>();
        rayo->setClip(eng::ClipRef("hurt"));
        // Looping, so the clip cannot run out by itself and isPlaying() answers only for the pause
        // and the resume.
        rayo->setLoop(true);

        frame();  // every behaviour has started
    }

    void frame() { world.frame(kDt); }
    void run(double seconds) { game_test::correr(world, seconds); }
    // Taps the button and silences the lightning by hand, so that a later resume has a paused
    // sound to bring back. Tests that look only at the results panels call onTapped() directly.
    void pausar() {
        pausa->onTapped();
        rayo->pause();  // as the results panel does
    }
    float panelX() const { return panel->localPosition().x; }
};

TEST_F(Pausa, StopsTheClockMufflesTheSoundCallsThePanelAndBlocksTouches) {
    // Stored after SetUp's frame, and no frame runs before the checks below, so the label can show
    // 77 only if the tap itself refreshes it.
    save.set(SaveKeys::TotalStardusts, 77);
    pausar();
    EXPECT_EQ(world.timeScale(), 0);
    EXPECT_TRUE(filtro->enabled());
    EXPECT_TRUE(camaraEstadisticas->activeSelf());
    EXPECT_FALSE(resucitar->activeSelf());
    EXPECT_TRUE(grupoPausa->activeSelf());
    EXPECT_FALSE(grupoFin->activeSelf());
    EXPECT_FALSE(control->ActivarTactil);
    EXPECT_FALSE(arma->ActivarTactil);
    EXPECT_FALSE(cuentaAtras->activeSelf());
    EXPECT_FALSE(botonPausa->activeSelf()) << "the pause button hides itself";
    EXPECT_EQ(cartera->text, "77") << "the wallet is refreshed";

    run(0.5);
    // Half a second in, the cutoff must lie strictly between 1000 and 3000, which rules out a jump
    // to the end value; 1.1 s in, it has arrived.
    EXPECT_GT(filtro->cutoffFrequency, 1000) << "the filter moves on real time with the clock stopped";
    EXPECT_LT(filtro->cutoffFrequency, 3000);
    run(0.6);
    EXPECT_FLOAT_EQ(filtro->cutoffFrequency, 3000);
    EXPECT_FLOAT_EQ(filtro->highpassResonanceQ, 5);
    EXPECT_FLOAT_EQ(panelX(), -8);
    EXPECT_EQ(world.timeScale(), 0);
}

TEST_F(Pausa, AsksTheLevelsResultsPanelForItsPauseView) {
    // The views tell themselves apart: the level panel's pause view shows the stored class ("SC"
    // with none stored; the death view leaves it unrated), the final panel's shows the time left
    // and, unlike its death view, keeps the best score it showed (none) over the stored 900.
    save.set(SaveKeys::DatosScore, 900);
    // With neither flag set the level's panel is asked, with isFinal the final one, and with
    // IsWorld4 neither, so all three texts stay empty.
    struct Case {
        bool isFinal, isWorld4;
        bool estadisticas, final;  // asked for the pause view
    };
    for (const Case& c : {Case{false, false, true, false}, Case{true, false, false, true}, Case{false, true, false, false}}) {
        // Emptied before each tap, so that a text left by the case before cannot pass for an
        // answer in this one.
        estadisticas->Clase.clear();
        for (eng::TextLabel* t : textosFinal) t->text.clear();
        pausa->isFinal = c.isFinal;
        pausa->IsWorld4 = c.isWorld4;
        pausa->onTapped();
        EXPECT_EQ(estadisticas->Clase, c.estadisticas ? "SC" : "") << "isFinal " << c.isFinal << ", IsWorld4 " << c.isWorld4;
        EXPECT_EQ(textosFinal[0]->text, c.final ? " 12" : "") << "isFinal " << c.isFinal << ", IsWorld4 " << c.isWorld4;
        EXPECT_EQ(textosFinal[1]->text, c.final ? " 0" : "") << "isFinal " << c.isFinal << ", IsWorld4 " << c.isWorld4;
        // Each tap hides the button, so it is shown again for the next case. The game is not
        // resumed in between.
        botonPausa->setActive(true);
    }
}

TEST_F(Pausa, MoversHoldWhilePausedAndGoOnAfterTheResume) {
    // Takes both positions as one value, so the equality checked after the pause holds only if
    // neither mover has moved at all.
    auto posiciones = [&] { return std::vector<eng::Vec3>{hermite->object().position(), bote->object().position()}; };
    run(0.2);
    auto antes = posiciones();
    run(0.2);
    ASSERT_NE(posiciones(), antes) << "both move while the game runs";

    pausar();
    EXPECT_TRUE(hermite->IsPause);
    EXPECT_TRUE(bote->IsPause);
    // Read again after the tap, because the movers have moved since the first reading.
    antes = posiciones();
    run(1);
    EXPECT_EQ(posiciones(), antes) << "the hop drifts on every frame unless its pause flag holds it";

    resume->onTapped();
    EXPECT_FALSE(hermite->IsPause);
    EXPECT_FALSE(bote->IsPause);
    // The clock comes back about 0.2 s after the tap, once the panel has slid away, so about 0.3 s
    // of this run is game time in which to move.
    run(0.5);
    EXPECT_NE(posiciones(), antes);
}

// The parameter is the resume button's IsBonus: false for an on-foot level, true for a bonus
// stage.
class Reanudar : public Pausa, public ::testing::WithParamInterface<bool> {};

TEST_P(Reanudar, InputComesBackAtTheTapTheClockAtTheEndOfTheSlide) {
    const bool bonus = GetParam();
    resume->IsBonus = bonus;
    pausar();
    run(0.5);
    // A precondition for the check after the tap: if the lightning were still sounding here,
    // finding it playing later would say nothing about the resume.
    ASSERT_FALSE(rayo->isPlaying());

    resume->onTapped();
    // Checked before another frame runs, so the flags must change in the tap itself. In a bonus
    // stage they stay false, as the pause left them.
    EXPECT_EQ(control->ActivarTactil, !bonus) << "a bonus stage leaves Nuko's input alone";
    EXPECT_EQ(arma->ActivarTactil, !bonus);
    EXPECT_TRUE(rayo->isPlaying()) << "the lightning sound goes on";

    run(0.1);
    EXPECT_EQ(world.timeScale(), 0) << "the clock waits for the slide";
    EXPECT_TRUE(camaraEstadisticas->activeSelf());
    // Now 0.25 s after the tap, just past the slide's 0.2 s, where the check at 0.1 s was still
    // inside it.
    run(0.15);
    EXPECT_FLOAT_EQ(panelX(), 20);
    EXPECT_EQ(world.timeScale(), 1);
    EXPECT_FALSE(camaraEstadisticas->activeSelf());
    EXPECT_FALSE(grupoPausa->activeSelf());
    EXPECT_TRUE(botonPausa->activeSelf()) << "the pause button is shown again";
    EXPECT_TRUE(cuentaAtras->activeSelf());

    // The filter opens in 0.5 s of real time and goes off 0.5 s of game time after the clock
    // is back (0.2 s after the tap).
    run(0.3);
    // 0.55 s after the tap: the 0.5 s sweep back to 10 is over, but the filter stays on until 0.2
    // + 0.5 = 0.7 s.
    EXPECT_NEAR(filtro->cutoffFrequency, 10, 0.01);
    EXPECT_FLOAT_EQ(filtro->highpassResonanceQ, 1);
    EXPECT_TRUE(filtro->enabled());
    // Brings the total to 0.75 s, just past the 0.7 s at which the filter goes off.
    run(0.2);
    EXPECT_FALSE(filtro->enabled());

    // And the level can be paused again.
    pausar();
    EXPECT_EQ(world.timeScale(), 0);
    EXPECT_TRUE(filtro->enabled());
    EXPECT_FALSE(botonPausa->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(OnFootAndBonus, Reanudar, ::testing::Bool());

TEST_F(Pausa, AShipAsThePlayerIsSwitchedLikeNukoAndAPlayerWithNeitherIsReported) {
    // Takes the tag from Nuko first, so that the ship is the only "Player" in the scene.
    nuko->setTag("Untagged");
    eng::Object* objetoNave = world.createObject("Nave");
    objetoNave->setTag("Player");
    auto* nave = objetoNave->add<core_test::NaveDePrueba>();
    // Pause and resume each keep their own reference to the player, so both are pointed at the
    // ship.
    pausa->Nuko = resume->Nuko = objetoNave;
    // Counts the matching warnings in the world's whole list, adding 1 for each that contains the
    // phrase. The phrase must follow the wording of the warning, or the count stays 0.
    auto avisos = [&] {
        int n = 0;
        for (const std::string& w : world.warnings()) n += w.find("neither the on-foot nor the ship") != std::string::npos;
        return n;
    };

    pausar();
    EXPECT_FALSE(nave->tactil);
    resume->onTapped();
    EXPECT_TRUE(nave->tactil);
    run(0.25);
    EXPECT_EQ(world.timeScale(), 1);
    EXPECT_EQ(avisos(), 0) << "the ship takes the game back";

    // A "Player" that nothing steers: the game runs on all the same, and the scene is reported.
    world.destroy(nave);
    // From here on nave points to a destroyed component and must not be read.
    frame();
    pausar();
    resume->onTapped();
    run(0.25);
    EXPECT_EQ(world.timeScale(), 1);
    // One warning for the whole round, although both the pause and the resume meet a player
    // without controls.
    EXPECT_EQ(avisos(), 1);
}

}  // namespace
}  // namespace nuko::pause_test
