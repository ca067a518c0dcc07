// The first boss: its start with Nuko, its balls in both phases, the shield every 25 hits
// while its health is above 250, the change of phase at 250, the freeze at Nuko's death and
// the wake after the revive, and the order of its defeat down to the bubble.
#include <gtest/gtest.h>

#include "engine/physics/rigid_body.h"
#include "engine/render/bone_rig.h"
#include "engine/render/sprite_renderer.h"
#include "game/bosses/BossSmooth.h"
#include "game/bosses/EnemyHealth.h"
#include "game/enemies/ManejadoresSalud.h"
#include "tests/game/bosses/boss_test_util.h"

namespace nuko::boss_test {
namespace {

// A clip with just a name and a length of one second: the tests ask which clip is playing, not how
// the bones move.
eng::BoneClip clip(const char* nombre) {
    eng::BoneClip c;
    c.name = nombre;
    c.length = 1;
    return c;
}

// The first boss with everything it refers to: bar, mouth, shield sphere, yellow light, ball and
// enemy group templates. No frame is run here, so each test sees the boss's first frame itself.
struct ArenaSmooth : Arena {
    eng::Object* boss = nullptr;
    BossSmooth* smooth = nullptr;
    EnemyHealth* salud = nullptr;
    eng::BoneRig* rig = nullptr;
    eng::Object* esfera = nullptr;
    eng::Object* luz = nullptr;
    eng::Object* raizBarra = nullptr;
    eng::UiSlider* barra = nullptr;

    // At 10 a hit the default 600 needs 35 hits to reach 250, which leaves room for phase one.
    // Tests about a threshold pass their own value.
    explicit ArenaSmooth(int saludMaxima = 600) {
        raizBarra = world.createObject("BossBar");
        eng::Object* b = world.createObject("BarraBoss", raizBarra);
        barra = b->add<eng::UiSlider>();
        barra->setValue(1);
        b->add<HealthBarBoss>();
        // Hidden at first, so that the start test can see the boss switch it on.
        raizBarra->setActive(false);

        boss = world.createDetached("BOSS", nullptr);
        boss->setPosition({12, 0, 0});
        boss->setLocalScale({BossSmooth::kEscalaBase, BossSmooth::kEscalaBase, 1});
        rig = boss->add<eng::BoneRig>();
        for (const char* h : {"body", "patader01", "patader02", "pataizq01"}) {
            eng::BoneDef d;
            d.name = h;
            d.size = {100, 100};
            d.sprite = eng::SpriteRef("boss1_body");
            rig->bones.push_back(d);
        }
        // The clips the fight asks for by name: stand2 goes with the big ball and die with the
        // defeat.
        rig->clips = {clip("stand"), clip("stand2"), clip("die")};
        rig->defaultClip = "stand";
        auto* volumen = boss->add<eng::BoxCollider>();
        volumen->size = {200, 200, 0};
        volumen->isTrigger = true;
        // Kinematic, so it moves by the velocity its code sets and not by gravity or pushes; the
        // tests read that velocity back.
        boss->add<eng::RigidBody>()->isKinematic = true;
        boss->add<eng::AudioSource>();
        // A child of the boss, so the point where balls charge moves along with it.
        eng::Object* boca = world.createObject("Boca", boss);
        boca->setLocalPosition({-80, 20, 0});
        esfera = world.createObject("Esfera", boss);
        esfera->add<eng::SpriteRenderer>()->setEnabled(false);
        luz = world.createObject("Luz", boss);
        luz->setActive(false);

        smooth = boss->add<BossSmooth>();
        smooth->speed = 0;  // it stays in the camera's view (the tests' camera does not follow)
        // The ball needs its own kinematic body because velocidad reads the speed from it. Its tag
        // is the one the defeat sweeps from the field.
        smooth->proyectile = plantilla("Bola", "ArmaEnemigo", {{"CircleCollider", {{"isTrigger", true}}},
                                                               {"RigidBody", {{"isKinematic", true}}}});
        smooth->PuntoDisparo = boca;
        smooth->SonidoDisparoBoss1 = eng::ClipRef("boss_shot");
        smooth->Esfera = esfera;
        smooth->ShieldDurante = eng::ClipRef("shield_hum");
        smooth->ObjetoHealthBar = b;
        smooth->BossBar = raizBarra;
        // Takes the countdown's parent if it has one, otherwise the countdown's own object, which
        // is the case in this arena.
        smooth->Crono = crono->object().parent() ? crono->object().parent() : &crono->object();
        // The order matters: the first shield brings GrupoA and the second GrupoB.
        smooth->GrupoEnemigos = {plantilla("GrupoA", "", {}), plantilla("GrupoB", "", {}), plantilla("GrupoC", "", {})};
        salud = boss->add<EnemyHealth>();
        salud->SaludMaxima = salud->SaludActual = saludMaxima;
        salud->ImpactoBoss = eng::ClipRef("boss_hit");
        salud->SonidoExplosionBoss = eng::ClipRef("boss_explosion");
        salud->LuzAmarilla = luz;
        salud->Burbuja = plantilla("Burbuja", "", {});
        world.activateNew(boss);
    }

    // Through Nuko's countdown and the boss's second after it: the fight is on.
    void empezar() {
        go();
        // The extra 0.05 s steps just past the wait, so the first ball is already charging when
        // this returns.
        run(BossSmooth::kEsperaInicio + 0.05);
    }
    // The hits land back to back with no frame between them, so even 25 of them take no game time
    // and no timer moves.
    void golpes(int n) {
        for (int i = 0; i < n; ++i) golpe(*smooth);
    }
    // Names tell the balls apart: Proyectile is charging or just fired, 1 to 3 are its split parts
    // and Proyectile4 is the big one.
    eng::Object* bola(const char* nombre) { return world.find(nombre); }
    // A missing ball reads as standing still, so check that it exists before relying on a zero. An
    // object that is given must have a RigidBody.
    eng::Vec3 velocidad(eng::Object* o) { return o ? o->get<eng::RigidBody>()->velocity : eng::Vec3{}; }
};

TEST(BossSmooth, ItStartsASecondAfterNukoSetsOffAndKeepsPaceAtHisHeight) {
    ArenaSmooth a;
    // The arena sets the speed to 0; this test needs the boss to run, to check that it keeps its
    // pace.
    a.smooth->speed = 15;
    a.frame();
    EXPECT_TRUE(a.raizBarra->activeSelf()) << "seen: the bar and the countdown show";
    EXPECT_EQ(a.nuko->get<AnimationManager>()->AnimClip, AnimationManager::kQuieto);
    a.run(3);
    EXPECT_FALSE(a.smooth->NukoEnabled) << "not during Nuko's countdown";
    EXPECT_EQ(a.bola("Proyectile"), nullptr);
    a.empezar();
    EXPECT_TRUE(a.smooth->NukoEnabled);
    ASSERT_NE(a.bola("Proyectile"), nullptr) << "a ball charges at the mouth";
    // Lifting Nuko to 4 with the boss at height 0 opens a gap of 4, so a vertical speed near 4 is
    // expected. The bounds allow for what one frame closes.
    a.nuko->setPosition({a.nuko->position().x, 4, 0});
    a.frame();
    const eng::Vec3 v = a.velocidad(a.boss);
    EXPECT_FLOAT_EQ(v.x, 15);
    EXPECT_GT(v.y, 3.5f) << "it closes the height gap (about 4) at the rate of the gap";
    EXPECT_LT(v.y, 4.5f);
}

TEST(BossSmooth, PhaseOneChargesFiresAndSplitsInThreeThenChargesAgain) {
    ArenaSmooth a;
    a.empezar();
    // Held as a reference, so the split can be seen as this very ball being destroyed, whatever
    // else later bears the name.
    eng::ObjectRef bala = a.bola("Proyectile");
    ASSERT_TRUE(bala);
    a.run(1.0);
    EXPECT_GT(bala->localScale().x, 1.2f) << "growing (it first draws back a little)";
    EXPECT_FLOAT_EQ(a.velocidad(bala.get()).x, 0);
    // The ball was about 0.05 s old when empezar returned, so it is now near 1.2 s and past the
    // 1.1 s charge.
    a.run(0.15);
    EXPECT_FLOAT_EQ(a.velocidad(bala.get()).x, -12) << "fired after 1.1 s";
    EXPECT_FALSE(a.smooth->HaciendoBala);
    EXPECT_EQ(a.sonado("boss_shot"), 1);
    a.run(0.35);
    EXPECT_FALSE(bala) << "split";
    // The split keeps the forward speed of -12 and fans out in height: one straight on, one up at
    // 5, one down at 5.
    const float vy[] = {0, 5, -5};
    const char* nombres[] = {"Proyectile1", "Proyectile2", "Proyectile3"};
    for (int i = 0; i < 3; ++i) {
        eng::Object* s = a.bola(nombres[i]);
        ASSERT_NE(s, nullptr) << nombres[i];
        EXPECT_FLOAT_EQ(a.velocidad(s).x, -12);
        EXPECT_FLOAT_EQ(a.velocidad(s).y, vy[i]) << nombres[i];
    }
    // A split ball that met something is simply missing from the next step.
    a.world.destroy(a.bola("Proyectile2"));
    a.run(1.15);
    for (const char* n : nombres) EXPECT_EQ(a.bola(n), nullptr) << n << " cleared after 1.1 s";
    EXPECT_NE(a.bola("Proyectile"), nullptr) << "and a new ball charges";
    EXPECT_EQ(a.sonado("boss_shot"), 1) << "one release sound per ball";
}

TEST(BossSmooth, EveryTwentyFifthHitAboveTwoHundredFiftyRaisesTheShieldWithAGroupInTurn) {
    // 1000 health keeps the boss above 250 through both shields: 50 hits leave 500.
    ArenaSmooth a(1000);
    a.empezar();
    a.golpes(24);
    a.frame();
    EXPECT_EQ(a.smooth->Comportamiento, BossSmooth::kTriple);
    // The 25th hit sets the shield behaviour and clears the counter at once; the sphere, the group
    // and the reward are checked after the next frame.
    a.golpes(1);
    EXPECT_EQ(a.smooth->Comportamiento, BossSmooth::kEscudo);
    EXPECT_EQ(a.salud->ContadorSalud, 0);
    a.frame();
    EXPECT_FALSE(a.smooth->Escudo);
    EXPECT_TRUE(a.esfera->get<eng::SpriteRenderer>()->enabled());
    EXPECT_EQ(a.niveles->ScoreAcumulado, 1500);
    eng::Object* grupo = a.world.find("GrupoA(Clone)");
    ASSERT_NE(grupo, nullptr);
    EXPECT_NEAR(grupo->position().x, a.boss->position().x - 16, 0.5f);
    EXPECT_FLOAT_EQ(grupo->position().y, 0);
    EXPECT_EQ(a.bola("Proyectile"), nullptr) << "no ball while shielded";
    // These three also count towards the next shield, which is why 22 more are enough below. 28
    // hits in all take 280, leaving 720.
    a.golpes(3);
    EXPECT_EQ(a.salud->SaludActual, 720) << "hits count while the shield is up";
    a.run(BossSmooth::kTiempoEscudo);
    EXPECT_EQ(a.smooth->Comportamiento, BossSmooth::kTriple);
    EXPECT_TRUE(a.smooth->Escudo);
    EXPECT_FALSE(a.esfera->get<eng::SpriteRenderer>()->enabled());
    EXPECT_NE(a.bola("Proyectile"), nullptr);

    a.golpes(22);  // 25 since the last shield
    a.frame();
    EXPECT_NE(a.world.find("GrupoB(Clone)"), nullptr) << "the groups come in turn";
    EXPECT_EQ(a.niveles->ScoreAcumulado, 3000);
}

TEST(BossSmooth, FromTwoHundredFiftyItThrowsTheBigBallOnceAndShieldsNoMore) {
    // Chosen so that the 25th hit is also the one that reaches 250: both rules fire on the same
    // hit and the big ball must win.
    ArenaSmooth a(500);
    a.empezar();
    a.golpes(24);
    EXPECT_EQ(a.salud->SaludActual, 260);
    a.golpes(1);  // before it 260 > 250: the shield; after it 250: the big ball
    EXPECT_TRUE(a.salud->ComportamientoActivo);
    EXPECT_EQ(a.smooth->Comportamiento, BossSmooth::kBolaGrande);
    EXPECT_EQ(a.rig->currentClip(), "stand2");
    // The ball is held by reference because the next one bears the same name; only the reference
    // tells that the first is gone.
    eng::ObjectRef grande = a.bola("Proyectile4");
    ASSERT_TRUE(grande);
    a.run(1.45);
    EXPECT_FLOAT_EQ(a.velocidad(grande.get()).x, -17) << "5 faster than the small balls";
    a.run(1.45);
    EXPECT_FALSE(grande) << "gone 1.4 s after it flew";
    EXPECT_NE(a.bola("Proyectile4"), nullptr) << "and the next one charges";
    EXPECT_EQ(a.niveles->ScoreAcumulado, 0) << "the shield called at 260 never rose";
    // The 25th hit from there finds the health at 250 or less: no shield, the count runs on.
    a.golpes(20);
    // Twenty hits from 250 left 50, and six more would defeat the boss. Setting 200 keeps it alive
    // (it ends at 140) and still below the shield's limit.
    a.salud->SaludActual = 200;
    a.golpes(6);
    a.frame();
    EXPECT_EQ(a.smooth->Comportamiento, BossSmooth::kBolaGrande);
    // 20 + 6 hits: the counter is cleared when a shield is called, so without one it passes 25.
    EXPECT_EQ(a.salud->ContadorSalud, 26);
    EXPECT_EQ(a.niveles->ScoreAcumulado, 0);
}

TEST(BossSmooth, AShieldThatEndsAtTwoHundredFiftyOrLessGoesBackToPhaseOne) {
    ArenaSmooth c(1000);
    // 24 hits bring 510 to 270, so the 25th still finds more than 250 and leaves 260. The shield
    // goes up with the limit just one hit away.
    c.salud->SaludActual = 510;
    c.empezar();
    c.golpes(25);  // before the 25th 270: the shield
    c.frame();
    ASSERT_FALSE(c.smooth->Escudo) << "shield up";
    c.golpes(3);  // 260 -> 230 under the shield: the big ball begins
    EXPECT_EQ(c.smooth->Comportamiento, BossSmooth::kBolaGrande);
    // The shield's timer keeps running after the change of phase, and its end sets the behaviour
    // without looking at the health.
    c.run(BossSmooth::kTiempoEscudo);
    EXPECT_EQ(c.smooth->Comportamiento, BossSmooth::kTriple) << "the shield's end sets phase 1";
    const int disparos = c.sonado("boss_shot");
    // Long enough for a new charge of 1.1 s and its release, so the sound count has to grow.
    c.run(3);
    EXPECT_EQ(c.smooth->Comportamiento, BossSmooth::kTriple) << "and phase 2 does not begin again";
    EXPECT_GT(c.sonado("boss_shot"), disparos) << "it charges and fires its small balls again";
}

TEST(BossSmooth, NukosDeathFreezesItAndTheReviveWakesItRunningWithAFreshBall) {
    ArenaSmooth a;
    a.empezar();
    a.frame();
    // Called directly, without killing Nuko, so that just the boss's own part of the freeze is
    // tested.
    a.smooth->freezeAtDeath();
    EXPECT_FALSE(a.smooth->enabled());
    EXPECT_FLOAT_EQ(a.velocidad(a.boss).x, 0);
    const float x = a.boss->position().x;
    a.run(1);
    EXPECT_FLOAT_EQ(a.boss->position().x, x) << "at rest while frozen";
    eng::Object* vieja = a.bola("Proyectile");
    a.smooth->wakeAfterRevive();
    EXPECT_TRUE(a.smooth->enabled());
    EXPECT_FLOAT_EQ(a.velocidad(a.boss).x, BossSmooth::kVelocidadRevivir);
    // The old ball's pointer is compared and not followed, so it does not matter whether that ball
    // still exists.
    EXPECT_NE(a.smooth->Proyectile.get(), vieja) << "a fresh ball whatever balls still exist";
    a.frame();
    // The arena's speed is 0, so this movement comes from the revive's own velocity.
    EXPECT_GT(a.boss->position().x, x);
}

TEST(BossSmooth, TheDefeatClearsTheFieldInOrderThenTheLightTheDarkTheRampAndTheBubble) {
    // Three hits are enough for the defeat, so the test can go straight to what follows it.
    ArenaSmooth a(30);
    a.empezar();
    // The field: an enemy with a health handler, an enemy shot, a stardust.
    eng::Object* bit = a.world.createDetached("Bit", nullptr);
    bit->setTag("Enemigo");
    bit->add<eng::SpriteRenderer>();
    // Less health than the 200 the defeat deals, so this enemy dies and its 250 points join the
    // reward.
    bit->add<ManejadorSaludBit>()->Salud = 100;
    a.world.activateNew(bit);
    eng::ObjectRef disparoEnemigo = a.world.createObject("Disparo");
    disparoEnemigo->setTag("ArmaEnemigo");
    eng::ObjectRef polvo = a.world.createObject("Stardust");
    polvo->setTag("Stardust");
    // Switched on first, so that the false after the defeat is a real change.
    a.disparo->ActivarTactil = true;

    a.golpes(3);
    EXPECT_EQ(a.salud->SaludActual, 0);
    EXPECT_TRUE(a.salud->Golpe);
    EXPECT_EQ(a.smooth->Comportamiento, BossSmooth::kDerrotado);
    EXPECT_EQ(a.rig->currentClip(), "die");
    EXPECT_FALSE(a.musica->isPlaying()) << "the music pauses";
    EXPECT_LE(bit->get<ManejadorSaludBit>()->Salud, 0) << "200 to every enemy";
    EXPECT_FALSE(a.disparo->ActivarTactil);
    EXPECT_EQ(a.sonado("boss_explosion"), 1);
    // The shot and the stardust are looked for a frame later, when their removal has been carried
    // out.
    a.frame();
    EXPECT_FALSE(disparoEnemigo);
    EXPECT_FALSE(polvo);
    EXPECT_EQ(a.niveles->ScoreAcumulado, 5000 + 250) << "the reward, and the enemy it cleared";
    const float segundos = a.crono->seconds;
    a.run(2);
    EXPECT_EQ(a.crono->seconds, segundos) << "the countdown stops";

    // The handler's guard holds here: a second run of the defeat would show as another explosion
    // or more points.
    a.golpes(2);  // more hits after the defeat change nothing
    EXPECT_EQ(a.niveles->ScoreAcumulado, 5000 + 250);
    EXPECT_EQ(a.sonado("boss_explosion"), 1);

    a.run(0.55);  // 2.5 s after the defeat
    EXPECT_TRUE(a.luz->activeSelf()) << "the yellow light";
    EXPECT_TRUE(a.rig->enabled());
    // About 4.75 s after the defeat: the rig is switched off while the boss object lives on, since
    // the ramp and the hand-over still depend on it.
    a.run(2.2);
    EXPECT_FALSE(a.rig->enabled()) << "the boss goes dark";
    // About 6.25 s after the defeat: the light is out and the slow motion has begun.
    a.run(1.5);
    EXPECT_FALSE(a.luz->activeSelf());
    EXPECT_TRUE(a.salud->ActivarTimeScale);
    eng::ObjectRef vivo = a.boss;
    // Noted now because the boss is destroyed before the bubble's place is compared with it.
    const float x = a.boss->position().x;
    a.run(1.5);
    EXPECT_FLOAT_EQ(a.world.timeScale(), 1);
    eng::Object* burbuja = a.world.find("Burbuja(Clone)");
    ASSERT_NE(burbuja, nullptr) << "the hand-over to the bubble";
    EXPECT_NEAR(burbuja->position().x, x, 1.f);
    EXPECT_FLOAT_EQ(a.control->Velocidad, 0);
    EXPECT_TRUE(a.control->IsBurbuja);
    EXPECT_TRUE(a.disparo->ActivarTactil) << "he may shoot the gift";
    EXPECT_FALSE(vivo);
}

}  // namespace
}  // namespace nuko::boss_test
