// Death effects: the pooled effect that gives itself back, the robot levels' effect, and the
// templates of the enemies and effects.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/animated_sprite.h"
#include "game/shared/SceneLookup.h"
#include "tests/game/enemies/enemy_test_util.h"
#include "tests/temp_content.h"

namespace nuko::enemies_test {
namespace {

TEST(MuerteEnemigo, ReturnsToItsPoolAfterItsLifeAndReplaysWhenHandedOutAgain) {
    Nivel nivel;
    // An animated effect this time, to see it start over.
    eng::Object* t = nivel.world.createObject("Chispazo");
    auto* anim = t->add<eng::AnimatedSprite>();
    eng::SpriteClip clip;
    clip.name = "boom";
    clip.frames = {eng::SpriteRef("stardust_burst_1"), eng::SpriteRef("stardust_burst_2"), eng::SpriteRef("stardust_burst_3")};
    // Three frames at 5 a second last 0.6 s, so the clip ends before the effect's life of 0.8 s
    // does.
    clip.fps = 5;
    // Without looping the clip stays on frame 2, which lets the replay below be told apart by its
    // frame 0.
    clip.loop = false;
    anim->clips = {clip};
    t->add<PoolMuerteEnemigo>();
    // The template is switched off so that it does not live out its own 0.8 s. Only the copies
    // made from it do.
    t->setActive(false);
    auto pool = Breed::Instance().Create("Chispazos", t);
    pool->Preload(2);
    ASSERT_EQ(pool->GetAvailableCount(), 2);

    eng::Object* e = pool->Spawn({3, 4, 0});
    // At 5 frames a second, 0.5 s is two and a half frames in, so frame 2 is showing.
    nivel.run(0.5);
    EXPECT_EQ(e->get<eng::AnimatedSprite>()->currentFrame(), 2);
    EXPECT_TRUE(e->activeSelf());
    nivel.run(0.34);  // 0.84 s
    EXPECT_FALSE(e->activeSelf()) << "back after 0.8 s";
    EXPECT_EQ(pool->GetAvailableCount(), 2);

    // Two copies are available, so getting e again shows that the pool works as a stack. The plain
    // pointer is still good because a returned copy is only switched off, not destroyed.
    ASSERT_EQ(pool->Spawn({0, 0, 0}), e) << "the one returned last comes out first";
    EXPECT_EQ(e->get<eng::AnimatedSprite>()->currentFrame(), 0) << "plays from the start";
    EXPECT_EQ(e->get<PoolMuerteEnemigo>()->pool, pool);
    // A timer left over from the first use would have run out by now. The 0.3 s after this bring
    // the second life to 0.9 s, past its end.
    nivel.run(0.6);
    EXPECT_TRUE(e->activeSelf()) << "a fresh 0.8 s";
    nivel.run(0.3);
    EXPECT_FALSE(e->activeSelf());
}

TEST(MuerteEnemigo, TheEnemyPoolPreloadsAndSpawnsWithoutRotation) {
    Nivel nivel;
    // The pools are filled as soon as their owners are activated in the constructor of Nivel, with
    // no call from the test.
    auto& pool = *nivel.muertes->ExplosionPool;
    EXPECT_EQ(pool.GetAvailableCount(), PoolEnemigos::kPreload);
    EXPECT_EQ(nivel.diamantes->ExplosionPool->GetAvailableCount(), PoolDiamantes::kPreload);
    EXPECT_EQ(nivel.meteoritos->ExplosionPool->GetAvailableCount(), PoolMeteorito::kPreload);
    nivel.muertes->CrearExplosion({7, 1, 0});
    eng::Object* e = nivel.world.find("MuerteEnemigo(Clone)");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->position(), eng::Vec3(7, 1, 0));
    EXPECT_EQ(e->eulerAngles(), eng::Vec3());
    EXPECT_EQ(pool.GetActiveCount(), 1);
    // One copy moves from available to active. A pool that made a new copy would still have all of
    // its spares.
    EXPECT_EQ(pool.GetAvailableCount(), PoolEnemigos::kPreload - 1) << "a spare copy, not a new one";
}

// A build list of 19 levels, each with the enemy pool owner and its two templates.
class Niveles19 : public testing_content::TempContent {
public:
    Niveles19() : TempContent("enemies") {
        // Scene i gets build index i, so loading by number in the test below opens the level of
        // that number. The templates are inactive, and the owner refers to them by id.
        for (int i = 0; i < 19; ++i)
            scene("Nivel" + std::to_string(i), R"(
              {"id": "normal", "name": "MuerteNormal", "active": false, "components": [{"type": "PoolMuerteEnemigo"}]},
              {"id": "robot", "name": "MuerteRobot", "active": false, "components": [{"type": "PoolMuerteEnemigo"}]},
              {"name": "PoolMuerteEnemigo", "components": [{"type": "PoolEnemigos", "Explosion": "normal", "ExplosionRobot": "robot"}]}
            )");
    }
};

TEST(MuerteEnemigo, RobotLevelsShowTheRobotEffect) {
    Niveles19 content;
    eng::World world{content.root()};
    ASSERT_TRUE(world.loadBuildList()) << world.lastError();
    struct Caso {
        int nivel;
        bool robot;
    };
    // Shared ownership keeps the first pool alive while scenes are replaced, so the later
    // comparisons are made with a live object.
    std::shared_ptr<BreedPool> primero;
    // Robot and ordinary levels take turns, upwards and downwards, so a flag or pool kept from the
    // previous scene shows up. Of the levels tried, 15, 16 and 18 are the robot ones.
    for (const Caso& c : {Caso{14, false}, Caso{16, true}, Caso{3, false}, Caso{15, true}, Caso{17, false}, Caso{18, true}}) {
        SCOPED_TRACE(c.nivel);
        ASSERT_TRUE(world.loadSceneNow(c.nivel)) << world.lastError();
        auto* pool = findOn<PoolEnemigos>(world, "PoolMuerteEnemigo");
        ASSERT_NE(pool, nullptr);
        EXPECT_EQ(pool->IsRobot, c.robot);
        ASSERT_TRUE(pool->ExplosionPool);
        if (!primero) primero = pool->ExplosionPool;
        EXPECT_EQ(pool->ExplosionPool, primero) << "every later scene works with the first scene's pool";
        // The ordinary levels before this one left an effect showing, so 0 means that loading a
        // scene took it back.
        EXPECT_EQ(pool->ExplosionPool->GetActiveCount(), 0) << "the last scene's effects were taken back";
        // The second pool is there on robot levels only, so it must not be touched on the others.
        ASSERT_EQ(bool(pool->ExplosionPoolRobot), c.robot);
        // No fixed count is assumed for the robot pool on entering a scene. The check below looks
        // only at the increase of one.
        const int robotAntes = c.robot ? pool->ExplosionPoolRobot->GetActiveCount() : 0;
        pool->CrearExplosion({1, 2, 0});
        EXPECT_EQ(pool->ExplosionPool->GetActiveCount(), c.robot ? 0 : 1);
        if (c.robot) {
            EXPECT_EQ(pool->ExplosionPoolRobot->GetActiveCount(), robotAntes + 1);
        }
        EXPECT_NE(world.find(c.robot ? "MuerteRobot(Clone)" : "MuerteNormal(Clone)"), nullptr);
        // One frame is far less than the effect's 0.8 s, so it is still active when the next scene
        // loads.
        world.frame(kDt);
    }
}

TEST(MuerteEnemigo, TemplatesBuildWithTheirParts) {
    Nivel nivel;
    // Building Nivel may already have left warnings, so only the ones added by the loop count.
    const auto avisos = nivel.world.warnings().size();
    struct Plantilla {
        const char* nombre;
        const char* componente;
    };
    // Bit is listed twice because two of its components are checked.
    for (const Plantilla& p : {Plantilla{"Bit", "ManejadorSaludBit"}, Plantilla{"Bit", "Bit"},
                               Plantilla{"Meteorito", "ManejadorSaludMeteorito"},
                               Plantilla{"ExplosionEnemigo", "PoolMuerteEnemigo"},
                               Plantilla{"ExplosionRobot", "PoolMuerteEnemigo"},
                               Plantilla{"ExplosionMeteorito", "PoolMuerteEnemigo"},
                               Plantilla{"ExplosionDiamante", "PoolMuerteEnemigo"}}) {
        SCOPED_TRACE(p.nombre);
        // Far outside the camera's 24 units to the right.
        eng::Object* o = nivel.world.instantiate(p.nombre, {200, 0, 0});
        ASSERT_NE(o, nullptr);
        EXPECT_TRUE(std::ranges::any_of(o->components(), [&](const auto& c) { return c->className() == p.componente; }));
    }
    // GoogleTest evaluates the message only when the check fails, so back() is not called on an
    // empty list when all is well.
    EXPECT_EQ(nivel.world.warnings().size(), avisos) << nivel.world.warnings().back();
}

}  // namespace
}  // namespace nuko::enemies_test
