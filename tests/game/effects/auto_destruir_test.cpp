// Short-lived objects: gone after their time, rising meanwhile unless they are a light.
#include "game/effects/AutoDestruir.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace nuko {
namespace {

// Runs one short-lived object as a plain one and as a light, checking its height halfway and its
// removal at the end.
struct Caso {
    bool luz;
    float subida;  // units risen in 0.5 s
};

class AutoDestruirCaso : public ::testing::TestWithParam<Caso> {};

TEST_P(AutoDestruirCaso, GoneAfterItsTimeRisingUnlessALight) {
    eng::World world;
    // Detached, so its time and kind are set before it starts.
    eng::Object* o = world.createDetached("Puntos", nullptr);
    o->setPosition({2, 1, 0});
    auto* a = o->add<AutoDestruir>();
    a->nTime = 0.8f;
    a->IsLuz = GetParam().luz;
    world.activateNew(o);
    eng::ObjectRef vivo = o;
    // 25 * 0.02 = 0.5 s, still alive; 18 more frames make 0.86 s, past the 0.8 s limit.
    for (int i = 0; i < 25; ++i) world.frame(0.02f);
    ASSERT_TRUE(vivo);
    EXPECT_NEAR(o->position().y - 1, GetParam().subida, 0.07f);
    EXPECT_FLOAT_EQ(o->position().x, 2);
    for (int i = 0; i < 18; ++i) world.frame(0.02f);
    EXPECT_FALSE(vivo) << "destroyed 0.8 s after it started";
}

// 1.5 units in 0.5 s is a rise of 3 a second.
INSTANTIATE_TEST_SUITE_P(AutoDestruir, AutoDestruirCaso, ::testing::Values(Caso{false, 1.5f}, Caso{true, 0}));

}  // namespace
}  // namespace nuko
