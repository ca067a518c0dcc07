// Stardust pickups and the stardust burst pool.
#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "game/core/ManejadorNiveles.h"
#include "game/shared/SaveData.h"
#include "game/pickups/PoolStardust.h"
#include "game/pickups/RecogerStardust.h"
#include "tests/game/game_test_util.h"

namespace nuko::flight_test {
namespace {

struct PickupCase {
    int dobleValor;
    int cartera;  // -1: the wallet key is missing
    int nivel;    // the level's count after one pickup
    int despues;  // the wallet after it
};
void PrintTo(const PickupCase& c, std::ostream* os) {
    *os << "DobleValor " << c.dobleValor << ", wallet " << (c.cartera < 0 ? std::string("missing") : std::to_string(c.cartera));
}

// A World set up by hand with a camera, the label and manager objects, the burst pool and Nuko,
// who waits at x = -6, clear of the pickup at x = 2. The world is declared before save because
// save is built from it and members are initialised in declaration order.
class RecogerStardustPickup : public ::testing::TestWithParam<PickupCase> {
protected:
    eng::World world;
    SaveData save{world};
    ManejadorNiveles* niveles = nullptr;
    PoolStardust* pool = nullptr;
    eng::Object* camara = nullptr;
    eng::Object* nuko = nullptr;

    void SetUp() override {
        world.system<eng::AudioSystem>().open(true);
        camara = world.createObject("Camara");
        camara->add<eng::Camera>();
        world.createObject("GuiStardust")->add<eng::TextLabel>();
        niveles = world.createObject("ManejadorNiveles")->add<ManejadorNiveles>();
        eng::Object* destello = world.createObject("Destello");
        destello->setActive(false);
        eng::Object* o = world.createObject("PoolMuerteStardust");
        // The pool object stays inactive until Explosion is set, so the pool comes alive with its
        // burst template already in place. Activation must also do the preloading: the test checks
        // the spare count before it has run a single frame.
        o->setActive(false);
        pool = o->add<PoolStardust>();
        pool->Explosion = destello;
        o->setActive(true);
        nuko = world.createObject("Nuko");
        nuko->setPosition({-6, 0, 0});
        nuko->setTag("Player");
        nuko->add<eng::BoxCollider>();
    }
    eng::Object* pickup(eng::Vec3 at) {
        eng::Object* p = world.createObject("Stardust");
        p->setTag("Stardust");
        p->setPosition(at);
        p->add<eng::SpriteRenderer>()->sprite = eng::SpriteRef("stardust");
        p->add<eng::BoxCollider>()->isTrigger = true;
        p->add<RecogerStardust>()->collectsound = eng::ClipRef("stardust");
        return p;
    }
    void run(double seconds) { game_test::correr(world, seconds); }
    int played(const char* clip) { return world.system<eng::AudioSystem>().engine().playCounts()[clip]; }
};

TEST_P(RecogerStardustPickup, PickupCountsScoresBurstsAndStaysUntilOffScreen) {
    const PickupCase& c = GetParam();
    save.set(SaveKeys::DobleValor, c.dobleValor);
    if (c.cartera >= 0) save.set(SaveKeys::TotalStardusts, c.cartera);
    ASSERT_EQ(pool->ExplosionPool->GetAvailableCount(), PoolStardust::kPreload) << "preloaded, all spare";

    // Held as an ObjectRef because it turns false once the object is destroyed. The last check
    // depends on that, where a raw pointer would be left dangling.
    eng::ObjectRef p = pickup({2, 1, 0});
    eng::Object* enemigo = world.createObject("Bit");
    enemigo->setTag("Enemigo");
    enemigo->add<eng::BoxCollider>();
    run(0.05);
    // The enemy brings its collider onto the pickup first, with Nuko still away. A count of 0
    // afterwards shows that the tag decides who collects, not the mere overlap.
    enemigo->setPosition({2, 1, 0});
    run(0.05);
    EXPECT_EQ(niveles->Stardust, 0) << "only Nuko collects";

    nuko->setPosition({2, 1, 0});
    run(0.05);
    EXPECT_EQ(niveles->Stardust, c.nivel);
    EXPECT_EQ(save.wallet(), c.despues);
    EXPECT_EQ(niveles->ScoreAcumulado, 50);
    EXPECT_EQ(played("stardust"), 1);
    EXPECT_EQ(pool->ExplosionPool->GetActiveCount(), 1);
    eng::Object* burst = world.find("Destello(Clone)");
    ASSERT_NE(burst, nullptr);
    EXPECT_FLOAT_EQ(burst->position().x, 2);
    EXPECT_FLOAT_EQ(burst->position().y, 1);
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->get<eng::SpriteRenderer>()->enabled()) << "its image is hidden";

    // The pickup outlives its collection with its image hidden. Moving the camera to x = 100 takes
    // x = 2 out of view, and that is what ends it.
    camara->setPosition({100, 0, 0});
    run(0.05);
    EXPECT_FALSE(p) << "gone once off screen";
}

// With DobleValor 1 and a wallet of 100, one pickup counts 2 for the level and leaves 102. A
// missing wallet key counts as zero, so the same pickup leaves 2. The score gain is 50 in all four
// cases, doubled or not.
INSTANTIATE_TEST_SUITE_P(Carteras, RecogerStardustPickup,
                         ::testing::Values(PickupCase{0, 100, 1, 101}, PickupCase{1, 100, 2, 102}, PickupCase{0, -1, 1, 1},
                                           PickupCase{1, -1, 2, 2}));

}  // namespace
}  // namespace nuko::flight_test
