// The physics follows only what moved: every way a collider's place, shape or body can change
// between two steps is seen by the next query, and a query looks again only at what changed.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "tests/engine/physics/physics_test_util.h"

namespace eng::physics_test {
namespace {

// Puts colliders in a small world, lets one step take them in, then changes a transform, parent,
// field or body and asks the physics what is where. The probe is a circle of radius 0.05 whose
// hits are compared by object pointer, so two colliders on one object count alike unless the
// filter tells them apart. The table-driven test covers transforms and parents; the tests after it
// cover shape fields, bodies, the sync counter and a destroyed object. The first step matters:
// without it the queries would meet new colliders, not changed ones.
bool finds(PhysicsSystem& physics, Vec3 at, const Object* o, const QueryFilter& filter = {}) {
    for (Collider* c : physics.overlapCircle(at, 0.05f, filter))
        if (&c->object() == o) return true;
    return false;
}

// A unit circle collider on "Leaf", under "Arm" under "Base", all at the origin; the change
// moves the leaf's collider to `now`, where the next query must find it (and not at the origin).
struct FollowCase {
    const char* name;
    // Runs after the first step. A case may run a further step of its own, but it ends with a
    // change that no step has seen yet.
    std::function<void(World&, Object& base, Object& arm, Object& leaf)> change;
    Vec3 now;
};

// GoogleTest calls this to print the parameter in its messages; without it the struct would be
// shown as raw bytes.
void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }

class PhysicsFollows : public ::testing::TestWithParam<FollowCase> {};

TEST_P(PhysicsFollows, TheNextQuerySeesTheChange) {
    World world{contentRoot()};
    auto& physics = world.system<PhysicsSystem>();
    Object* base = world.createObject("Base");
    Object* arm = world.createObject("Arm", base);
    Object* leaf = world.createObject("Leaf", arm);
    leaf->add<CircleCollider>()->radius = 0.5f;
    // A second collider on the leaf's object follows along too.
    auto* twin = leaf->add<BoxCollider>();
    // The twin lies wholly inside the circle (half width 0.1 against radius 0.5), so an unfiltered
    // probe cannot tell which of the two it met. As a trigger it can be picked out alone by the
    // filter further down.
    twin->size = {0.2f, 0.2f, 0};
    twin->isTrigger = true;
    world.frame(World::kFixedDeltaTime);
    ASSERT_TRUE(finds(physics, {0, 0, 0}, leaf));

    GetParam().change(world, *base, *arm, *leaf);
    const Vec3 now = GetParam().now;
    // No frame runs between the change and these queries, so the query itself has to bring the
    // colliders up to date.
    EXPECT_TRUE(finds(physics, now, leaf)) << "seen where it is now";
    QueryFilter triggersOnly;
    triggersOnly.hitSolids = false;
    EXPECT_TRUE(finds(physics, now, leaf, triggersOnly)) << "the trigger beside it moved as well";
    // After a short move the circle could still cover its old place, so this check needs a move of
    // more than 1. In the scaled case the radius grows to 1.5 round (3, 0), which still leaves the
    // origin clear.
    if (now.xy().length() > 1.f) {
        EXPECT_FALSE(finds(physics, {0, 0, 0}, leaf)) << "and no longer where it was";
    }
    // A step takes it in the same way.
    world.frame(World::kFixedDeltaTime);
    EXPECT_TRUE(finds(physics, now, leaf));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PhysicsFollows,
    ::testing::Values(
        FollowCase{"ItsObjectMoved", [](World&, Object&, Object&, Object& leaf) { leaf.setPosition({3, 0, 0}); }, {3, 0, 0}},
        FollowCase{"ItsParentMoved", [](World&, Object&, Object& arm, Object&) { arm.setLocalPosition({0, 4, 0}); }, {0, 4, 0}},
        FollowCase{"ARootTranslated", [](World&, Object& base, Object&, Object&) { base.translate({-5, 0, 0}); }, {-5, 0, 0}},
        FollowCase{"ItsParentTurnedAboutAnOffsetPivot",
                   [](World&, Object&, Object& arm, Object& leaf) {
                       // The leaf keeps its local (2, 0) while a quarter turn of its parent swings
                       // it to (0, 2).
                       leaf.setLocalPosition({2, 0, 0});
                       arm.rotate({0, 0, 90});
                   },
                   {0, 2, 0}},
        FollowCase{"ARootScaled",
                   [](World&, Object& base, Object&, Object& leaf) {
                       // The root's scale acts on the child's local offset: 1 * 3 = 3.
                       leaf.setLocalPosition({1, 0, 0});
                       base.setLocalScale({3, 3, 1});
                   },
                   {3, 0, 0}},
        FollowCase{"ARootTurnedByEulerAngles",
                   [](World&, Object& base, Object&, Object& leaf) {
                       leaf.setLocalPosition({0, 2, 0});
                       base.setEulerAngles({0, 0, 180});
                   },
                   {0, -2, 0}},
        FollowCase{"MovedUnderAnotherParent",
                   [](World& w, Object&, Object&, Object& leaf) {
                       Object* other = w.createObject("Other");
                       other->setPosition({6, 6, 0});
                       // With false the leaf keeps its local position, here zero, and so lands on
                       // the new parent at (6, 6).
                       leaf.setParent(other, false);
                   },
                   {6, 6, 0}},
        FollowCase{"ItsNewParentMovedLater",
                   [](World& w, Object&, Object&, Object& leaf) {
                       Object* other = w.createObject("Other");
                       // With true the leaf keeps its world position. The step that follows takes
                       // in the new parent first, so the later move has to reach the leaf through
                       // the new chain and not as part of the reparenting.
                       leaf.setParent(other, true);
                       w.frame(World::kFixedDeltaTime);
                       other->setPosition({-2, 7, 0});
                   },
                   {-2, 7, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsFollowing, AShapeFieldChangeAloneIsSeen) {
    World world{contentRoot()};
    auto& physics = world.system<PhysicsSystem>();
    Object* door = boxAt(world, "Door", {0, 0, 0}, {1, 1});
    world.frame(World::kFixedDeltaTime);
    QueryFilter solidsOnly;
    solidsOnly.hitTriggers = false;
    ASSERT_TRUE(finds(physics, {0, 0, 0}, door, solidsOnly));
    // The door stays a trigger from here on, which is why the later probes use no filter.
    door->get<BoxCollider>()->isTrigger = true;
    EXPECT_FALSE(finds(physics, {0, 0, 0}, door, solidsOnly)) << "a trigger now, with nothing moved";
    door->get<BoxCollider>()->offset = {2, 0, 0};
    EXPECT_TRUE(finds(physics, {2, 0, 0}, door));
    // Centred on the offset at x = 2, the box now spans -2..6. It ended at 2.5 before, so x = 5.5
    // is reached only with the new size.
    door->get<BoxCollider>()->size = {8, 1, 0};
    EXPECT_TRUE(finds(physics, {5.5f, 0, 0}, door)) << "grown in place";
}

TEST(PhysicsFollowing, ACircleFieldChangeAloneIsSeen) {
    World world{contentRoot()};
    auto& physics = world.system<PhysicsSystem>();
    Object* ball = circleAt(world, "Ball", {0, 0, 0}, 0.5f);
    auto* circle = ball->get<CircleCollider>();
    world.frame(World::kFixedDeltaTime);
    QueryFilter solidsOnly;
    solidsOnly.hitTriggers = false;
    ASSERT_TRUE(finds(physics, {0, 0, 0}, ball, solidsOnly));
    circle->isTrigger = true;
    EXPECT_FALSE(finds(physics, {0, 0, 0}, ball, solidsOnly)) << "a trigger now, with nothing moved";
    circle->offset = {2, 0, 0};
    EXPECT_TRUE(finds(physics, {2, 0, 0}, ball));
    EXPECT_FALSE(finds(physics, {0, 0, 0}, ball)) << "its centre went with the offset";
    // Radius 3 round (2, 0) reaches x = 5, so 4.9 is inside; with the old radius the circle ended
    // at 2.5.
    circle->radius = 3;
    EXPECT_TRUE(finds(physics, {4.9f, 0, 0}, ball)) << "grown in place";
}

TEST(PhysicsFollowing, ABodyAddedAboveColliderTakesThemIn) {
    World world{contentRoot()};
    auto& physics = world.system<PhysicsSystem>();
    Object* ship = world.createObject("Ship");
    Object* wing = circleAt(world, "Wing", {1, 0, 0}, 0.5f);
    wing->setParent(ship, true);
    world.frame(World::kFixedDeltaTime);
    ASSERT_EQ(wing->get<Collider>()->attachedRigidBody(), nullptr);
    auto* body = ship->add<RigidBody>();
    body->useGravity = false;
    // The result is not used: the query is made so that the new body is taken in. The probe does
    // not touch the wing, which spans x 0.5..1.5, so the attachment must not depend on what the
    // query finds.
    physics.overlapCircle({0, 0, 0}, 0.1f);
    EXPECT_EQ(wing->get<Collider>()->attachedRigidBody(), body);
    body->setEnabled(false);
    physics.overlapCircle({0, 0, 0}, 0.1f);
    EXPECT_EQ(wing->get<Collider>()->attachedRigidBody(), nullptr) << "and lets them go when it leaves";
}

TEST(PhysicsFollowing, AQueryLooksAgainOnlyAtWhatChanged) {
    World world{contentRoot()};
    auto& physics = world.system<PhysicsSystem>();
    for (int i = 0; i < 200; ++i) boxAt(world, "Ground", {float(i) * 2, -5, 0}, {1, 1});
    Object* mover = circleAt(world, "Mover", {0, 0, 0}, 0.5f, true);
    Object* carrier = world.createObject("Carrier");
    for (int i = 0; i < 3; ++i) circleAt(world, "Carried", {float(i), 3, 0}, 0.2f, true)->setParent(carrier, true);
    world.frame(World::kFixedDeltaTime);

    // Gives the syncs caused by one change and the query after it, as the difference of a running
    // total. The query does not reach the carried circles at y = 3, so the count follows what
    // changed and not what was found.
    auto looked = [&](const std::function<void()>& change) {
        const auto before = physics.stats().colliderSyncs;
        change();
        physics.overlapCircle({0, 0, 0}, 1.f);
        return physics.stats().colliderSyncs - before;
    };
    EXPECT_EQ(looked([] {}), 0u) << "nothing moved";
    EXPECT_EQ(looked([&] { mover->setPosition({0.5f, 0, 0}); }), 1u);
    // The carrier has no collider of its own; the 3 are its children.
    EXPECT_EQ(looked([&] { carrier->setPosition({0, 1, 0}); }), 3u) << "what a moved parent carries";
    EXPECT_EQ(looked([&] { mover->get<CircleCollider>()->radius = 0.7f; }), 1u) << "a shape changed in place";
    EXPECT_EQ(looked([&] {
                  for (int i = 0; i < 10; ++i) mover->translate({0.1f, 0, 0}, true);
              }),
              1u)
        << "many moves of one object, looked at once";
    // 200 ground boxes, the mover and 3 carried circles.
    EXPECT_EQ(physics.stats().colliders, 204u);
}

TEST(PhysicsFollowing, AnObjectKeptPastItsDestroyIsNoLongerFollowed) {
    World world{contentRoot()};
    auto& physics = world.system<PhysicsSystem>();
    Object* shot = circleAt(world, "Shot", {0, 0, 0}, 0.5f, true);
    Object* spark = circleAt(world, "Spark", {0, 1, 0}, 0.2f, true);
    spark->setParent(shot, true);
    world.frame(World::kFixedDeltaTime);
    // Taken before the destroy, so that the object outlives its removal from the world.
    std::shared_ptr<Object> kept = shot->shared_from_this();
    shot->setPosition({1, 0, 0});  // queued as moved, then destroyed within the frame
    world.destroy(shot);
    world.frame(World::kFixedDeltaTime);
    kept->setPosition({2, 0, 0});  // whoever still holds it may move it; its child is gone
    world.frame(World::kFixedDeltaTime);
    EXPECT_TRUE(physics.overlapCircle({2, 0, 0}, 1.f).empty());
    // The spark's collider has gone too, though only its parent was passed to destroy.
    EXPECT_EQ(physics.stats().colliders, 0u);
}

}  // namespace
}  // namespace eng::physics_test
