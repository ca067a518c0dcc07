// The camera follower: ahead of the player after his move, then falling behind on request.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/camera/ScrollAutomaticoNuevo.h"

namespace nuko::flight_test {

// Runs to the right in Update, as the player controllers do.
class CorredorDePrueba : public eng::Component {
public:
    float speed = 15;
    // Moving in update is the point of this class: the camera must read the position after this
    // step, or it would trail by one frame.
    void update() override { object().translate({speed * world().deltaTime(), 0, 0}, true); }
    ENG_FIELDS(CorredorDePrueba, speed)
};
ENG_REGISTER(CorredorDePrueba);

namespace {

TEST(ScrollAutomaticoNuevo, FollowsAfterTheMoveThenDropsBackOverTwoAndAHalfSeconds) {
    eng::World world;
    eng::Object* nuko = world.createObject("Nuko");
    nuko->setTag("Player");
    nuko->setPosition({4, -3, 0});
    nuko->add<CorredorDePrueba>();
    auto* scroll = world.createObject("Camara")->add<ScrollAutomaticoNuevo>();
    scroll->DistanciaJugador = -10;
    // Checks the camera against Nuko's present x, but against a fixed height of 2: he flies at -3
    // and the camera does not follow him there.
    auto expectFollowing = [&](float izquierda, float tolerance, const char* when) {
        eng::Vec3 c = scroll->object().position();
        EXPECT_NEAR(c.x - nuko->position().x, izquierda, tolerance) << when;
        EXPECT_FLOAT_EQ(c.y, 2) << when;
        EXPECT_FLOAT_EQ(c.z, -10) << when;
    };
    const float dt = 1 / 60.f;
    auto run = [&](double seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so 1.25 s gives 75 frames despite the
        // inexact step.
        for (int i = 0, n = int(seconds / dt + 0.5); i < n; ++i) world.frame(dt);
    };

    run(1);
    EXPECT_GT(nuko->position().x, 18);
    // One frame of lag would be 15 / 60 = 0.25 units, far beyond this tolerance.
    expectFollowing(17, 1e-4f, "in the frame the player moved");

    scroll->CambiarIzquierda();
    run(1.25);
    expectFollowing(-6.5f, 0.4f, "half way");  // lerp(17, -30, 0.5)
    // 2.55 s in total, just past the end of the drop.
    run(1.3);
    expectFollowing(-30, 1e-4f, "after 2.5 s");
    run(2);
    expectFollowing(-30, 1e-4f, "and there it stays");
    EXPECT_FLOAT_EQ(scroll->Izquierda, -30);
}

}  // namespace
}  // namespace nuko::flight_test
