// The ship of the flight stages: its countdown (with or without the stage's title), the climb,
// dive and level flight under the two halves of the screen, the floor pushing it back up, the
// fuel drain and its end, the meteors and the bar's immunity window, and the ship switched
// through the player-controller role.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/tween_system.h"
#include "game/flight/MeteoritoEspacio.h"
#include "game/shared/PlayerControl.h"
#include "game/shared/Roles.h"
#include "tests/game/flight/flight_test_util.h"

namespace nuko::flight_test {

ENG_REGISTER(ResultadosDePrueba);
ENG_REGISTER(PuntuacionDePrueba);

namespace {

// ---------------------------------------------------------------------------------- countdown

struct Cuenta {
    bool boss;
    double firstTick;  // when "3" shows
};

class CuentaAtras : public ::testing::TestWithParam<Cuenta> {};

TEST_P(CuentaAtras, TheTitleComesFirstUnlessItIsABossStageThenThreeTwoOneGo) {
    const Cuenta c = GetParam();
    Vuelo v(c.boss, 12);
    eng::Object* title = v.world.createObject("Titulo");
    title->setActive(false);
    v.nave->SpriteBonus = title;
    v.frame();
    EXPECT_FLOAT_EQ(v.nave->Velocidad, 0) << "held through the countdown";
    EXPECT_FALSE(v.countdown->enabled());

    // Frame by frame to the first tick: when it comes, and whether the title showed before it.
    double tick = -1;
    bool titleShown = false;
    for (int i = 0; i < 300 && tick < 0; ++i) {
        v.frame();
        titleShown |= title->activeSelf();
        if (v.plays("countdown") > 0) tick = v.world.time();
    }
    EXPECT_NEAR(tick, c.firstTick, 0.03);
    EXPECT_EQ(titleShown, !c.boss);
    EXPECT_FALSE(title->activeSelf()) << "gone once the count begins";
    EXPECT_EQ(v.countdown->sprite.name(), "count_3");
    EXPECT_FALSE(v.nave->Started);

    v.run(2);
    EXPECT_EQ(v.plays("countdown"), 3);
    EXPECT_EQ(v.countdown->sprite.name(), "count_1");
    EXPECT_FALSE(v.barra->enabled());
    EXPECT_EQ(v.score->comienzos, 0);

    v.run(1);
    EXPECT_TRUE(v.nave->Started);
    EXPECT_EQ(v.plays("go"), 1);
    EXPECT_EQ(v.countdown->sprite.name(), "count_go");
    EXPECT_FLOAT_EQ(v.nave->Velocidad, 12) << "the scene's speed at Go";
    EXPECT_TRUE(v.pause->enabled());
    EXPECT_TRUE(v.barra->enabled()) << "the drain begins";
    EXPECT_EQ(v.score->comienzos, 1);
    v.run(1.1);
    EXPECT_FALSE(v.nave->IsCountDown);
    EXPECT_FALSE(v.world.find("CountDownText")) << "the countdown image is gone";
}

INSTANTIATE_TEST_SUITE_P(NormalAndBoss, CuentaAtras,
                         ::testing::Values(Cuenta{false, 0.6 + 1.8}, Cuenta{true, 0.6}));

TEST(Fundido, TheCoverFadesFromBlackInAboutPointEightThreeSeconds) {
    Vuelo v;
    v.frame();
    EXPECT_GT(v.blackout->color.a, 0.9f);
    v.run(0.5);
    EXPECT_NEAR(v.blackout->color.a, 1 - 0.6f, 0.05f);
    v.run(0.4);
    EXPECT_FLOAT_EQ(v.blackout->color.a, 0);
    EXPECT_FALSE(v.nave->Fundido);
}

// ---------------------------------------------------------------------------------- steering

struct Mando {
    const char* what;
    float x;  // where the finger is; < 0 for none
    Posicion position;
    float vx, vy, tilt;  // units per second and the tilt it settles on
};

class Mandos : public ::testing::TestWithParam<Mando> {};

TEST_P(Mandos, AFingerOnEitherHalfClimbsOrDivesFasterAndTiltedNoneFliesLevel) {
    const Mando m = GetParam();
    Vuelo v(true, 8);
    v.go();
    if (m.x >= 0) v.press(1, m.x);
    v.run(0.5);  // the tilt has settled
    const eng::Vec3 from = v.ship->position();
    v.run(0.5);
    const eng::Vec3 d = (v.ship->position() - from) / 0.5f;
    EXPECT_EQ(v.nave->PosicionNave, m.position) << m.what;
    EXPECT_NEAR(v.ship->eulerAngles().z, m.tilt, 0.01f) << m.what;
    // Along its own tilted axes: the speed along them, turned by the tilt.
    const float a = m.tilt * 3.14159265f / 180;
    EXPECT_NEAR(d.x, m.vx * std::cos(a) - m.vy * std::sin(a), 0.1f) << m.what;
    EXPECT_NEAR(d.y, m.vx * std::sin(a) + m.vy * std::cos(a), 0.1f) << m.what;
}

INSTANTIATE_TEST_SUITE_P(
    Halves, Mandos,
    ::testing::Values(Mando{"no finger", -1, Posicion::Centro, 8, 0, 0},
                      Mando{"left half", 100, Posicion::Arriba, 8 + 5.3f, 14, 25},
                      Mando{"last pixel of the left half", 639, Posicion::Arriba, 8 + 5.3f, 14, 25},
                      Mando{"right half", 1000, Posicion::Abajo, 8 + 5.3f, -14, -25}));

TEST(Mandos, ATouchOnTheMiddleChangesNothingAndLiftingTheFingerLevelsOutInPointThreeSeconds) {
    Vuelo v(true);
    v.go();
    v.press(1, 100);
    v.run(0.5);
    v.release(1);
    v.frame();
    v.press(2, 640);  // exactly the split: the ship climbs on as it did
    v.run(0.2);
    EXPECT_EQ(v.nave->PosicionNave, Posicion::Arriba);
    EXPECT_NEAR(v.ship->eulerAngles().z, 25, 0.01f);

    v.release(2);
    v.frame();
    v.frame();
    EXPECT_EQ(v.nave->PosicionNave, Posicion::Centro);
    v.run(0.15);
    EXPECT_GT(v.ship->eulerAngles().z, 1) << "still levelling out";
    v.run(0.15);
    EXPECT_NEAR(v.ship->eulerAngles().z, 0, 0.01f);
}

TEST(Mandos, TheLastTouchOfTheFrameDecides) {
    Vuelo v(true);
    v.go();
    v.press(1, 100);
    v.press(2, 1000);
    v.run(0.3);
    EXPECT_EQ(v.nave->PosicionNave, Posicion::Abajo);
}

TEST(Suelo, TheFloorLevelsTheShipAndLiftsItOffSlowly) {
    Vuelo v(true);
    eng::Object* floor = v.world.createObject("Suelo");
    floor->setTag("Suelo");
    floor->setPosition({0, -6, 0});
    floor->add<eng::BoxCollider>()->size = {400, 2, 0};
    v.go();
    v.press(1, 1000);  // diving into the floor
    v.run(1.5);
    const float top = -5;  // the floor's top; the ship is 1.4 high
    EXPECT_GT(v.ship->position().y, top) << "the floor holds it";
    v.release(1);
    v.run(0.5);
    EXPECT_NEAR(v.ship->eulerAngles().z, 0, 0.5f);
    EXPECT_LT(v.ship->position().y, top + 3) << "it lifts off slowly, not at the climb's 14";
}

// ---------------------------------------------------------------------------------- fuel

TEST(Combustible, AFullBarLastsAboutSixtySevenSecondsThenTheStageEndsOnce) {
    Vuelo v(true);
    eng::Object* meteor = v.world.createObject("Roca");
    meteor->setTag("Meteorito");
    eng::Object* item = v.world.createObject("Objeto");
    item->setTag("Item");
    eng::Object* dust = v.world.createObject("Polvo");
    dust->setTag("Stardust");
    eng::ObjectRef m = meteor, i = item, d = dust;
    v.barra->ClipFinal = eng::ClipRef("die");
    v.go();

    v.run(66);
    EXPECT_NEAR(v.slider->value, 1 - 0.003f * 330, 0.004f);
    EXPECT_EQ(v.results->finales, 0);
    v.run(1.5);
    EXPECT_FLOAT_EQ(v.slider->value, 0);
    EXPECT_TRUE(v.barra->terminada());
    EXPECT_EQ(v.results->finales, 1) << "the results take over";
    EXPECT_EQ(v.score->finales, 1) << "the running score stops";
    EXPECT_EQ(v.plays("die"), 1);
    EXPECT_FALSE(m);
    EXPECT_FALSE(i);
    EXPECT_FALSE(d);

    // Empty it stays empty and ends nothing more, even with nobody stopping the drain.
    v.run(3);
    EXPECT_EQ(v.results->finales, 1);
    EXPECT_EQ(v.score->finales, 1);
    EXPECT_EQ(v.plays("die"), 1);
}

TEST(Combustible, ABarWhoseFloorIsAboveZeroStillEndsAtItsFloor) {
    Vuelo v(true);
    v.slider->setRange(0.5f, 1);
    v.go();
    v.run(40);
    EXPECT_EQ(v.results->finales, 1);
}

TEST(Combustible, TheDrainBeginsWhenTheBarIsFirstSwitchedOnAndStopsForGoodWhenCancelled) {
    Vuelo v(true);
    v.run(2);
    EXPECT_FLOAT_EQ(v.slider->value, 1) << "off until Go";
    v.barra->setEnabled(true);
    v.run(1.01);
    EXPECT_NEAR(v.slider->value, 1 - 5 * 0.003f, 1e-4f);
    v.barra->setEnabled(false);
    v.barra->setEnabled(true);  // switched on again: still one drain
    v.run(1);
    EXPECT_NEAR(v.slider->value, 1 - 10 * 0.003f, 1e-4f);
    v.barra->CancelarBarra();
    v.barra->setEnabled(true);
    v.run(2);
    EXPECT_NEAR(v.slider->value, 1 - 10 * 0.003f, 1e-4f);
}

// ---------------------------------------------------------------------------------- meteors

class Meteoritos : public ::testing::Test {
protected:
    Vuelo v{true};
    void SetUp() override { v.go(); }
    eng::Object* meteor(float dx) {
        eng::Object* m = v.ahead("MeteoritoEspacio", dx);
        m->setTag("Meteorito");
        auto* me = m->add<MeteoritoEspacio>();
        me->ClipHurt = eng::ClipRef("hurt");
        me->ClipCrackMeteorito = eng::ClipRef("explosion");
        v.world.activateNew(m);
        return m;
    }
    int bursts() {
        int n = 0;
        for (eng::Object* o : v.world.allObjects())
            n += o->name() == "ExplosionMeteoritoPlantilla(Clone)" && o->activeInHierarchy();
        return n;
    }
};

TEST_F(Meteoritos, AHitCostsFuelShakesTheShipAndBurstsAndASecondWithinTheWindowOnlyBursts) {
    const float before = v.slider->value;
    eng::ObjectRef first = meteor(2);
    for (int i = 0; i < 30 && first; ++i) v.frame();
    EXPECT_FALSE(first) << "gone";
    EXPECT_EQ(v.clips->currentClip(), "Golpe");
    v.run(0.2);
    EXPECT_EQ(bursts(), 1);
    EXPECT_EQ(v.plays("hurt"), 1);
    EXPECT_EQ(v.plays("explosion"), 1);
    EXPECT_TRUE(v.barra->Inmune);
    const float afterHit = v.slider->value;
    EXPECT_NEAR(before - afterHit, 0.085f, 0.007f);

    eng::ObjectRef second = meteor(2);  // 0.6 s after the first
    v.run(0.3);
    EXPECT_FALSE(second);
    EXPECT_EQ(bursts(), 2) << "it bursts and cracks all the same";
    EXPECT_EQ(v.plays("explosion"), 2);
    EXPECT_EQ(v.plays("hurt"), 1) << "but costs nothing";
    EXPECT_LT(afterHit - v.slider->value, 0.01f) << "only the drain";

    v.run(0.8);  // 1.25 s after the first hit the window is over
    EXPECT_FALSE(v.barra->Inmune);
    EXPECT_EQ(v.clips->currentClip(), "Vuelo") << "the hit clip played out";
    const float ready = v.slider->value;
    meteor(2);
    v.run(0.3);
    EXPECT_EQ(v.plays("hurt"), 2);
    EXPECT_NEAR(ready - v.slider->value, 0.085f, 0.007f) << "a meteor and the drain";
}

TEST_F(Meteoritos, OnlyTheShipBurstsThem) {
    eng::ObjectRef m = meteor(30);
    eng::Object* other = v.ahead("Roca", 30);
    other->add<eng::RigidBody>()->velocity = {0, 0, 0};
    v.world.activateNew(other);
    v.run(0.3);
    EXPECT_TRUE(m);
    EXPECT_EQ(bursts(), 0);
}

// ---------------------------------------------------------------------------------- the role

TEST(Rol, PauseAndResumeReachTheShipThroughThePlayerControllerRole) {
    Vuelo v(true);
    v.go();
    PlayerControl* role = firstWithRole<PlayerControl>(v.world);
    ASSERT_EQ(dynamic_cast<ControlNave*>(role), v.nave);

    // Paused: its touches are off, so a finger changes nothing.
    role->setTouchControl(false);
    v.press(1, 100);
    v.run(0.3);
    EXPECT_EQ(v.nave->PosicionNave, Posicion::Centro);
    // Resumed: the finger held all along climbs it.
    role->setTouchControl(true);
    v.run(0.3);
    EXPECT_EQ(v.nave->PosicionNave, Posicion::Arriba);

    // Switched off (the interlude's death) it stops where it is.
    role->setControlEnabled(false);
    EXPECT_FALSE(role->controlEnabled());
    const eng::Vec3 at = v.ship->position();
    v.run(0.5);
    EXPECT_EQ(v.ship->position().x, at.x);
    role->setControlEnabled(true);

    // The countdown again holds it, then it flies at the scene's speed.
    role->restartCountdown(false);
    v.frame();
    EXPECT_FLOAT_EQ(v.nave->Velocidad, 0);
    EXPECT_FALSE(v.nave->Started);
    v.go();
    EXPECT_FLOAT_EQ(v.nave->Velocidad, 8);
}

}  // namespace
}  // namespace nuko::flight_test
