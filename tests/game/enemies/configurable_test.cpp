// The configurable enemy's fire rates and shots, the sleeper's wake-up and score, the wall
// turret's timer and the crown pickup.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/scene_loader.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/animated_sprite.h"
#include "game/enemies/Artefacto.h"
#include "game/enemies/Corona.h"
#include "game/enemies/Enemigos.h"
#include "game/enemies/Sleeper.h"
#include "tests/game/enemies/enemy_test_util.h"
#include "tests/temp_content.h"

namespace nuko::enemies_test {
namespace {

// A shot template as the shooters use it: a body to fly with and a trigger.
eng::TemplateRef bala() {
    // The empty object leaves the body's fields at their defaults, while the collider is made a
    // trigger. Both class names are looked up in the registry by plantilla, so they have to match
    // registered classes.
    return plantilla("Bala", {{"RigidBody", eng::Json::object()}, {"CircleCollider", {{"isTrigger", true}}}});
}

// Counts the distinct objects a field of "last shot" has pointed at, frame by frame.
struct ContadorDisparos {
    // Starts at 0 for "no shot seen yet", so the first shot counts as long as its id is not 0.
    std::uint64_t ultimo = 0;
    int cuenta = 0;
    // Compares ids, not pointers, so the id outlives a shot that is gone. An empty reference is
    // skipped without a reset, and the same shot seen on many frames counts once. Two shots fired
    // between two calls would count as one, which is why correr calls this after each frame.
    void mirar(const eng::ObjectRef& r) {
        if (r && r->id() != ultimo) {
            ultimo = r->id();
            ++cuenta;
        }
    }
};

// ---------------------------------------------------------------------------------- Enemigos

class EnemigosTest : public ::testing::Test {
protected:
    Nivel nivel;
    // Owned by the world inside nivel, so it is a plain pointer that must not be deleted here.
    Enemigos* enemigo = nullptr;
    ContadorDisparos disparos;

    // A shooter 5 units right of Nuko, who is within its shooting distance of 10.
    void SetUp() override {
        nivel.nuko->setPosition({0, 0, 0});
        // Built detached and woken by activateNew below, so the component already has its flags,
        // distance and template when it starts.
        eng::Object* e = nivel.world.createDetached("EnemigoC", nullptr);
        e->setTag("Enemigo");
        e->setPosition({5, 0, 0});
        e->add<eng::SpriteRenderer>()->sprite = eng::SpriteRef("stardust");
        e->add<eng::BoxCollider>()->isTrigger = true;
        enemigo = e->add<Enemigos>();
        enemigo->isshooting = true;
        enemigo->shootingdistance = 10;
        enemigo->proyectile = bala();
        nivel.world.activateNew(e);
        nivel.frame();  // seen at the end of this frame
        // A fatal failure in SetUp skips the test body, so no case goes on to count the shots of
        // an enemy that never came into view.
        ASSERT_TRUE(enemigo->enabled());
    }
    // Turns seconds into whole frames, rounding to the nearest: 1.1 s gives 55 frames, and 0.15 s,
    // which is 7.5 frames, gives 8. Shots are looked for after each frame, since a new one
    // replaces the old in Proyectile.
    void correr(double segundos) {
        for (int i = 0, n = int(segundos / kDt + 0.5); i < n; ++i) {
            nivel.frame();
            disparos.mirar(enemigo->Proyectile);
        }
    }
};

struct Cadencia {
    bool stopswhenshoot;
    double enRango;  // seconds with Nuko in range
    int disparos;
};
// GoogleTest finds this by argument-dependent lookup to describe a failing case, so it has to stay
// in the namespace of Cadencia.
void PrintTo(const Cadencia& c, std::ostream* os) {
    *os << (c.stopswhenshoot ? "stopswhenshoot, " : "") << c.enRango << " s in range";
}

class EnemigosCadencia : public EnemigosTest, public ::testing::WithParamInterface<Cadencia> {};

// With stopswhenshoot: a shot at once, then one a second. Without: one per 0.5 s in range.
TEST_P(EnemigosCadencia, FiresAtItsRateWhileNukoIsInRange) {
    // SetUp has already run one frame by now, so the flag changes on an enemy that is awake and in
    // view.
    enemigo->stopswhenshoot = GetParam().stopswhenshoot;
    correr(GetParam().enRango);
    EXPECT_EQ(disparos.cuenta, GetParam().disparos);
}

// The times sit on both sides of each threshold. With stopswhenshoot, shots come at about 0, 1 and
// 2 s, so 0.9 s gives one and 1.1 s two. Without it they come at 0.5, 1.0, 1.5 and 2.0 s, so 0.4 s
// gives none and 2.1 s four.
INSTANTIATE_TEST_SUITE_P(Enemigos, EnemigosCadencia,
                         ::testing::Values(Cadencia{true, 0.1, 1}, Cadencia{true, 0.9, 1}, Cadencia{true, 1.1, 2},
                                           Cadencia{true, 2.1, 3}, Cadencia{false, 0.4, 0}, Cadencia{false, 0.6, 1},
                                           Cadencia{false, 2.1, 4}));

TEST_F(EnemigosTest, OutOfRangeTheCountPausesInsteadOfRestarting) {
    correr(0.3);
    nivel.nuko->setPosition({-20, 0, 0});  // 25 units away
    // Long enough for two shots at one per 0.5 s, so a count that went on running out of range
    // would show here.
    correr(1.0);
    EXPECT_EQ(disparos.cuenta, 0);
    nivel.nuko->setPosition({0, 0, 0});
    correr(0.1);
    EXPECT_EQ(disparos.cuenta, 0) << "0.4 s in range so far";
    // Runs 8 frames, which makes 15 + 5 + 8 = 28 frames or 0.56 s in range. Had the count
    // restarted on Nuko's return, it would stand at only 0.26 s and no shot would come.
    correr(0.15);
    EXPECT_EQ(disparos.cuenta, 1) << "0.5 s in range in all";
}

TEST_F(EnemigosTest, PlainShotFliesAtTheEnemysOwnSpeedAndLivesOn) {
    enemigo->stopswhenshoot = true;
    // The two speeds differ so that the velocity below tells which one the plain shot uses: it is
    // 6, to the left, and not 25.
    enemigo->speed = 6;
    enemigo->proyectilevelocity = 25;
    correr(0.04);
    // Keeps hold of this one shot. Proyectile moves on to newer shots during the 3 s below, and an
    // ObjectRef turns false once its object is destroyed.
    eng::ObjectRef disparo = enemigo->Proyectile;
    ASSERT_TRUE(disparo);
    EXPECT_EQ(disparo->get<eng::RigidBody>()->velocity, (eng::Vec3{-6, 0, 0}));
    correr(3.0);
    EXPECT_TRUE(disparo) << "no life time";
}

TEST_F(EnemigosTest, DirectedShotIsAimedNudgedAwayFromNukoAndLivesOneAndAHalfSeconds) {
    enemigo->stopswhenshoot = true;
    enemigo->directionaloraccurateshot = true;
    // A 3-4-5 triangle with Nuko at the origin, so the unit vector comes out as the round numbers
    // (0.8, 0.6).
    enemigo->object().setPosition({4, 3, 0});  // 5 units from Nuko
    correr(0.02);
    eng::ObjectRef disparo = enemigo->Proyectile;
    ASSERT_TRUE(disparo);
    // (-10, Nuko.y - enemy.y) plus the unit vector from Nuko to the enemy, (0.8, 0.6).
    const eng::Vec3 v = disparo->get<eng::RigidBody>()->velocity;
    // The aim is a fixed -10 across and the height difference 0 - 3 up and down. With the nudge
    // added that gives (-9.2, -2.4).
    EXPECT_NEAR(v.x, -10 + 0.8f, 1e-4);
    EXPECT_NEAR(v.y, -3 + 0.6f, 1e-4);
    // The shot is now about 1.4 s old and the next 0.2 s take it to about 1.6 s, so the two checks
    // enclose its life of 1.5 s.
    correr(1.4);
    EXPECT_TRUE(disparo);
    correr(0.2);
    EXPECT_FALSE(disparo);
}

TEST_F(EnemigosTest, ChasingDriftsLeftWhileClosingOnNukosHeight) {
    enemigo->isshooting = false;
    enemigo->isChasing = true;
    enemigo->speed = 6;
    enemigo->object().setPosition({10, 4, 0});
    // Far to the left and at height 0, so the enemy is still right of Nuko after its 6 units of
    // drift.
    nivel.nuko->setPosition({-20, 0, 0});
    correr(1.0);
    const eng::Vec3 p = enemigo->object().position();
    // The drift is the plain speed over time, 10 - 6 * 1 = 4, and does not depend on how far away
    // Nuko is.
    EXPECT_NEAR(p.x, 10 - 6, 1e-3);
    // dy/dt = -y: the height falls off as e^-t.
    EXPECT_NEAR(p.y, 4 * std::exp(-1.0f), 0.05);
}

// ---------------------------------------------------------------------------------- Sleeper

struct Despertar {
    const char* nombre;
    // When false, the first of the shots below is the one that wakes the sleeper.
    bool porMeteorito;  // its meteor is shot down first
    int disparos;       // shots on the sleeper itself
    int puntos;         // what the sleeper is worth
};
void PrintTo(const Despertar& d, std::ostream* os) { *os << d.nombre; }

class SleeperDespierta : public ::testing::TestWithParam<Despertar> {
protected:
    Nivel nivel;
    static constexpr int kScore = 300;

    eng::Object* dormilon() {
        eng::Object* s = nivel.world.createDetached("Sleeper", nullptr);
        s->setTag("Enemigo");
        s->setPosition({5, 5, 0});
        s->setLocalEulerAngles({0, 0, 40});  // lying down
        auto* sprite = s->add<eng::AnimatedSprite>();
        // The clips share one picture, since the test only reads which clip is current. Their
        // names must be the ones Sleeper plays, or the checks against kDespierto and kVolar fail.
        for (const char* clip : {"Dormir", "Despierto", "Volar"})
            sprite->clips.push_back({clip, {eng::SpriteRef("stardust")}, 12, true});
        s->add<eng::BoxCollider>()->isTrigger = true;
        auto* sleeper = s->add<Sleeper>();
        sleeper->Score = kScore;
        sleeper->IsMeteoro = GetParam().porMeteorito;
        // Made as a child before the sleeper is activated, so it is already there to be found when
        // the sleeper wakes up.
        eng::Object* zzz = nivel.world.createDetached("ZzZz", s);
        zzz->add<eng::SpriteRenderer>()->sprite = eng::SpriteRef("stardust");
        nivel.world.activateNew(s);
        return s;
    }
};

TEST_P(SleeperDespierta, ScoresOnlyWhenShotAwakeOnceAndIsGoneTwoSecondsIntoItsDash) {
    const Despertar& d = GetParam();
    // At the sleeper's own height and 20 units to its left, so the whole dash shows as lost
    // distance.
    nivel.nuko->setPosition({-15, 5, 0});
    eng::Object* s = dormilon();
    // The sleeper is destroyed during the test, after which s and sprite dangle. Only this
    // reference may be asked whether it is still there.
    eng::ObjectRef vivo = s;
    auto* sprite = s->get<eng::AnimatedSprite>();
    int puntosMeteorito = 0;
    if (d.porMeteorito) {
        // Placed 10 units below the sleeper. The lambda runs before the meteor wakes, so the link
        // to the sleeper is set by then.
        eng::Object* meteorito = nivel.enemigo("ManejadorSaludMeteorito", {5, -5, 0}, [&](ManejadorSalud& h) {
            auto& m = static_cast<ManejadorSaludMeteorito&>(h);
            m.IsSleeper = true;
            m.ScriptSleeper = s;
        });
        nivel.frame();
        puntosMeteorito = manejador(meteorito)->Score;
        // Damage equal to the whole health kills in a single call, and false says that no boss
        // caused it.
        manejador(meteorito)->DecrementaSalud(manejador(meteorito)->Salud, false);  // shot down
    } else {
        nivel.frame();
        nivel.golpear(s);
        EXPECT_EQ(s->findChild(Sleeper::kZzZz), nullptr) << "the sleep marks go";
        EXPECT_EQ(sprite->currentClip(), Sleeper::kDespierto);
    }

    // The dash: "Volar", towards where Nuko was.
    for (int marcos = 0; sprite->currentClip() != Sleeper::kVolar && marcos < 100; ++marcos) nivel.frame();
    ASSERT_EQ(sprite->currentClip(), Sleeper::kVolar);
    const double inicio = nivel.world.time();
    const float antes = eng::distance(s->position(), nivel.nuko->position());
    // The waking shot has already been fired when there was no meteor, hence the start at 1. "two
    // shots" fires one more here, and "meteor destroyed, then shot" fires its only one.
    for (int i = d.porMeteorito ? 0 : 1; i < d.disparos; ++i) nivel.golpear(s);
    nivel.run(1.0);
    EXPECT_LT(eng::distance(s->position(), nivel.nuko->position()), antes - 8) << "16 units a second, easing out";
    if (!d.porMeteorito) {
        EXPECT_NEAR(s->eulerAngles().z, 0, 1e-3) << "upright after 0.5 s";
    }
    while (vivo && nivel.world.time() < inicio + 3) nivel.frame();
    // The loop above gives up 3 s after the start, so a sleeper that stays on fails here. The
    // tolerance is two and a half frames.
    EXPECT_NEAR(nivel.world.time() - inicio, Sleeper::kVidaCarrera, 0.05);

    // The meteor's own points are added on the expected side, so what remains is the sleeper's
    // share: none when a meteor woke it, even if it is shot during the dash.
    EXPECT_EQ(nivel.niveles->ScoreAcumulado, puntosMeteorito + d.puntos);
}

// One and two shots are both worth 300, which shows that the second adds nothing.
INSTANTIATE_TEST_SUITE_P(Sleeper, SleeperDespierta,
                         ::testing::Values(Despertar{"meteor destroyed", true, 0, 0},
                                           Despertar{"meteor destroyed, then shot", true, 1, 0},
                                           Despertar{"one shot", false, 1, 300}, Despertar{"two shots", false, 2, 300}));

// ---------------------------------------------------------------------------------- Artefacto

TEST(ArtefactoTorreta, FirstShotAfterPointFourSecondsThenEveryTimeShootUntilOffScreen) {
    Nivel nivel;
    nivel.nuko->setPosition({-10, -4, 0});
    eng::Object* t = nivel.world.createDetached("Artefacto", nullptr);
    t->setPosition({10, 2, 0});
    t->add<eng::SpriteRenderer>()->sprite = eng::SpriteRef("stardust");
    t->add<eng::BoxCollider>()->isTrigger = true;
    auto* torreta = t->add<Artefacto>();
    torreta->proyectile = bala();
    // The number of times this clip is played serves as the number of shots fired, because the
    // shots themselves disappear after a while.
    torreta->AudioDisparo = eng::ClipRef("turret");
    nivel.world.activateNew(t);
    nivel.frame();
    ASSERT_TRUE(torreta->enabled());

    // The shots alive, by the copies' name.
    auto balas = [&] {
        // Destroyed objects may still be in the world's list, so they are filtered out. The caller
        // takes the last entry as the newest shot, which relies on the list being in order of
        // creation.
        std::vector<eng::Object*> out;
        for (eng::Object* o : nivel.world.allObjects())
            if (o->name() == "Bala(Clone)" && !o->isDestroyed()) out.push_back(o);
        return out;
    };
    // Shots fired by each time after it came into view.
    struct Paso {
        double hasta;
        int sonidos;
    };
    // Each pair of times lies one frame before and after a shot: 0.4 s for the first, 0.4 + 1.7 =
    // 2.1 s for the second. The fourth comes at 0.4 + 5.1 = 5.5 s, just before the last entry.
    const Paso pasos[] = {{0.38, 0}, {0.42, 1}, {0.4 + 1.7 - 0.02, 1}, {0.4 + 1.7 + 0.02, 2}, {0.4 + 3 * 1.7 + 0.02, 4}};
    // The times in pasos count from here, not from one another, so the loop only ever runs the
    // world forward. The small margin in its condition keeps rounding in the clock from adding a
    // frame.
    const double visto = nivel.world.time();
    for (const Paso& p : pasos) {
        while (nivel.world.time() < visto + p.hasta - 1e-9) nivel.frame();
        EXPECT_EQ(nivel.played("turret"), p.sonidos) << "at " << p.hasta << " s";
    }
    ASSERT_FALSE(balas().empty());
    eng::Object* ultima = balas().back();
    // The -6 is Nuko's height minus the turret's, -4 - 2.
    EXPECT_EQ(ultima->get<eng::RigidBody>()->velocity, (eng::Vec3{-20, -6, 0})) << "aimed at Nuko's height";
    // The clock is at about 5.52 s. The shots of 3.8 and 5.5 s are still flying, while the one of
    // 2.1 s ended at 4.6 s.
    EXPECT_EQ(balas().size(), 2u) << "each lives 2.5 s";

    nivel.camara->setPosition({200, 0, 0});
    // Longer than both the 1.7 s between shots and the 2.5 s a shot lives, so one more shot would
    // be heard and the old ones have time to go.
    nivel.run(5);
    EXPECT_FALSE(torreta->enabled());
    EXPECT_EQ(nivel.played("turret"), 4) << "off screen it stops firing";
    EXPECT_TRUE(balas().empty());
}

// ---------------------------------------------------------------------------------- Corona

struct Recogida {
    int slot;
    bool escribe;  // the slot is one of the array's
};
void PrintTo(const Recogida& r, std::ostream* os) { *os << "slot " << r.slot; }

class CoronaRecogida : public ::testing::TestWithParam<Recogida> {};

TEST_P(CoronaRecogida, NukoCatchingItSetsThatLevelsFlagOnlyAndGivesFiveHundred) {
    Nivel nivel;
    std::vector<bool> antes(kLevelSlots, false);
    // Two flags are set beforehand, so an array that is cleared or rebuilt instead of changed in
    // one place is noticed.
    antes[2] = antes[11] = true;
    nivel.save.set(SaveKeys::DatosCorona, antes);
    // Starts from 40 so that the 540 below shows the 500 being added, not set.
    nivel.niveles->SubirPuntuacion(40);

    eng::Object* c = nivel.world.createDetached("Corona", nullptr);
    c->setPosition({0, 0, 0});
    c->add<eng::SpriteRenderer>()->sprite = eng::SpriteRef("stardust");
    c->add<eng::CircleCollider>()->isTrigger = true;
    c->add<eng::RigidBody>();
    auto* corona = c->add<Corona>();
    corona->NivelGuardarDatos = GetParam().slot;
    corona->ClipCorona = eng::ClipRef("crown");
    corona->Particulas = plantilla("Brillo", {{"ParticleEmitter", eng::Json::object()}});
    corona->ExplosionBurbuja = plantilla("Burbuja", {{"SpriteRenderer", eng::Json::object()}});
    nivel.world.activateNew(c);
    eng::ObjectRef viva = c;
    nivel.run(0.5);
    ASSERT_TRUE(viva);
    // 0.48 s is 24 steps of 0.02 s, one fewer than the 25 frames run. The tolerance of 0.05 is
    // below the 0.2 units of one step, so a step more or less would fail.
    EXPECT_NEAR(c->position().x, 10 * 0.48, 0.05) << "floats right at 10 units a second";

    // Nuko has stood at (-20, -20) until now, clear of the crown's path.
    nivel.nuko->setPosition(c->position());
    nivel.frame();
    nivel.frame();
    EXPECT_FALSE(viva);
    EXPECT_EQ(nivel.niveles->ScoreAcumulado, 540);
    EXPECT_EQ(nivel.played("crown"), 1);
    std::vector<bool> esperado = antes;
    // Compares against the old array with at most this one flag changed. For a slot outside the
    // array nothing may change, though the points, the sound and the effects still come.
    if (GetParam().escribe) esperado[std::size_t(GetParam().slot)] = true;
    EXPECT_EQ(nivel.save.get(SaveKeys::DatosCorona), esperado);
    if (!GetParam().escribe) {
        // Fatal, because back() on an empty list is undefined.
        ASSERT_FALSE(nivel.world.warnings().empty());
        EXPECT_NE(nivel.world.warnings().back().find("DatosCorona"), std::string::npos);
    }
    // Looked up while both effects are alive. The references then turn false as each one ends.
    eng::ObjectRef brillo = nivel.world.find("Brillo(Clone)"), burbuja = nivel.world.find("Burbuja(Clone)");
    EXPECT_TRUE(brillo && burbuja);
    nivel.run(0.36);
    EXPECT_FALSE(burbuja) << "the bubble burst lasts 0.3 s";
    EXPECT_TRUE(brillo);
    // Brings the total to about 1.06 s, just past the sparkle's life.
    nivel.run(0.7);
    EXPECT_FALSE(brillo) << "the sparkle lasts 1 s";
}

// The first, a middle and the last slot are valid. One past the end and -1 test both sides of the
// range check.
INSTANTIATE_TEST_SUITE_P(Corona, CoronaRecogida,
                         ::testing::Values(Recogida{0, true}, Recogida{7, true}, Recogida{kLevelSlots - 1, true},
                                           Recogida{kLevelSlots, false}, Recogida{-1, false}));

TEST(CoronaNivel, ACrownLeftWithoutASlotTakesTheSlotOfTheLevelItIsIn) {
    const char* corona = R"({"name": "Corona", "components": [{"type": "Corona", "NivelGuardarDatos": -1}]})";
    testing_content::TempContent content("corona");
    // The order of the calls gives the build index: Otra is 0 and Nivel102 is 1.
    content.scene("Otra", corona).scene("Nivel102", corona);
    for (auto [indice, slot] : {std::pair{1, 1}, std::pair{0, -1}}) {
        // A fresh world for each scene, so nothing carries over from the one before.
        eng::World world(content.root());
        ASSERT_TRUE(world.loadBuildList());
        ASSERT_TRUE(world.loadSceneNow(indice)) << world.lastError();
        EXPECT_EQ(world.find("Corona")->get<Corona>()->NivelGuardarDatos, slot)
            << "Nivel102 has slot 1; a scene that is not a level has none";
    }
}

TEST(CoronaFuera, LeavingTheScreenDestroysIt) {
    Nivel nivel;
    eng::Object* c = nivel.world.createDetached("Corona", nullptr);
    // Starts inside the view, so the crown is seen first and then leaves.
    c->setPosition({20, 0, 0});
    c->add<eng::SpriteRenderer>()->sprite = eng::SpriteRef("stardust");
    c->add<eng::RigidBody>();
    // There is no collider, so nothing can catch this crown, and leaving the view is what is left
    // to remove it.
    c->add<Corona>();
    nivel.world.activateNew(c);
    eng::ObjectRef viva = c;
    nivel.run(1.0);  // 10 units right: past the view's edge at 24
    EXPECT_FALSE(viva);
    EXPECT_EQ(nivel.niveles->ScoreAcumulado, 0);
}

}  // namespace
}  // namespace nuko::enemies_test
