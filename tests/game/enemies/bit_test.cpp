// Bit: asleep off screen, flies left bobbing while on screen, stops again when it leaves.

#include "game/enemies/Bit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/render_system.h"

namespace nuko {
namespace {

TEST(BitEnemigo, FliesLeftBobbingOnlyWhileOnScreen) {
    eng::World world;
    world.createObject("Camara")->add<eng::Camera>()->orthographicSize = 13.5f;  // 48 x 27 units
    eng::Object* o = world.createDetached("Bit", nullptr);
    o->setPosition({40, 0, 0});  // off screen: the camera sees x up to 24
    auto* sprite = o->add<eng::AnimatedSprite>();
    eng::SpriteClip vuelo;
    vuelo.name = "Volar";
    vuelo.frames = {eng::SpriteRef("stardust_burst_1"), eng::SpriteRef("stardust_burst_2")};
    sprite->clips = {vuelo};
    auto* bit = o->add<Bit>();
    world.activateNew(o);
    auto run = [&](double s) {
        for (int i = 0, n = int(s / 0.02 + 0.5); i < n; ++i) world.frame(0.02f);
    };

    run(0.5);
    EXPECT_EQ(o->position(), eng::Vec3(40, 0, 0)) << "asleep off screen";
    EXPECT_FALSE(bit->enabled());

    o->setPosition({20, 0, 0});
    run(0.04);  // seen at the end of the first frame
    ASSERT_TRUE(bit->enabled());
    EXPECT_FLOAT_EQ(bit->AuxSpeed, 5);
    EXPECT_FLOAT_EQ(bit->timingOffset, Bit::kTimingOffset);
    const eng::Vec3 desde = o->position();
    float bajo = desde.y, alto = desde.y;
    for (int i = 0; i < 100; ++i) {
        world.frame(0.02f);
        bajo = std::min(bajo, o->position().y);
        alto = std::max(alto, o->position().y);
    }
    EXPECT_NEAR(desde.x - o->position().x, 5 * 2.0, 0.05) << "5 units a second to the left";
    // s = sin(t * pi/4 * 5) moves it by s * height per second: a swing of 2h/w ~ 1 unit.
    EXPECT_GT(alto - bajo, 0.5f);
    EXPECT_LT(alto - bajo, 1.2f);

    world.find("Camara")->setPosition({200, 0, 0});
    run(0.04);
    EXPECT_FALSE(bit->enabled());
    EXPECT_FLOAT_EQ(bit->AuxSpeed, 0);
    EXPECT_FALSE(sprite->isPlaying());
    const eng::Vec3 quieto = o->position();
    run(0.5);
    EXPECT_EQ(o->position(), quieto) << "asleep again once off screen";
}

}  // namespace
}  // namespace nuko
