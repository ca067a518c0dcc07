// Shots in flight and what ends them, enemy shots and the reflector, and the pickups: side guns,
// weapons with their announcement, cartridges, and targets.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "engine/core/serialize.h"
#include "engine/render/text_label.h"
#include "game/core/ManejadorNiveles.h"
#include "game/enemies/DestelloGolpe.h"
#include "game/pickups/PoolStardust.h"
#include "game/weapons/ActivarArmaIphone.h"
#include "game/weapons/ActivarIntroArma.h"
#include "game/weapons/AddCompl.h"
#include "game/weapons/ArmasEstadoEnemigo.h"
#include "game/weapons/DevolverDisparo.h"
#include "game/weapons/EnemyAttack.h"
#include "game/weapons/ManejadorBlancos.h"
#include "game/weapons/Metralleta.h"
#include "game/weapons/Municion.h"
#include "game/weapons/PosicionArma.h"
#include "game/weapons/SplashEstado.h"
#include "game/core/PlayerHealth.h"
#include "tests/game/weapons/weapons_test_util.h"

namespace nuko::weapons_test {

// An enemy as far as the shots can tell: a trigger tagged "Enemigo" that counts what enters it
// and what stays in it, by the other's tag.
class EnemigoDePrueba : public eng::Component {
public:
    // Reading a tag that never arrived through the index operator adds it with a count of 0, so
    // tests can ask for any tag.
    std::map<std::string, int> entradas, estancias;
    void onTriggerEnter(eng::Collider& o) override { ++entradas[o.tag()]; }
    void onTriggerStay(eng::Collider& o) override { ++estancias[o.tag()]; }
};

namespace {

// The default box is four units tall, so that a shot flying level cannot pass over or under it.
// Pass a smaller size when some shots have to miss.
eng::Object* enemigo(Nivel& n, eng::Vec3 at, eng::Vec2 size = {1, 4}) {
    eng::Object* e = n.caja("Enemigo", at, size, true, "Enemigo");
    e->add<EnemigoDePrueba>();
    return e;
}

// The object must have a rigid body; the result is used without a check.
eng::Vec3 velocidad(const eng::Object* o) { return o->get<eng::RigidBody>()->velocity; }

// ---- pooled shots

TEST(SpreadWeapons, MiniMachineGunAndFlameLeaveAtWholeVerticalSpeedsOfTheirRange) {
    // Both ends of the range are included: -30 to 29 makes 60 possible speeds and -10 to 9 makes
    // 20.
    struct Case {
        std::string_view pool;
        int weapon, lo, hi;
    };
    for (Case c : {Case{PoolNames::BalaMiniMetralleta, 3, -30, 29}, Case{PoolNames::BalaLanzallamas, 4, -10, 9}}) {
        Nivel n;
        n.frame();  // the pools of the held weapons are registered when the controller starts
        auto pool = n.pool(c.pool);
        ASSERT_TRUE(pool);
        std::set<float> seen;
        // Enough draws to see every value. If the 60 speeds are equally likely, the chance that
        // 1500 draws leave one out is below one in a billion.
        for (int i = 0; i < 1500; ++i) {
            eng::Object* shot = pool->Spawn({0, 0, 0});
            const eng::Vec3 v = velocidad(shot);
            EXPECT_EQ(v.x, n.arma(c.weapon).Aceleracion);
            EXPECT_EQ(v.y, std::round(v.y));
            seen.insert(v.y);
            // Handing each shot back lets the pool give the same object out again, so the speed
            // has to be drawn at every spawn and not just when the shot is made.
            pool->Unspawn(shot);
        }
        // All speeds seen are whole numbers, so the right count together with the right lowest and
        // highest value means that none in between was skipped.
        EXPECT_EQ(int(seen.size()), c.hi - c.lo + 1) << c.pool;
        EXPECT_EQ(*seen.begin(), float(c.lo)) << c.pool;
        EXPECT_EQ(*seen.rbegin(), float(c.hi)) << c.pool;
    }
}

TEST(PooledShots, AShotThatHitsGoesBackToItsPoolAndTheEnemyHearsTheHit) {
    // The tag is what the enemy hears: the flame arrives under its own tag, the other two weapons
    // share one.
    struct Case {
        int weapon;
        std::string_view pool;
        const char* tag;
    };
    for (Case c : {Case{0, PoolNames::BalasNuko, "ArmaNuko"}, Case{2, PoolNames::BalaMetralleta, "ArmaNuko"},
                   Case{4, PoolNames::BalaLanzallamas, "Lanzallamas"}}) {
        Nivel n;
        n.frame();
        eng::Object* e = enemigo(n, {-14, 0.5f, 0});
        auto* seen = e->get<EnemigoDePrueba>();
        n.armas->CambiarArma(c.weapon);
        if (c.weapon == 0) {
            n.tap(0);
        } else {
            n.press(0);
            n.frame();
            n.frame();  // one shot
            n.release(0);
        }
        auto pool = n.pool(c.pool);
        // The number in flight is read rather than assumed, because two held frames need not give
        // the same count for every weapon. The hits below are compared with it.
        const int fired = pool->GetActiveCount();
        ASSERT_GE(fired, 1) << "weapon " << c.weapon;
        n.run(0.4);  // long enough to reach the enemy, short of the shots' lifetime
        // One entry for each shot: a shot that stayed in the enemy after its hit and entered again
        // would be counted twice.
        EXPECT_EQ(seen->entradas[c.tag], fired) << "weapon " << c.weapon;
        EXPECT_GE(seen->estancias[c.tag], fired) << "a shot stays one step, for the flame rules";
        EXPECT_EQ(pool->GetActiveCount(), 0) << "weapon " << c.weapon;
    }
}

TEST(PooledShots, AShotEndsAtItsLifetimeOrWhenItLeavesTheScreen) {
    struct Case {
        // At 5 units/s a shot covers only 4 units in its 0.8 s and ends by age. At 70 it covers
        // the 42.5 units to the edge of the view in about 0.61 s and ends before its time is up.
        float speed;
        double gone;  // seconds after the shot
    };
    // Slow: still in view when its 0.8 s are up; fast: out of view (x > 24) after about 0.6 s.
    for (Case c : {Case{5, 0.8}, Case{70, 42.5 / 70}}) {
        Nivel n({.aceleracionPistola = c.speed});
        n.frame();
        n.press(0);
        n.frame();
        n.release(0);
        ASSERT_EQ(n.activos(PoolNames::BalasNuko), 1);
        // Looks 0.05 s before the expected end and again 0.05 s after it, which pins the moment
        // down to a tenth of a second.
        n.run(c.gone - 0.05);
        EXPECT_EQ(n.activos(PoolNames::BalasNuko), 1) << "speed " << c.speed;
        n.run(0.1);
        EXPECT_EQ(n.activos(PoolNames::BalasNuko), 0) << "speed " << c.speed;
    }
}

// ---- shots that are copies

TEST(ThreeWayGun, ItsShotsAreCopiesDestroyedOnAnyHitAndNeverPooled) {
    Nivel n;
    n.frame();
    enemigo(n, {-12, 0.5f, 0}, {1, 1});  // in the way of the straight shot only
    n.armas->CambiarArma(1);
    n.press(0);
    n.frame();
    // These shots are found by the name of their copies, as no pool counts them.
    auto copias = n.copias("BalaTriple");
    ASSERT_EQ(copias.size(), 3u);
    std::set<float> ys;
    for (eng::Object* o : copias) {
        EXPECT_EQ(velocidad(o).x, n.arma(1).Aceleracion);
        ys.insert(velocidad(o).y);
    }
    // One touch gives one level shot and two that part from it at 10 units/s, up and down.
    EXPECT_EQ(ys, (std::set<float>{-10, 0, 10}));
    n.run(0.3);
    auto left = n.copias("BalaTriple");
    ASSERT_EQ(left.size(), 2u) << "the straight one hit the enemy";
    // The level shot is the one with no vertical speed, so both survivors must have some.
    for (eng::Object* o : left) EXPECT_NE(velocidad(o).y, 0);
    n.run(1.0);
    EXPECT_TRUE(n.copias("BalaTriple").empty());
    // The copies are gone by now; had any been handed to a pool or drawn from one, a count here
    // could show it.
    for (std::string_view p : {PoolNames::BalasNuko, PoolNames::BalaMetralleta, PoolNames::BalaMiniMetralleta,
                               PoolNames::BalaLanzallamas})
        EXPECT_EQ(n.activos(p), 0) << p;
}

TEST(BallGun, TheBallGrowsAndPassesThroughEnemiesAndWalls) {
    Nivel n;
    n.frame();
    eng::Object* e = enemigo(n, {-14, 0.5f, 0});
    // The wall is solid, unlike the enemy, which is a trigger. The ball has to get past both kinds
    // of collider.
    n.caja("Muro", {-10, 0.5f, 0}, {1, 6}, false);
    n.armas->CambiarArma(5);
    n.tap(0);
    auto balls = n.copias("BalaPelota");
    ASSERT_EQ(balls.size(), 1u);
    eng::Object* ball = balls[0];
    n.run(1.0);
    // Asserted first because the lines below read through the same pointer.
    ASSERT_FALSE(ball->isDestroyed());
    EXPECT_NEAR(ball->localScale().x, 11, 1e-3);
    // The wall's far face is at -9.5, and at 20 units/s a second is ample to get beyond it.
    EXPECT_GT(ball->position().x, -9) << "past the enemy and the wall";
    // The speed is unchanged after the solid wall, so the contact neither stopped nor slowed the
    // ball.
    EXPECT_NEAR(velocidad(ball).x, n.arma(5).Aceleracion, 1e-4);
    EXPECT_EQ(e->get<EnemigoDePrueba>()->entradas["BalaPelota"], 1);
    // Out of view (x > 24 plus its size) a little after 2 s at 20 units/s.
    n.run(1.3);
    EXPECT_TRUE(n.copias("BalaPelota").empty());
}

TEST(BallGun, ASlowBallEndsAtItsLifetime) {
    Nivel n;
    n.frame();
    // At 1 unit/s the ball is still in view when its time is up, so only its lifetime can end it.
    // The checks at 2.4 and 2.55 s place that at about 2.5 s.
    n.arma(5).Aceleracion = 1;
    n.armas->CambiarArma(5);
    n.tap(0);
    ASSERT_EQ(n.copias("BalaPelota").size(), 1u);
    n.run(2.4);
    EXPECT_EQ(n.copias("BalaPelota").size(), 1u);
    n.run(0.15);
    EXPECT_TRUE(n.copias("BalaPelota").empty());
}

// ---- enemy shots

// The reflected shot's template, as a scene holds it.
eng::Object* balaDevuelta(Nivel& n) {
    // Kept inactive, so the template itself neither flies nor hits; tests look for its active
    // copies. It carries a rigid body because a copy is sent off by setting its velocity, and a
    // trigger collider so that it reports a hit without pushing.
    eng::Object* t = n.world.createObject("BalaDevuelta");
    t->setActive(false);
    t->setTag("ArmaEnemigo");
    t->add<eng::SpriteRenderer>()->size = {0.4f, 0.4f};
    t->add<eng::CircleCollider>()->radius = 0.2f;
    t->get<eng::CircleCollider>()->isTrigger = true;
    t->add<eng::RigidBody>();
    t->add<ArmasEstadoEnemigo>();
    return t;
}

TEST(Reflector, NukosShotComesBackLeftAtThirtyFiveAndCostsHimAHeart) {
    Nivel n;
    balaDevuelta(n);
    n.frame();
    eng::Object* espejo = n.caja("Espejo", {-8, 0.5f, 0}, {1, 4}, true, "Enemigo");
    // Only the sound is set here. The reflector is given no reference to the shot it sends back,
    // so it has to find the template in the world.
    espejo->add<DevolverDisparo>()->EnemigoInmune = eng::ClipRef("reflect");
    n.tap(0);
    eng::Object* back = nullptr;
    eng::Vec3 shotAt{};
    for (int i = 0; i < 30 && !back; ++i) {
        // The position is noted before each frame, because the shot is gone in the frame that
        // reflects it. What remains is its place just before the hit, and the 1.5 units allowed
        // below cover the last stretch it flew.
        for (eng::Object* o : n.copias("BalaPistolaNuko")) shotAt = o->position();
        n.frame();
        auto c = n.copias("BalaDevuelta");
        if (!c.empty()) back = c[0];
    }
    ASSERT_TRUE(back);
    EXPECT_EQ(n.played("reflect"), 1);
    EXPECT_NEAR(back->position().y, 0.5f, 1e-4);
    EXPECT_NEAR(back->position().x, shotAt.x, 1.5) << "from where the shot hit";
    EXPECT_EQ(velocidad(back), (eng::Vec3{-35, 0, 0}));
    // The reflection itself costs nothing; the heart goes only when the returned shot arrives.
    EXPECT_EQ(n.hearts->Indice, 0);
    bool blinked = false;
    for (int i = 0; i < 30 && n.hearts->Indice == 0; ++i) {
        n.frame();
        // The tint is short, so it is looked for after every frame and remembered instead of being
        // read once at the end.
        blinked = blinked || n.nuko->get<eng::SpriteRenderer>()->color == kTinteGolpe;
    }
    EXPECT_EQ(n.hearts->Indice, 1) << "the reflected shot reached Nuko";
    EXPECT_TRUE(blinked || n.nuko->get<eng::SpriteRenderer>()->color == kTinteGolpe);
    n.frame();
    EXPECT_TRUE(n.copias("BalaDevuelta").empty()) << "spent on Nuko";
}

TEST(WalkingGun, SleepsOffScreenThenWalksLeftAndShootsLeftEveryHalfSecond) {
    Nivel n;
    n.frame();
    eng::Object* shot = balaDevuelta(n);
    // Copies are looked up by name, so the shared template gets the name this test searches for.
    shot->setName("DisparoMetralleta");
    eng::Object* gun = n.caja("MetralletaEnemiga", {30, 0, 0}, {1, 1}, true, "Enemigo");
    auto* look = gun->add<eng::SpriteRenderer>();
    look->sprite = eng::SpriteRef("particle_soft");
    look->size = {1, 1};
    gun->add<Metralleta>()->proyectile = shot;
    // The wait of 0.6 s is longer than the half second between shots, so a gun awake at x 30 would
    // have fired and moved. The view ends at about x 24, which makes 20 a place where it must
    // wake.
    n.run(0.6);
    EXPECT_EQ(gun->position().x, 30) << "asleep off screen";
    EXPECT_TRUE(n.copias("DisparoMetralleta").empty());
    gun->setPosition({20, 0, 0});
    n.run(1.1);
    auto shots = n.copias("DisparoMetralleta");
    // A run of 1.1 s has room for two intervals of half a second.
    EXPECT_EQ(shots.size(), 2u);
    for (eng::Object* s : shots) {
        const eng::Vec3 v = velocidad(s);
        EXPECT_EQ(v.x, -10);
        // The vertical speed is a whole number from -6 to 5, so the range is not symmetric: 5 may
        // come up and 6 may not.
        EXPECT_EQ(v.y, std::round(v.y));
        EXPECT_GE(v.y, -6);
        EXPECT_LE(v.y, 5);
    }
    // Walking at 6 units/s for 1.1 s takes it from 20 to 13.4; the 0.3 allows for the frames
    // around waking.
    EXPECT_NEAR(gun->position().x, 20 - 6 * 1.1, 0.3);
    n.run(1.1);
    // About four shots have been fired by now. With one second of life each and half a second
    // between them, no more than two are left together.
    EXPECT_LE(n.copias("DisparoMetralleta").size(), 2u) << "each shot lives 1 s";
}

// ---- pickups

// A pickup volume where Nuko stands: it reports him at the next physics step.
template <class T>
T* pickup(Nivel& n, const char* name, eng::Vec3 offset = {}) {
    // The volume is placed relative to Nuko at the time of the call. Callers set the fields of the
    // returned component straight away, before the next frame lets it be touched.
    eng::Object* p = n.caja(name, n.nuko->position() + offset, {1, 1}, true);
    return p->add<T>();
}

TEST(SideGunPickup, AddsTheFirstThenTheSecondSideGunAndThenOnlySoundsAndBursts) {
    Nivel n;
    eng::Object* burst = n.world.createObject("Chispas");
    burst->setActive(false);
    burst->add<eng::ParticleEmitter>();
    eng::Object* pools = n.world.createDetached("PoolMuerteStardust", nullptr);
    // The pool is given its burst while still detached and activated afterwards, so that it has
    // its template when it starts.
    pools->add<PoolStardust>()->Explosion = burst;
    n.world.activateNew(pools);
    n.frame();
    struct Step {
        bool gun1, gun2, sprite;
    };
    // The third pickup finds both side guns in place and changes neither; only its sound and burst
    // are new.
    const Step steps[] = {{true, false, true}, {true, true, true}, {true, true, true}};
    int i = 0;
    for (Step s : steps) {
        pickup<AddCompl>(n, "Complemento")->SonidoItem = eng::ClipRef("powerup");
        n.run(0.1);
        ++i;
        EXPECT_EQ(n.armas->ArmaCompl2, s.gun1) << "pickup " << i;
        EXPECT_EQ(n.armas->ArmaCompl3, s.gun2) << "pickup " << i;
        EXPECT_EQ(n.compl_->enabled(), s.sprite) << "pickup " << i;
        EXPECT_EQ(n.played("powerup"), i);
        // The bursts outlast the 0.1 s between pickups, so they add up: one, two, then three.
        EXPECT_EQ(n.activos(PoolNames::ExplosionStardust), i);
        EXPECT_EQ(n.world.find("Complemento"), nullptr) << "taken";
    }
    // Anything else touching it leaves it be.
    pickup<AddCompl>(n, "Complemento", {10, 0, 0});
    eng::Object* other = n.caja("Roca", n.nuko->position() + eng::Vec3{10, 0, 0}, {1, 1}, false, "Enemigo");
    // The rigid body lets the overlap be reported, and being kinematic it stays where it was put.
    // The pickup is touched, then, and has to tell the rock from Nuko, who is 10 units away.
    other->add<eng::RigidBody>()->isKinematic = true;
    n.run(0.1);
    EXPECT_NE(n.world.find("Complemento"), nullptr);
}

TEST(WeaponPickup, BossLevelsGiveOnlyTheFirstThreeWeapons) {
    for (bool boss : {true, false}) {
        Nivel n;
        // Past the first second, when the shop's weapon is put in hand and would overwrite the one
        // picked up.
        n.run(1.1);
        std::set<int> given;
        // With five weapons equally likely, the chance that 120 pickups leave one out is around
        // one in a hundred billion, so the full set can be demanded.
        for (int i = 0; i < 120; ++i) {
            pickup<ActivarArmaIphone>(n, "Pildora")->IsBoss = boss;
            n.frame();
            n.frame();
            given.insert(n.armas->NumeroDeArma);
            EXPECT_FLOAT_EQ(n.slider->value, 1) << "a full bar";
            // Back to the basic gun each round. A pickup that gave nothing would then put 0 in the
            // set, which neither expected set contains.
            n.armas->CambiarArma(0);
        }
        const std::set<int> expected = boss ? std::set<int>{1, 2, 3} : std::set<int>{1, 2, 3, 4, 5};
        EXPECT_EQ(given, expected) << (boss ? "boss" : "level");
    }
}

// The pieces of the announcement that the test watches. The pointers belong to the level's world.
struct Anuncio {
    eng::Object* obj;
    ActivarIntroArma* intro;
    eng::UiImage* picture;
    eng::UiImage* pause;
};

// Builds the announcement switched off, under the name by which it is looked up, with the place
// its slide ends at. The picture is switched off separately, so the test can tell that showing the
// announcement also turns on its children.
Anuncio anuncio(Nivel& n) {
    Anuncio a{};
    a.pause = n.world.createObject("Pause")->add<eng::UiImage>();
    eng::Object* fin = n.world.createObject("FinAnuncio");
    fin->setPosition({300, 0, 0});
    a.obj = n.world.createDetached(std::string(kIntroArma), nullptr);
    a.obj->setActive(false);
    a.intro = a.obj->add<ActivarIntroArma>();
    a.intro->PosicionFinal = fin;
    eng::Object* pic = n.world.createDetached("Dibujo", a.obj);
    pic->setActive(false);
    a.picture = pic->add<eng::UiImage>();
    n.world.activateNew(a.obj);
    return a;
}

TEST(WeaponAnnouncement, FreezesTheGameForOneAndAHalfSecondsOfRealTimeTheFirstTimeOnly) {
    Nivel n({.conControl = true});
    Anuncio a = anuncio(n);
    n.run(0.2);
    auto* pill = pickup<ActivarArmaIphone>(n, "Pildora");
    // The weapon is drawn at random, so all five get the same picture and the check on its name
    // holds for any of them.
    pill->ballGun = pill->flameThrower = pill->spikeGun = pill->machineGun = pill->tripleGun = eng::SpriteRef("pic");
    for (int i = 0; i < 5 && !a.obj->activeSelf(); ++i) n.frame();
    ASSERT_TRUE(a.obj->activeInHierarchy());
    EXPECT_TRUE(a.picture->object().activeSelf()) << "switched on with its children";
    EXPECT_EQ(a.picture->sprite.name(), "pic");
    EXPECT_GE(n.armas->NumeroDeArma, 1);
    n.frame();
    const double frozen = n.world.time();
    const double from = n.world.unscaledTime();
    // This is a moment on the unscaled clock and not a length of time, which is why the start is
    // subtracted before comparing with 1.4 s.
    const double end = a.intro->TiempoAnimacion;
    EXPECT_NEAR(end - from, 1.4, 2 * kDt);
    const eng::Vec3 start = a.obj->position();
    // Stops two frames before the end, so every frame checked lies inside the freeze whichever way
    // the last one rounds. The four frames run afterwards reach past it.
    while (n.world.unscaledTime() < end - 2 * kDt) {
        n.frame();
        EXPECT_EQ(n.world.timeScale(), 0);
        // Compared exactly: with a time scale of 0 nothing at all may be added to the game clock.
        EXPECT_EQ(n.world.time(), frozen);
        EXPECT_FALSE(n.control->ActivarTactil);
        EXPECT_FALSE(a.pause->enabled());
    }
    EXPECT_NE(a.obj->position(), start) << "the picture slides on real time";
    n.run(4 * kDt);
    EXPECT_EQ(n.world.timeScale(), 1);
    EXPECT_FALSE(a.obj->activeSelf());
    EXPECT_TRUE(n.control->ActivarTactil);
    EXPECT_TRUE(a.pause->enabled());
    EXPECT_GT(n.world.time(), frozen);

    // A second pickup: another weapon, and the announcement, started once already, closes again
    // at its next update, without stopping the clock.
    n.armas->CambiarArma(0);
    pickup<ActivarArmaIphone>(n, "Pildora");
    for (int i = 0; i < 5 && n.world.find("Pildora"); ++i) n.frame();
    ASSERT_EQ(n.world.find("Pildora"), nullptr);
    EXPECT_GE(n.armas->NumeroDeArma, 1);
    EXPECT_FALSE(a.obj->activeSelf());
    EXPECT_EQ(n.world.timeScale(), 1);
}

TEST(CartridgePickup, AnythingTakesItAwayButOnlyNukoGetsTheCartridges) {
    for (bool nuko : {true, false}) {
        Nivel n;
        n.frame();
        // Only five short of the total of 100, so a cartridge worth more than that has to be cut
        // off at the cap.
        n.arma(0).MunicionActual = 95;
        auto* label = n.world.createObject("GuiMunicion")->add<eng::TextLabel>();
        eng::Vec3 at = n.nuko->position() + (nuko ? eng::Vec3{} : eng::Vec3{10, 0, 0});
        eng::Object* caja = n.caja("Cartucho", at, {1, 1}, true);
        auto* m = caja->add<Municion>();
        m->Arma = n.plantillas[0];
        m->GuiMunicion = label;
        // The rock takes Nuko's place in the overlap, 10 units away from him. The cartridge must
        // still go, but the count stays at 95 and the label stays empty.
        if (!nuko) n.caja("Roca", at, {1, 1}, false)->add<eng::RigidBody>()->isKinematic = true;
        n.run(0.1);
        EXPECT_EQ(n.world.find("Cartucho"), nullptr);
        EXPECT_EQ(n.arma(0).MunicionActual, nuko ? 100 : 95) << "capped at the total";
        EXPECT_EQ(label->text, nuko ? "100" : "");
    }
}

TEST(Target, FallsToAHitOnlyWithoutHealthAndCostsNukoAHeartWhenHeRunsIntoIt) {
    // With no health left a shot brings the target down for 500 points. With 100 a single shot is
    // spent on it and changes nothing else checked here. Running into it brings it down whatever
    // its health of 100, gives no points and costs a heart.
    struct Case {
        int salud;
        bool byShot;  // else Nuko runs into it
        bool falls;
        int score, hearts;
    };
    for (Case c : {Case{0, true, true, 500, 0}, Case{100, true, false, 0, 0}, Case{100, false, true, 0, 1}}) {
        Nivel n;
        auto* niveles = n.world.createObject("ManejadorNiveles")->add<ManejadorNiveles>();
        n.frame();
        // For the shot cases the target stands 10 units from Nuko, so that he does not touch it
        // himself.
        const eng::Vec3 at = n.nuko->position() + eng::Vec3{c.byShot ? 10.f : 0.f, 0, 0};
        eng::Object* blanco = n.caja("Blanco", at, {1, 1}, true);
        auto* b = blanco->add<ManejadorBlancos>();
        b->Salud = c.salud;
        b->Score = 500;
        b->Arma = n.plantillas[0];
        n.arma(0).Damage = 7;
        eng::Object* shot = nullptr;
        if (c.byShot) {
            // The shot starts 3 units to the left at 30 units/s and needs less than 0.1 s to
            // arrive. That is several frames, so the target is still there for the check after the
            // first one, and the 0.3 s run is ample.
            shot = n.caja("Tiro", at - eng::Vec3{3, 0, 0}, {0.3f, 0.3f}, true, "Armas");
            shot->add<eng::RigidBody>()->velocity = {30, 0, 0};
        }
        // Read while the target lives: a target that falls is destroyed with its handler.
        n.frame();
        EXPECT_EQ(b->Danyo, 7) << "taken from the weapon when it starts";
        n.run(0.3);
        EXPECT_EQ(n.world.find("Blanco") == nullptr, c.falls) << "salud " << c.salud;
        if (c.byShot) {
            EXPECT_EQ(n.world.find("Tiro"), nullptr) << "the shot is spent";
        }
        EXPECT_EQ(niveles->ScoreAcumulado, c.score);
        EXPECT_EQ(n.hearts->Indice, c.hearts);
    }
}

TEST(HandWeapon, TheRobotSuitHoldsItLowerAndOtherSuitsKeepItsPlace) {
    // The third suit shows that the lower place belongs to the robot alone and is not given to
    // every suit other than the normal one.
    for (const char* traje : {"Normal", "Robot", "Mosca"}) {
        Nivel n({.traje = traje});
        eng::Object* mano = n.nuko->findChild("ArmaNukoMano");
        mano->add<PosicionArma>();
        n.frame();
        const float y = std::string(traje) == "Robot" ? PosicionArma::kAlturaRobot : 1.f;
        EXPECT_EQ(mano->localPosition(), (eng::Vec3{0.7f, y, 0})) << traje;
    }
}

// ---- the development shooters' pieces

TEST(Splash, SwellsSmoothlyToItsSizeWithoutOvershootAndIsGoneAfterHalfASecond) {
    eng::World world;
    eng::Object* o = world.createObject("Salpicadura");
    auto* s = o->add<SplashEstado>();
    s->Velocity = 0;
    float last = 1;
    // These 27 frames are 0.45 s, just short of the half second the splash lives, so its scale can
    // be read in each of them. Never shrinking and never passing 3 rules out both overshoot and a
    // swing back.
    for (int i = 0; i < 27; ++i) {
        world.frame(kDt);
        const float x = o->localScale().x;
        EXPECT_GE(x, last) << "frame " << i;
        EXPECT_LE(x, 3.f) << "frame " << i;
        EXPECT_LE(o->localScale().y, 3.f);
        EXPECT_LE(o->localScale().z, 3.f);
        last = x;
    }
    EXPECT_GT(last, 2.8f) << "close to its size after 0.45 s (smoothing time 0.2 s)";
    // Five more frames bring the total to 32, about 0.53 s, past the end of its life.
    for (int i = 0; i < 5; ++i) world.frame(kDt);
    EXPECT_TRUE(world.find("Salpicadura") == nullptr);
}

TEST(MeleeAttacker, HitsTheHealthBarEveryTwoSecondsOnlyWhenCloseAndInFront) {
    // The attacker stands at the origin and faces right. A target 2 units ahead is struck, one 2
    // units behind is not, and one 3 units ahead is out of reach. Two strikes take the health from
    // 100 to 80, 10 each.
    struct Case {
        eng::Vec3 target;
        int health;  // after 3 s: strikes at 0 and 2 s
    };
    for (Case c : {Case{{2, 0, 0}, 80}, Case{{-2, 0, 0}, 100}, Case{{3, 0, 0}, 100}}) {
        eng::World world;
        eng::Object* t = world.createObject("Objetivo");
        t->setPosition(c.target);
        auto* salud = t->add<PlayerHealth>();
        world.createObject("Atacante")->add<EnemyAttack>()->Target = t;
        // 180 frames are 3 s, which takes in the strikes at 0 and 2 s and ends before the one due
        // at 4 s.
        for (int i = 0; i < 180; ++i) world.frame(kDt);
        EXPECT_EQ(salud->curHealth, c.health) << "target at x " << c.target.x;
    }
}

}  // namespace
}  // namespace nuko::weapons_test
