// Fast small shots against thin colliders: 70 units/s moves 1.4 units a fixed step, far more
// than the wall is thick, so only sweeping (Box2D's continuous collision for solid bodies, the
// trigger sweep for the rest) sees the hit.

#include <gtest/gtest.h>

#include "tests/engine/physics/physics_test_util.h"

namespace eng::physics_test {
namespace {

// Moves its object by a velocity in Update, the way a script moves a shot by its transform.
class TransformMover : public Component {
public:
    Vec3 velocity{};
    void update() override { object().translate(velocity * world().deltaTime(), true); }
};

enum class Shot { DynamicSolid, DynamicTrigger, TransformTrigger, TransformSolid };
enum class Wall { StaticSolid, StaticTrigger, DynamicSolid };

struct ShotCase {
    const char* name;
    Shot shot;
    Wall wall;
    const char* hook;  // what the shot hears when it meets the wall
    bool passes;       // ends up beyond the wall
    bool swept;        // found only by the trigger sweep
};

void PrintTo(const ShotCase& c, std::ostream* os) { *os << c.name; }

class FastShot : public ::testing::TestWithParam<ShotCase> {};

TEST_P(FastShot, MeetsAThinWallAtSixtyFramesPerSecond) {
    const ShotCase& c = GetParam();
    World world(contentRoot());
    std::vector<std::string> log;
    // A wall 0.1 thick; the shot's step-end positions (-0.82 and 0.58, or -0.35 and 0.81 when
    // moved per frame) all miss it.
    Object* wall = boxAt(world, "Wall", {0, 0, 0}, {0.1f, 2}, c.wall == Wall::StaticTrigger);
    if (c.wall == Wall::DynamicSolid) wall->add<RigidBody>();
    bool trigger = c.shot == Shot::DynamicTrigger || c.shot == Shot::TransformTrigger;
    Object* shot = circleAt(world, "Shot", {-5.02f, 0, 0}, 0.1f, trigger);
    ContactLog* shotLog = logOn(shot, log);
    if (c.shot == Shot::DynamicSolid || c.shot == Shot::DynamicTrigger) {
        shot->add<RigidBody>()->velocity = {70, 0, 0};
    } else {
        shot->add<TransformMover>()->velocity = {70, 0, 0};
    }
    for (int i = 0; i < 30; ++i) world.frame(1 / 60.f);

    auto heard = entriesOf(log, "Shot");
    ASSERT_FALSE(heard.empty()) << "the shot went through the wall unseen";
    EXPECT_EQ(heard.front(), std::string("Shot:") + c.hook + ":Wall");
    EXPECT_EQ(std::count(heard.begin(), heard.end(), heard.front()), 1);
    if (c.passes) EXPECT_GT(shot->position().x, 1.f);
    else EXPECT_LT(shot->position().x, wall->position().x);
    auto stats = world.system<PhysicsSystem>().stats();
    EXPECT_EQ(stats.sweptContacts, c.swept ? 1u : 0u);
    if (c.shot == Shot::DynamicSolid) {
        ASSERT_EQ(shotLog->collisions.size(), 1u);
        EXPECT_GT(shotLog->collisions[0].relativeVelocity.x, 60.f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FastShot,
    ::testing::Values(ShotCase{"BodyAgainstStaticWall", Shot::DynamicSolid, Wall::StaticSolid, "hit", false, false},
                      ShotCase{"BodyAgainstLooseWall", Shot::DynamicSolid, Wall::DynamicSolid, "hit", false, false},
                      ShotCase{"TriggerBodyAgainstWall", Shot::DynamicTrigger, Wall::StaticSolid, "enter", true, true},
                      ShotCase{"TriggerBodyAgainstTriggerWall", Shot::DynamicTrigger, Wall::StaticTrigger, "enter", true, true},
                      ShotCase{"MovedTriggerAgainstWall", Shot::TransformTrigger, Wall::StaticSolid, "enter", true, true},
                      ShotCase{"MovedSolidAgainstTriggerWall", Shot::TransformSolid, Wall::StaticTrigger, "enter", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FastShot, APlacementFurtherThanTheTeleportDistanceIsNotSwept) {
    World world(contentRoot());
    std::vector<std::string> log;
    boxAt(world, "Wall", {0, 0, 0}, {0.1f, 2}, true);
    Object* shot = circleAt(world, "Shot", {-6, 0, 0}, 0.1f);
    logOn(shot, log);
    world.frame(World::kFixedDeltaTime);
    ASSERT_GT(world.system<PhysicsSystem>().teleportDistance(), 9.f);
    ASSERT_LT(world.system<PhysicsSystem>().teleportDistance(), 12.f);
    shot->setPosition({6, 0, 0});  // 12 units: a placement
    world.frame(World::kFixedDeltaTime);
    shot->setPosition({-3, 0, 0});  // 9 units: a motion, swept through the wall
    world.frame(World::kFixedDeltaTime);
    world.frame(World::kFixedDeltaTime);
    EXPECT_EQ(log, (std::vector<std::string>{"Shot:enter:Wall", "Shot:exit:Wall"}));
}

}  // namespace
}  // namespace eng::physics_test
