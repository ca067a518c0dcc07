// The shape every boss shares: the hit, the health handler's common steps, the shield and its
// reward, the defeat's reward, the slow motion back to full speed and the hand-over; the health
// bar, the fades and the two contact hazards.
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "game/bosses/CambiarAlphaCara.h"
#include "game/bosses/CambiarAlphaDiamante.h"
#include "game/bosses/ComportamientoBoss.h"
#include "game/bosses/HealthBarBoss.h"
#include "game/bosses/PeligrosBoss.h"
#include "game/bosses/SaludBoss.h"
#include "tests/game/bosses/boss_test_util.h"

namespace nuko::boss_test {

// A boss that hides (the bosses after the first have `Hide`), and its handler. They count what
// the shared steps hand them.
class JefeOculto : public ComportamientoBoss {
public:
    // Gate for hits: aceptaGolpe returns its opposite, so one flag lets a test switch between a
    // boss that takes hits and one that ignores them.
    bool Hide = false;
    int destellos = 0;
    BossComportamientoEnum bossCode() const override { return BossComportamientoEnum::Boss2; }
    void freezeAtDeath() override {}
    void wakeAfterRevive() override {}
    // These three open the shared shield steps to the tests, which can then raise, fade and lower
    // the shield with a time step of their choice and no boss timing in between.
    void subirEscudo() { levantarEscudo(); }
    void bajar() { bajarEscudo(); }
    void fundir(float dt) { fundidoEscudo(dt); }
    ENG_NO_FIELDS(JefeOculto)

protected:
    SaludBoss* salud() override { return get<SaludBoss>(); }
    bool aceptaGolpe() const override { return !Hide; }
    void destello() override { ++destellos; }
};

// Health handler that counts the calls to its phase and defeat hooks, so a test can tell how often
// the shared steps reached them and with what health.
class SaludOculta : public SaludBoss {
public:
    // Returned by derrotaUnaVez. While true, the defeat runs a single time; when false, another
    // hit at zero health runs it again.
    bool unaVez = true;
    int fasesVistas = 0, derrotas = 0, antesVisto = 0;
    ENG_NO_FIELDS(SaludOculta)

protected:
    // The argument is the health before the hit: on the first hit from 300 it is 300, although
    // SaludActual ends at 290.
    void fases(int antes) override {
        ++fasesVistas;
        antesVisto = antes;
    }
    // The shortest defeat that still reaches the hand-over: it starts the MoverTexto routine and
    // the slow-motion ramp at once, with no lights or waits before them.
    void derrota() override {
        ++derrotas;
        startRoutine(&SaludBoss::MoverTexto);
        empezarRampa();
    }
    bool derrotaUnaVez() const override { return unaVez; }
    // Added to the boss's x when the bubble is made: with the boss at 10 the bubble stands at 13.
    float desplazamientoBurbuja() const override { return 3; }
};

ENG_REGISTER(JefeOculto, ENG_METHOD(JefeOculto, MoverTexto));
ENG_REGISTER(SaludOculta, ENG_METHOD(SaludOculta, MoverTexto));

namespace {

struct ArenaOculta : Arena {
    eng::Object* boss = nullptr;
    JefeOculto* jefe = nullptr;
    SaludOculta* salud = nullptr;
    eng::UiSlider* barra = nullptr;
    eng::Object* esfera = nullptr;

    // The maximum also becomes the current health. At 10 a hit the default 300 lasts 30 hits, so a
    // few hits cannot bring on the defeat by accident.
    explicit ArenaOculta(int saludMaxima = 300) {
        eng::Object* b = world.createObject("BarraBoss");
        barra = b->add<eng::UiSlider>();
        barra->setValue(1);
        // A coarse step: four hits empty the bar whatever the health is, which lets the tests tell
        // the two counts apart.
        b->add<HealthBarBoss>()->ValorBajar = 0.25f;
        esfera = world.createObject("Esfera");
        esfera->add<eng::SpriteRenderer>();

        // The boss is built detached and joins the world at activateNew, so its references, sounds
        // and health are already filled in when its components go live.
        boss = world.createDetached("BOSS2", nullptr);
        boss->setPosition({10, 0, 0});
        boss->add<eng::AudioSource>();
        jefe = boss->add<JefeOculto>();
        jefe->ObjetoHealthBar = b;
        jefe->Esfera = esfera;
        jefe->ShieldDurante = eng::ClipRef("shield_hum");
        salud = boss->add<SaludOculta>();
        salud->SaludMaxima = salud->SaludActual = saludMaxima;
        salud->ImpactoBoss = eng::ClipRef("boss_hit");
        salud->Burbuja = plantilla("Burbuja", "", {});
        world.activateNew(boss);
        frame();
    }
};

// While hidden, the whole hit is refused: bar, flash, health, both counters and sound must stay
// untouched together. The same shot then counts once in each of them.
TEST(FormaDelBoss, AHitWhileHiddenChangesNothingAndOneSeenCountsEverywhere) {
    ArenaOculta a;
    a.jefe->Hide = true;
    a.golpe(*a.jefe);
    EXPECT_FLOAT_EQ(a.barra->value, 1);
    EXPECT_EQ(a.jefe->destellos, 0);
    EXPECT_EQ(a.salud->SaludActual, 300);
    EXPECT_EQ(a.salud->ContadorSalud, 0);
    EXPECT_EQ(a.jefe->ContadorToques, 0);
    EXPECT_EQ(a.sonado("boss_hit"), 0);

    a.jefe->Hide = false;
    // The boss is visible here, so the tag alone has to turn this shot away.
    a.golpe(*a.jefe, "ArmaEnemigo");  // not Nuko's
    EXPECT_EQ(a.salud->SaludActual, 300);
    a.golpe(*a.jefe);
    EXPECT_FLOAT_EQ(a.barra->value, 0.75f);
    EXPECT_EQ(a.jefe->destellos, 1);
    EXPECT_EQ(a.salud->SaludActual, 290) << "always 10 a hit";
    EXPECT_EQ(a.salud->ContadorSalud, 1);
    EXPECT_EQ(a.jefe->ContadorToques, 1);
    EXPECT_EQ(a.salud->fasesVistas, 1);
    EXPECT_EQ(a.salud->antesVisto, 300) << "the phase checks see the health before the hit";
    EXPECT_EQ(a.sonado("boss_hit"), 1);
}

TEST(FormaDelBoss, TheBarCountsHitsAndNeverReadsTheHealth) {
    // The bar runs out first with a short bar, the health first with little health.
    ArenaOculta a(1000);
    // The bar is empty after four hits (4 x 0.25) and the last two must leave it at 0. The health
    // falls by 6 x 10 to 940, so an empty bar does not bring on the defeat.
    for (int i = 0; i < 6; ++i) a.golpe(*a.jefe);
    EXPECT_FLOAT_EQ(a.barra->value, 0);
    EXPECT_EQ(a.salud->SaludActual, 940);
    EXPECT_EQ(a.salud->derrotas, 0);

    ArenaOculta b(20);
    // The reverse case: two hits take 20 health to 0 and run the defeat while the bar still shows
    // 1 - 2 x 0.25 = 0.5.
    b.golpe(*b.jefe);
    b.golpe(*b.jefe);
    EXPECT_EQ(b.salud->derrotas, 1);
    EXPECT_FLOAT_EQ(b.barra->value, 0.5f);
}

TEST(FormaDelBoss, HealthNeverRisesAboveItsMostWhichIsAtLeastOne) {
    struct Caso { int maxima, actual, quitar, maximaDespues, actualDespues; bool derrota; };
    // The maximum is first raised to at least 1, and the cap applies after the subtraction: 500 -
    // 10 = 490 is cut to 100, where capping first would give 90. A negative amount heals (30 + 20
    // = 50). In the last row 5 - 10 falls below zero, is stored as 0 and counts as a defeat.
    for (const Caso& c : {Caso{0, 50, 10, 1, 1, false}, Caso{-5, 50, 10, 1, 1, false}, Caso{100, 500, 10, 100, 100, false},
                          Caso{100, 30, -20, 100, 50, false}, Caso{0, 5, 10, 1, 0, true}}) {
        ArenaOculta a;
        a.salud->SaludMaxima = c.maxima;
        a.salud->SaludActual = c.actual;
        // Called directly and not through a shot, because a hit takes a fixed 10 and could not
        // pass a negative amount.
        a.salud->ControlarSaludBoss(c.quitar);
        EXPECT_EQ(a.salud->SaludMaxima, c.maximaDespues) << c.maxima << " " << c.actual;
        EXPECT_EQ(a.salud->SaludActual, c.actualDespues) << c.maxima << " " << c.actual;
        EXPECT_EQ(a.salud->derrotas, c.derrota ? 1 : 0);
    }
}

// The two rewards follow different rules: the shield's is paid again at each raise, the defeat's
// is tied to the fight and not to how often the defeat hook runs.
TEST(FormaDelBoss, EveryShieldPaysAndTheDefeatPaysOnceWhateverRunsIt) {
    ArenaOculta a(20);
    a.jefe->subirEscudo();
    a.frame();
    a.jefe->bajar();
    a.jefe->subirEscudo();
    a.frame();
    EXPECT_EQ(a.niveles->ScoreAcumulado, 3000) << "1500 for each shield";

    // A handler without the guard runs its defeat again on a further hit: one reward.
    a.salud->unaVez = false;
    // The first call takes 20 to 0 and runs the defeat; the second finds no health left and runs
    // it again. The score still grows by a single 5000, from 3000 to 8000.
    a.salud->ControlarSaludBoss(20);
    a.salud->ControlarSaludBoss(10);
    EXPECT_EQ(a.salud->derrotas, 2);
    a.frame();
    EXPECT_EQ(a.niveles->ScoreAcumulado, 3000 + 5000);
    EXPECT_TRUE(a.salud->Activo);

    // With the guard the defeat runs once.
    ArenaOculta b(20);
    // Same two calls with unaVez left true: the second stops at the guard, so the hook's counter
    // stays at 1.
    b.salud->ControlarSaludBoss(20);
    b.salud->ControlarSaludBoss(10);
    EXPECT_EQ(b.salud->derrotas, 1);
    EXPECT_TRUE(b.salud->Golpe);
}

TEST(FormaDelBoss, TheShieldFadesInOverTwoAndAHalfSecondsWithItsSound) {
    ArenaOculta a;
    auto* sprite = a.esfera->get<eng::SpriteRenderer>();
    auto* audio = a.boss->get<eng::AudioSource>();
    a.jefe->subirEscudo();
    EXPECT_TRUE(sprite->enabled());
    EXPECT_FLOAT_EQ(sprite->color.a, 0);
    EXPECT_TRUE(audio->isPlaying());
    EXPECT_TRUE(audio->loop);
    EXPECT_EQ(audio->clip.name(), "shield_hum");
    // The fade advances by the step handed in, not by world frames. Five steps of 0.25 s make 1.25
    // s, half of 2.5 s, hence an alpha of 0.5.
    for (int i = 0; i < 5; ++i) a.jefe->fundir(0.25f);
    EXPECT_NEAR(sprite->color.a, 0.5f, 1e-4);
    EXPECT_TRUE(a.jefe->IsShield);
    for (int i = 0; i < 5; ++i) a.jefe->fundir(0.25f);
    EXPECT_FLOAT_EQ(sprite->color.a, 1);
    // IsShield marks the fade in progress: it is still true at half and drops once the sprite is
    // opaque, before the shield is lowered.
    EXPECT_FALSE(a.jefe->IsShield) << "done after 2.5 s";
    a.jefe->bajar();
    EXPECT_FALSE(sprite->enabled());
    EXPECT_FALSE(audio->isPlaying());
}

TEST(FormaDelBoss, TheSlowMotionRampsBackAndTheBossHandsOverToTheBubble) {
    ArenaOculta a(10);
    a.go();
    // Switched off beforehand so that the true checked below can be credited to the hand-over.
    a.disparo->ActivarTactil = false;
    // A reference that turns false once its object is destroyed; a plain pointer could not be
    // asked that at the end.
    eng::ObjectRef vivo = a.boss;
    a.salud->ControlarSaludBoss(10);
    a.frame();
    EXPECT_NEAR(a.world.timeScale(), 0.5f, 0.05f) << "slow motion at first";
    // Kept to show that the scale climbs from one frame to the next and does not jump back to 1 at
    // the end.
    float antes = a.world.timeScale();
    a.frame();
    EXPECT_GT(a.world.timeScale(), antes);
    a.run(1.5);
    EXPECT_FLOAT_EQ(a.world.timeScale(), 1);
    EXPECT_FALSE(a.salud->ActivarTimeScale);
    EXPECT_FLOAT_EQ(a.control->Velocidad, 0);
    EXPECT_TRUE(a.control->IsBurbuja);
    EXPECT_TRUE(a.disparo->ActivarTactil);
    eng::Object* burbuja = a.world.find("Burbuja(Clone)");
    ASSERT_NE(burbuja, nullptr);
    EXPECT_FLOAT_EQ(burbuja->position().x, 13) << "the boss's x and its offset";
    EXPECT_FLOAT_EQ(burbuja->position().y, 0);
    EXPECT_FALSE(vivo) << "the boss is gone 0.3 s after the hand-over";
}

// ---------------------------------------------------------------------------------- the pieces

TEST(BarraBoss, EachHitLowersTheSliderByItsStepDownToEmpty) {
    eng::World w;
    eng::Object* o = w.createObject("Barra");
    auto* s = o->add<eng::UiSlider>();
    s->setValue(1);
    auto* barra = o->add<HealthBarBoss>();
    EXPECT_FLOAT_EQ(barra->ValorBajar, 0.008f);
    // 100 x 0.008 = 0.8 leaves 0.2. The 30 further hits would take 0.24, more than is left, so
    // they also test the stop at zero.
    for (int i = 0; i < 100; ++i) barra->ChangeHealthBoss();
    EXPECT_NEAR(s->value, 0.2f, 1e-4);
    for (int i = 0; i < 30; ++i) barra->ChangeHealthBoss();
    EXPECT_FLOAT_EQ(s->value, 0) << "125 hits empty it; it stays empty";
}

// CabezaLaser chooses both what fades and how long: the bone rig's colour over 2 s when set, the
// sprite's colour over 5 s when not. The loop holds both to the same rules.
TEST(FundidosBoss, TheGlowFadesInOnceAndStaysUntilCancelled) {
    for (bool laser : {false, true}) {
        eng::World w;
        eng::Object* o = w.createDetached("Diamante", nullptr);
        auto* sprite = o->add<eng::SpriteRenderer>();
        auto* rig = o->add<eng::BoneRig>();
        auto* d = o->add<CambiarAlphaDiamante>();
        d->CabezaLaser = laser;
        w.activateNew(o);
        const float dura = laser ? 2 : 5;
        d->ActivarDiamante();
        // Half the fade in frames of 0.02 s: 125 frames (2.5 s) for the sprite, 50 frames (1 s)
        // for the rig.
        for (int i = 0; i < int(dura * 50) / 2; ++i) w.frame(0.02f);
        const eng::Color mitad = laser ? rig->color : sprite->color;
        EXPECT_NEAR(mitad.a, 0.5f, 0.02f) << "laser " << laser;
        // A full duration more brings the total to one and a half times the fade, so the check
        // falls well after its end.
        for (int i = 0; i < int(dura * 50); ++i) w.frame(0.02f);
        const eng::Color fin = laser ? rig->color : sprite->color;
        EXPECT_FLOAT_EQ(fin.a, 1) << "opaque at the end, and it stays";
        EXPECT_FALSE(d->Enabled);
        // Cancelling clears the alpha and tparam together; a tparam left at its end value would
        // not match a glow that is dark again.
        d->CancelarDiamante();
        EXPECT_FLOAT_EQ((laser ? rig->color : sprite->color).a, 0);
        EXPECT_FLOAT_EQ(d->tparam, 0);
    }
}

TEST(FundidosBoss, BrowsAndEyesWaitTheirTimeThenFadeInForTwoSecondsTheBrowsDriftingUp) {
    struct Caso { bool cejas, ojos, ojos4; double espera; };
    // Each row pairs the flags with the wait expected before the fade. Brows wait 1 s, or 2.5 s
    // with IsOjos or IsOjos4; eyes wait 1 s, or 2 s with IsOjos.
    for (const Caso& c : {Caso{true, false, false, 1}, Caso{true, true, false, 2.5}, Caso{true, false, true, 2.5},
                          Caso{false, false, false, 1}, Caso{false, true, false, 2}}) {
        eng::World w;
        eng::Object* o = w.createDetached("Cara", nullptr);
        auto* sprite = o->add<eng::SpriteRenderer>();
        sprite->color = {1, 1, 1, 0};
        // Brows and eyes are driven through their common base from here on; the two fields set on
        // the brows need the derived pointer.
        CambiarAlphaCara* f = nullptr;
        if (c.cejas) {
            auto* cejas = o->add<CambiarAlphaCejas>();
            cejas->IsOjos4 = c.ojos4;
            cejas->TiempoEspera = 2.5f;
            f = cejas;
        } else {
            f = o->add<CambiarAlphaOjos>();
        }
        f->IsOjos = c.ojos;
        f->Arriba = 10;
        w.activateNew(o);
        // With IsOjos4 nobody asks for the fade: it has to begin by itself once the object is
        // active.
        if (!c.ojos4) f->ActivarCejas();
        const std::string caso = std::string(c.cejas ? "brows" : "eyes") + (c.ojos ? " IsOjos" : "") + (c.ojos4 ? " IsOjos4" : "");
        // Stops two frames short of the wait, for 1 s at 48 frames or 0.96 s, when the fade must
        // not have started yet.
        for (int i = 0; i < int(c.espera * 50) - 2; ++i) w.frame(0.02f);
        EXPECT_FALSE(f->Started) << caso;
        // Two frames finish the wait and 50 more are one second of the two-second fade, so the
        // alpha is near 0.5.
        for (int i = 0; i < 52; ++i) w.frame(0.02f);
        EXPECT_NEAR(sprite->color.a, 0.5f, 0.05f) << caso;
        const float subida = o->position().y;
        if (c.ojos) EXPECT_FLOAT_EQ(subida, 0) << caso << ": eyes stay where they are";
        else EXPECT_NEAR(subida, 1.0f, 0.05f) << caso << ": 10 x 0.1 units a second for a second";
        // Another 1.2 s puts the clock about 2.2 s into the fade, past its end.
        for (int i = 0; i < 60; ++i) w.frame(0.02f);
        EXPECT_FLOAT_EQ(sprite->color.a, 1) << caso;
        EXPECT_FALSE(f->Enabled);
        EXPECT_FALSE(f->Started);
    }
}

TEST(PeligrosBoss, TheLaserCostsAHeartWithTheBlinkAndTheCubeKillsWhateverHeartsAreLeft) {
    Arena a;
    a.save.set(SaveKeys::NukoInmune, 1);
    eng::Object* l = a.world.createObject("Laser");
    auto* laser = l->add<ManejadorLaser>();
    laser->HurtNuko = eng::ClipRef("hurt");
    eng::Object* c = a.world.createObject("Cubo");
    auto* cubo = c->add<CuboFinalBoss>();
    a.frame();
    auto* nukoVolumen = a.nuko->get<eng::Collider>();
    ASSERT_NE(nukoVolumen, nullptr);
    eng::Object* otro = a.world.createObject("Otro");
    auto* otroVolumen = otro->add<eng::BoxCollider>();
    // A collider that is not Nuko's goes through both hazards first; neither may cost a heart.
    laser->onTriggerEnter(*otroVolumen);
    cubo->onTriggerEnter(*otroVolumen);
    EXPECT_EQ(a.hearts->Indice, 0) << "only Nuko";
    laser->onTriggerEnter(*nukoVolumen);
    // Indice goes up as hearts are lost: 0 is untouched, 1 is one heart gone.
    EXPECT_EQ(a.hearts->Indice, 1);
    EXPECT_EQ(a.sonado("hurt"), 1);
    a.frame();
    EXPECT_NE(a.nuko->get<eng::SpriteRenderer>()->color.g, 1) << "he blinks";
    cubo->onTriggerEnter(*nukoVolumen);
    // The death is given a few frames to run; the switched-off controller is the sign that it did.
    a.run(0.2);
    EXPECT_FALSE(a.control->enabled()) << "dead with two hearts left";
}

}  // namespace
}  // namespace nuko::boss_test
