// Rigid bodies: forces and their modes, gravity, and colliders carried by a body. A body with
// only triggers is moved without Box2D, one with a solid collider by Box2D; both must agree.

#include <gtest/gtest.h>

#include "tests/engine/physics/physics_test_util.h"

namespace eng::physics_test {
namespace {

struct ForceCase {
    const char* name;
    std::function<void(RigidBody&)> push;
    Vec3 velocity;  // right after the push
};

void PrintTo(const ForceCase& c, std::ostream* os) { *os << c.name; }

class RigidBodyForces : public ::testing::TestWithParam<ForceCase> {};

TEST_P(RigidBodyForces, ChangeTheVelocityByTheirMode) {
    World world(contentRoot());
    Object* o = circleAt(world, "Body", {0, 0, 0}, 0.5f);
    auto* rb = o->add<RigidBody>();
    // A mass other than 1 separates the modes that divide by mass from those that do not.
    rb->mass = 2;
    GetParam().push(*rb);
    EXPECT_NEAR(rb->velocity.x, GetParam().velocity.x, 1e-5f);
    EXPECT_NEAR(rb->velocity.y, GetParam().velocity.y, 1e-5f);
}

// An impulse of 2 on mass 2 gives 1, while an acceleration of 50 gives 50 * 0.02 = 1 whatever the
// mass. The explosions push away from their centre and fade linearly: at distance 1 of radius 2,
// half of 10 is left. Distance 3 is outside that radius. A radius of 0 means no limit and no
// fading, so the full 4 arrives from 30 units away.
INSTANTIATE_TEST_SUITE_P(
    Modes, RigidBodyForces,
    ::testing::Values(
        ForceCase{"VelocityChange", [](RigidBody& b) { b.addVelocityChange({1, 2, 0}); }, {1, 2, 0}},
        ForceCase{"Impulse", [](RigidBody& b) { b.addForce({2, 0, 0}, ForceMode::Impulse); }, {1, 0, 0}},
        ForceCase{"Force", [](RigidBody& b) { b.addForce({100, 0, 0}); }, {1, 0, 0}},  // 100 * 0.02 / 2
        ForceCase{"Acceleration", [](RigidBody& b) { b.addForce({0, 50, 0}, ForceMode::Acceleration); }, {0, 1, 0}},
        ForceCase{"KinematicIgnoresForces",
                  [](RigidBody& b) {
                      // Has to be set before the push, as the velocity changes during the call
                      // itself.
                      b.isKinematic = true;
                      b.addVelocityChange({5, 5, 0});
                  },
                  {0, 0, 0}},
        ForceCase{"RelativeTurnsWithTheObject",
                  [](RigidBody& b) {
                      // After a quarter turn the object's own x axis points along the world's y.
                      b.object().setEulerAngles({0, 0, 90});
                      b.addRelativeForce({3, 0, 0}, ForceMode::VelocityChange);
                  },
                  {0, 3, 0}},
        ForceCase{"ExplosionFadesWithDistance",
                  [](RigidBody& b) { b.addExplosionForce(10, {-1, 0, 0}, 2, ForceMode::VelocityChange); },
                  {5, 0, 0}},
        ForceCase{"ExplosionOutOfReach",
                  [](RigidBody& b) { b.addExplosionForce(10, {0, -3, 0}, 2, ForceMode::VelocityChange); },
                  {0, 0, 0}},
        ForceCase{"ExplosionWithoutRadiusReachesAll",
                  [](RigidBody& b) { b.addExplosionForce(4, {0, -30, 0}, 0, ForceMode::VelocityChange); },
                  {0, 4, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

class RigidBodyKinds : public ::testing::TestWithParam<bool> {};  // true: the body's collider is a trigger

TEST_P(RigidBodyKinds, GravityAndVelocityMoveTheObjectTheSameWay) {
    World world(contentRoot());
    Object* faller = circleAt(world, "Faller", {0, 0, 0}, 0.5f, GetParam());
    auto* rb = faller->add<RigidBody>();
    rb->useGravity = true;
    Object* glider = circleAt(world, "Glider", {10, 0, 0}, 0.5f, GetParam());
    // Gravity is left at its default, off, so the glider keeps (3, -1) and ends at (13, -1).
    glider->add<RigidBody>()->velocity = {3, -1, 0};
    for (int i = 0; i < 50; ++i) world.frame(World::kFixedDeltaTime);  // one second
    // Only the solid body is handed to Box2D; the trigger takes the other path through the same
    // checks.
    EXPECT_EQ(rb->isSimulated(), !GetParam());
    EXPECT_NEAR(rb->velocity.y, -9.81f, 0.01f);
    // With the velocity updated before the position, 50 steps fall 9.81 * 0.0004 * 1275, about
    // 5.00, against the exact 4.905; the tolerance leaves room for that.
    EXPECT_NEAR(faller->position().y, -0.5f * 9.81f, 0.15f);  // stepped, so a little beyond
    EXPECT_NEAR(glider->position().x, 13.f, 1e-3f);
    EXPECT_NEAR(glider->position().y, -1.f, 1e-3f);

    world.system<PhysicsSystem>().setGravity({0, 0, 0});
    Vec3 v = rb->velocity;
    world.frame(World::kFixedDeltaTime);
    EXPECT_NEAR(rb->velocity.y, v.y, 1e-4f);
    // Placed by its transform, a body carries on from there.
    faller->setPosition({0, 100, 0});
    world.frame(World::kFixedDeltaTime);
    // One step at about -9.81 moves it by 0.196, so it ends near 99.8 and not back on its old
    // path.
    EXPECT_NEAR(faller->position().y, 100 + v.y * World::kFixedDeltaTime, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Colliders, RigidBodyKinds, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("Trigger") : std::string("Solid"); });

TEST(RigidBodies, ChildCollidersRideTheBodyAndReportToItsObjectToo) {
    World world(contentRoot());
    std::vector<std::string> log;
    Object* ship = world.createObject("Ship");
    logOn(ship, log);
    Object* wing = world.createObject("Wing", ship);
    wing->setLocalPosition({2, 0, 0});
    auto* wingCollider = wing->add<BoxCollider>();
    wingCollider->isTrigger = true;
    logOn(wing, log);
    auto* rb = ship->add<RigidBody>();
    rb->velocity = {0, 10, 0};
    logOn(circleAt(world, "Buoy", {2, 3, 0}, 0.5f), log);
    for (int i = 0; i < 15; ++i) world.frame(World::kFixedDeltaTime);  // 3 units up
    EXPECT_EQ(wingCollider->attachedRigidBody(), rb);
    EXPECT_NEAR(wingCollider->bounds().centre().y, 3.f, 1e-3f);
    ASSERT_GE(log.size(), 3u);
    std::vector<std::string> first(log.begin(), log.begin() + 3);
    // Sorted because the order among the three first reports is not part of the check. The buoy is
    // told of the wing, the collider it met, and not of the ship that owns the body.
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, (std::vector<std::string>{"Buoy:enter:Wing", "Ship:enter:Buoy", "Wing:enter:Buoy"}));
}

}  // namespace
}  // namespace eng::physics_test
