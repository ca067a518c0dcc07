// Ray casts and circle overlaps, against shapes that the object's scale and rotation change.

#include <gtest/gtest.h>

#include "tests/engine/physics/physics_test_util.h"

namespace eng::physics_test {
namespace {

// Builds a fixed scene of a box, a trigger circle, a scaled and turned box and a capsule, then
// checks ray casts and circle overlaps against extents worked out by hand. No test here runs a
// frame, so the queries must take in new and changed colliders by themselves. The parameterised
// classes inherit the scene and add a table of cases. Overlap results are turned into names and
// compared as whole lists, so an extra hit, a missing one or a different order fails.
class PhysicsQueryTest : public ::testing::Test {
protected:
    World world{contentRoot()};
    // Initialised from the world, so it has to stay declared after it.
    PhysicsSystem& physics = world.system<PhysicsSystem>();
    Object* box = nullptr;      // 4.5..5.5 x -0.5..0.5
    Object* zone = nullptr;     // a trigger circle round (3, 0), radius 0.5
    Object* turned = nullptr;   // a unit box scaled 4 x 1 and turned a quarter: 9.5..10.5 x -2..2
    Object* capsule = nullptr;  // horizontal, -2..2 x 9.5..10.5

    void SetUp() override {
        box = boxAt(world, "Box", {5, 0, 0}, {1, 1});
        zone = circleAt(world, "Zone", {3, 0, 0}, 0.5f, true);
        turned = boxAt(world, "Turned", {10, 0, 0}, {1, 1});
        turned->setLocalScale({4, 1, 1});
        turned->setLocalEulerAngles({0, 0, 90});
        capsule = world.createObject("Capsule");
        capsule->setPosition({0, 10, 0});
        auto* c = capsule->add<CapsuleCollider>();
        c->radius = 0.5f;
        // The height includes the round ends: the capsule reaches 2 to each side, of which the
        // outer 0.5 is the cap, leaving a straight part of 3.
        c->height = 4;
        c->direction = CapsuleDirection::Horizontal;
    }
    static std::vector<std::string> names(const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs) out.push_back(c->name());
        return out;
    }
};

struct RayCase {
    const char* name;
    Vec3 origin, direction;
    // Measured in world units whatever the length of the direction: a direction of (7, 0) still
    // gives a distance of 4.5 to the box.
    float maxDistance;
    bool hitTriggers;
    const char* hit;  // nullptr: nothing
    // Not compared when no hit is expected, so those cases leave the values empty.
    Vec3 point, normal;
    float distance;
};

void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PhysicsRays : public PhysicsQueryTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(PhysicsRays, FirstHitHasPointNormalAndDistance) {
    const RayCase& c = GetParam();
    RaycastHit hit;
    QueryFilter filter;
    filter.hitTriggers = c.hitTriggers;
    bool got = physics.raycast(c.origin, c.direction, c.maxDistance, &hit, filter);
    if (!c.hit) {
        // The collider's name is read only after a hit, since a miss gives no collider to ask.
        EXPECT_FALSE(got) << (got ? hit.collider->name() : "");
        return;
    }
    ASSERT_TRUE(got);
    EXPECT_EQ(hit.collider->name(), c.hit);
    EXPECT_NEAR(hit.point.x, c.point.x, 2e-3f);
    EXPECT_NEAR(hit.point.y, c.point.y, 2e-3f);
    EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-3f);
    EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-3f);
    EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
}

// The distances follow from the scene: the zone begins at 3 - 0.5 = 2.5, the box at 4.5 and the
// turned box at 9.5. A limit of 2.4 therefore stops just short of the zone. A ray that starts at
// (5, 0) is inside the box, which is passed over, and the next face is 9.5 - 5 = 4.5 away. From
// (10, 5) downwards the turned box is met at its top, y = 2, after 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsRays,
    ::testing::Values(RayCase{"TriggerFirst", {0, 0, 0}, {1, 0, 0}, 20, true, "Zone", {2.5f, 0, 0}, {-1, 0, 0}, 2.5f},
                      RayCase{"TriggersFilteredOut", {0, 0, 0}, {1, 0, 0}, 20, false, "Box", {4.5f, 0, 0}, {-1, 0, 0}, 4.5f},
                      RayCase{"DirectionNeedNotBeUnit", {0, 0.2f, 0}, {7, 0, 0}, 20, false, "Box", {4.5f, 0.2f, 0}, {-1, 0, 0}, 4.5f},
                      RayCase{"TooShort", {0, 0, 0}, {1, 0, 0}, 2.4f, true, nullptr, {}, {}, 0},
                      RayCase{"StartInsideIsNotAHit", {5, 0, 0}, {1, 0, 0}, 20, true, "Turned", {9.5f, 0, 0}, {-1, 0, 0}, 4.5f},
                      RayCase{"ScaledAndTurned", {10, 5, 0}, {0, -1, 0}, 20, true, "Turned", {10, 2, 0}, {0, 1, 0}, 3},
                      RayCase{"CapsuleEnd", {5, 10, 0}, {-1, 0, 0}, 20, true, "Capsule", {2, 10, 0}, {1, 0, 0}, 3},
                      RayCase{"CapsuleSide", {1, 13, 0}, {0, -1, 0}, 20, true, "Capsule", {1, 10.5f, 0}, {0, 1, 0}, 2.5f},
                      RayCase{"ZeroDirection", {0, 0, 0}, {0, 0, 0}, 20, true, nullptr, {}, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The default filter lets triggers through, so the zone heads the list.
TEST_F(PhysicsQueryTest, RaycastAllIsNearestFirst) {
    auto hits = physics.raycastAll({0, 0, 0}, {1, 0, 0}, 100);
    std::vector<std::string> order;
    for (auto& h : hits) order.push_back(h.collider->name());
    EXPECT_EQ(order, (std::vector<std::string>{"Zone", "Box", "Turned"}));
    EXPECT_NEAR(hits.back().distance, 9.5f, 2e-3f);
}

TEST_F(PhysicsQueryTest, CircleOverlapFindsWhatItTouches) {
    // The circle spans x 3.8..4.6: past the box's face at 4.5, but short of the zone's edge at
    // 3.5. The next one spans 3.4..4.6 and reaches both.
    EXPECT_EQ(names(physics.overlapCircle({4.2f, 0, 0}, 0.4f)), (std::vector<std::string>{"Box"}));
    EXPECT_EQ(names(physics.overlapCircle({4, 0, 0}, 0.6f)), (std::vector<std::string>{"Box", "Zone"}));
    QueryFilter solidsOnly;
    solidsOnly.hitTriggers = false;
    EXPECT_EQ(names(physics.overlapCircle({4, 0, 0}, 0.6f, solidsOnly)), (std::vector<std::string>{"Box"}));
    QueryFilter notTheBox;
    notTheBox.ignore = box;
    EXPECT_EQ(names(physics.overlapCircle({4, 0, 0}, 0.6f, notTheBox)), (std::vector<std::string>{"Zone"}));
    // Inside only because of the scale and the turn: a unit box would end at y = 0.5. In the same
    // way the next query would hit an unturned box, whose left face would be at x = 8.
    EXPECT_EQ(names(physics.overlapCircle({10, 1.9f, 0}, 0.05f)), (std::vector<std::string>{"Turned"}));
    EXPECT_TRUE(physics.overlapCircle({8.9f, 0, 0}, 0.5f).empty());  // the turned box's face is at 9.5
    // The circle reaches back to x = 1.95, just past the capsule's end at 2. In the next query the
    // distance to the cap's centre (1.5, 10) is 1, more than the two radii together (0.5 + 0.2).
    EXPECT_EQ(names(physics.overlapCircle({2.3f, 10, 0}, 0.35f)), (std::vector<std::string>{"Capsule"}));
    EXPECT_TRUE(physics.overlapCircle({2.3f, 10.6f, 0}, 0.2f).empty());  // beyond the rounded end
}

// Circles against circles, where a touch counts and the least gap does not: the zone round (3, 0)
// with radius 0.5, and a circle offset (1, 0) on an object at (20, 0) turned a quarter and scaled
// 2 (so round (20, 2) with radius 1).
struct CircleTouch {
    const char* name;
    Vec3 centre;
    float radius;
    const char* found;  // "" for nothing
};

void PrintTo(const CircleTouch& c, std::ostream* os) { *os << c.name; }

class CircleTouches : public PhysicsQueryTest, public ::testing::WithParamInterface<CircleTouch> {};

TEST_P(CircleTouches, TouchingCountsAndAnyGapDoesNot) {
    Object* ball = circleAt(world, "Ball", {20, 0, 0}, 0.5f);
    // The offset is scaled and turned with the object: (1, 0) becomes (2, 0), then (0, 2).
    ball->get<CircleCollider>()->offset = {1, 0, 0};
    ball->setLocalEulerAngles({0, 0, 90});
    ball->setLocalScale({2, 2, 1});
    const auto& c = GetParam();
    std::vector<std::string> want;
    if (*c.found) want.push_back(c.found);
    EXPECT_EQ(names(physics.overlapCircle(c.centre, c.radius)), want);
}

// A touch means that the distance between centres equals the sum of the radii: 1 = 0.5 + 0.5 for
// the zone and 1.5 = 1 + 0.5 for the ball. At 1.01 and 1.6 there is a gap. The last case asks at
// (22, 0), where the ball would be if its offset were scaled but not turned; the real centre is
// about 2.83 away.
INSTANTIATE_TEST_SUITE_P(
    Edges, CircleTouches,
    ::testing::Values(CircleTouch{"SameCentre", {3, 0, 0}, 0.1f, "Zone"}, CircleTouch{"EdgesTouch", {3, 1, 0}, 0.5f, "Zone"},
                      CircleTouch{"JustApart", {3, 1.01f, 0}, 0.5f, ""}, CircleTouch{"InsideIt", {3.2f, 0, 0}, 0.05f, "Zone"},
                      CircleTouch{"TurnedScaledEdgesTouch", {20, 3.5f, 0}, 0.5f, "Ball"},
                      CircleTouch{"TurnedScaledJustApart", {20, 3.6f, 0}, 0.5f, ""},
                      CircleTouch{"WhereAnUnturnedOffsetWouldBe", {22, 0, 0}, 0.5f, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsQueryTest, CircleOverlapIntoAKeptBufferEmptiesItFirst) {
    // Filled with three old entries, so that anything not cleared would show up in the comparison.
    std::vector<Collider*> found{box->get<Collider>(), box->get<Collider>(), box->get<Collider>()};
    physics.overlapCircle({4, 0, 0}, 0.6f, found);
    EXPECT_EQ(names(found), (std::vector<std::string>{"Box", "Zone"}));
    physics.overlapCircle({-40, 0, 0}, 0.6f, found);
    EXPECT_TRUE(found.empty()) << "nothing there, nothing left over";
    physics.overlapCircle({4, 0, 0}, -1.f, found);
    EXPECT_TRUE(found.empty()) << "a refused query empties it too";
}

TEST_F(PhysicsQueryTest, QueriesSeeTransformsAndActivityAsTheyAreNow) {
    box->setPosition({0, 0, 0});  // moved since the last step: queries still see it where it is
    EXPECT_EQ(names(physics.overlapCircle({0, 0, 0}, 0.1f)), (std::vector<std::string>{"Box"}));
    box->setActive(false);
    EXPECT_TRUE(physics.overlapCircle({0, 0, 0}, 0.1f).empty());
    box->setActive(true);
    box->get<Collider>()->setEnabled(false);
    // The ray ends at x = 2, short of the zone at 2.5, so only the box at the origin can decide
    // the result.
    EXPECT_FALSE(physics.raycast({-3, 0, 0}, {1, 0, 0}, 5));
    box->get<Collider>()->setEnabled(true);
    EXPECT_TRUE(physics.raycast({-3, 0, 0}, {1, 0, 0}, 5));
}

}  // namespace
}  // namespace eng::physics_test
