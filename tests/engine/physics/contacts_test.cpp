// Contact hooks: when trigger and solid contacts begin, last and end, who receives them, and
// what a hook may do while they are being delivered.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <utility>

#include <gtest/gtest.h>

#include "tests/engine/physics/physics_test_util.h"

namespace eng::physics_test {
namespace {

using Log = std::vector<std::string>;

// Takes a copy, so the caller's log keeps its order. Used where several entries belong to one step
// and their order among themselves is not what the test is about.
Log sorted(Log v) {
    std::sort(v.begin(), v.end());
    return v;
}

// ---- a mover crossing a trigger zone, moved three ways

enum class Mover { Transform, KinematicBody, DynamicBody };

class TriggerCrossing : public ::testing::TestWithParam<Mover> {};

// The same path is taken by a collider without a body, a kinematic body and a dynamic one, and all
// three must give the same entries step by step.
TEST_P(TriggerCrossing, EnterOnceThenStayEveryStepThenExitOnce) {
    World world(contentRoot());
    Log log;
    logOn(boxAt(world, "Zone", {0, 0, 0}, {1, 1}, true), log);
    Object* mover = circleAt(world, "Mover", {-2.1f, 0, 0}, 0.25f);
    logOn(mover, log);
    // The transform mover gets no body at all; the other two differ only in the kinematic flag.
    if (GetParam() != Mover::Transform) {
        auto* rb = mover->add<RigidBody>();
        rb->isKinematic = GetParam() == Mover::KinematicBody;
        rb->velocity = {12.5f, 0, 0};  // 0.25 a step, like the transform mover
    }
    // The mover is at -2.1 + 0.25 k after step k: it overlaps the zone (|x| < 0.75) on steps 6..11.
    std::vector<Log> perStep;
    // Step 5 ends at -0.85 and step 6 at -0.6, step 11 at 0.65 and step 12 at 0.9. No step ends on
    // the limit of 0.75, so rounding can't shift the enter or the exit.
    for (int k = 1; k <= 14; ++k) {
        if (GetParam() == Mover::Transform) mover->translate({0.25f, 0, 0}, true);
        world.frame(World::kFixedDeltaTime);
        // Taking the log and leaving an empty one behind keeps the entries of each step apart.
        perStep.push_back(sorted(std::exchange(log, {})));
    }
    for (int k = 1; k <= 14; ++k) {
        Log want;
        if (k == 6) want = {"Mover:enter:Zone", "Zone:enter:Mover"};
        else if (k > 6 && k <= 11) want = {"Mover:stay:Zone", "Zone:stay:Mover"};
        else if (k == 12) want = {"Mover:exit:Zone", "Zone:exit:Mover"};
        EXPECT_EQ(perStep[k - 1], want) << "step " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Movers, TriggerCrossing, ::testing::Values(Mover::Transform, Mover::KinematicBody, Mover::DynamicBody));

// A zone on a body that stands still: a collider that may move, so it meets what it overlaps.
Object* zoneOnBody(World& world, Log& log, Vec2 size) {
    Object* zone = boxAt(world, "Zone", {0, 0, 0}, size, true);
    // Kinematic, so that neither gravity nor a contact moves the zone away from the origin.
    zone->add<RigidBody>()->isKinematic = true;
    logOn(zone, log);
    return zone;
}

TEST(TriggerContacts, StayEveryStepWhileNothingMovesAndReachDisabledButNotInactive) {
    World world(contentRoot());
    Log log;
    zoneOnBody(world, log, {2, 2});
    // logOn returns the recording component, so this disables the listener and not the collider.
    // Rock is still expected to hear its hooks.
    logOn(boxAt(world, "Rock", {0.5f, 0, 0}, {1, 1}), log)->setEnabled(false);
    Object* hidden = circleAt(world, "Hidden", {0, 0.5f, 0}, 0.3f);
    logOn(hidden, log);
    // Deactivated before the first step, so the zone never gets to see it although the two
    // overlap.
    hidden->setActive(false);
    for (int i = 0; i < 4; ++i) world.frame(World::kFixedDeltaTime);
    // One enter and then one stay for each of the other three steps, though nothing moves.
    EXPECT_EQ(entriesOf(log, "Zone"), (Log{"Zone:enter:Rock", "Zone:stay:Rock", "Zone:stay:Rock", "Zone:stay:Rock"}));
    EXPECT_EQ(entriesOf(log, "Rock"), (Log{"Rock:enter:Zone", "Rock:stay:Zone", "Rock:stay:Zone", "Rock:stay:Zone"}));
    EXPECT_TRUE(entriesOf(log, "Hidden").empty());

    // Activated, it takes part from the next step.
    log.clear();
    hidden->setActive(true);
    world.frame(World::kFixedDeltaTime);
    EXPECT_EQ(sorted(log), sorted({"Zone:stay:Rock", "Rock:stay:Zone", "Zone:enter:Hidden", "Hidden:enter:Zone"}));
}

// All three overlap from the start, but none has a body. The silence of the first three steps
// therefore comes from nothing having moved, not from distance.
TEST(TriggerContacts, CollidersThatNeverMovedDoNotMeetUntilOneMoves) {
    World world(contentRoot());
    Log log;
    logOn(boxAt(world, "Zone", {0, 0, 0}, {2, 2}, true), log);
    Object* rock = boxAt(world, "Rock", {0.5f, 0, 0}, {1, 1});
    logOn(rock, log);
    logOn(circleAt(world, "Spot", {0, 0.5f, 0}, 0.3f, true), log);
    for (int i = 0; i < 3; ++i) world.frame(World::kFixedDeltaTime);
    EXPECT_TRUE(log.empty());
    rock->translate({0.01f, 0, 0}, true);  // moved by its transform: from now on it meets triggers
    // The first of these two steps gives the enters and the second the stays, for both pairs Rock
    // is part of.
    world.frame(World::kFixedDeltaTime);
    world.frame(World::kFixedDeltaTime);
    // The zone and the spot still never meet.
    EXPECT_EQ(sorted(log), sorted({"Zone:enter:Rock", "Rock:enter:Zone", "Zone:stay:Rock", "Rock:stay:Zone", "Rock:enter:Spot",
                                   "Spot:enter:Rock", "Rock:stay:Spot", "Spot:stay:Rock"}));
}

// The mover leaves Left, reaches Right and remains in Room within a single step, so one log holds
// all three kinds of entry.
TEST(TriggerContacts, WithinAStepExitsComeFirstThenEntersThenStays) {
    World world(contentRoot());
    Log log;
    boxAt(world, "Left", {0.5f, 0, 0}, {1, 1}, true);
    boxAt(world, "Right", {2.5f, 0, 0}, {1, 1}, true);
    boxAt(world, "Room", {0, 0, 0}, {20, 4}, true);
    Object* mover = circleAt(world, "Mover", {0.5f, 0, 0}, 0.2f);
    logOn(mover, log);
    mover->add<RigidBody>()->isKinematic = true;
    world.frame(World::kFixedDeltaTime);
    // Both enters fall in the same step and their order is not fixed here, hence the sorting.
    EXPECT_EQ(sorted(log), sorted({"Mover:enter:Left", "Mover:enter:Room"}));
    log.clear();
    // A jump from inside Left (x from 0 to 1) to inside Right (x from 2 to 3). Room reaches from
    // -10 to 10 and holds the mover before and after.
    mover->setPosition({2.5f, 0, 0});
    world.frame(World::kFixedDeltaTime);
    // Compared unsorted, because the order is the very thing under test.
    EXPECT_EQ(log, (Log{"Mover:exit:Left", "Mover:enter:Right", "Mover:stay:Room"}));
}

TEST(TriggerContacts, TwoSolidsWithoutBodiesGiveNoContacts) {
    World world(contentRoot());
    Log log;
    logOn(boxAt(world, "A", {0, 0, 0}, {1, 1}), log);
    Object* b = boxAt(world, "B", {2, 0, 0}, {1, 1});
    logOn(b, log);
    for (int i = 0; i < 3; ++i) {
        // B goes to 1.5, 1.0 and 0.5, so the last step has the two unit boxes overlapping by half
        // their width and still nothing is reported.
        b->translate({-0.5f, 0, 0}, true);
        world.frame(World::kFixedDeltaTime);
    }
    EXPECT_TRUE(log.empty());
}

// ---- leaving without moving away

struct LeaveCase {
    // Also becomes the end of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* name;
    // Run once, between steps, after both sides have heard their enter.
    std::function<void(World&, Object& visitor)> leave;
    int staysFirst;        // steps that still see the contact (destroying waits for the frame's end)
    bool visitorHearsExit;  // the visitor's object is still active
};

// GoogleTest finds this by argument-dependent lookup and prints the case by its name instead of
// dumping the bytes of the struct.
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class TriggerLeaving : public ::testing::TestWithParam<LeaveCase> {};

// Each case ends a contact by another route while the visitor stays where it is. The zone must
// hear exactly one exit in every case; whether the visitor hears it too depends on its object
// being active at that moment.
TEST_P(TriggerLeaving, ExitReachesWhatIsStillActiveExactlyOnce) {
    const LeaveCase& c = GetParam();
    World world(contentRoot());
    Log log;
    zoneOnBody(world, log, {1, 1});
    Object* visitor = circleAt(world, "Visitor", {0.2f, 0, 0}, 0.3f);
    logOn(visitor, log);
    world.frame(World::kFixedDeltaTime);
    ASSERT_EQ(sorted(log), sorted({"Zone:enter:Visitor", "Visitor:enter:Zone"}));
    log.clear();

    c.leave(world, *visitor);
    // More steps than any case needs, so a repeated exit or a stay after the exit would show up in
    // the comparison.
    for (int i = 0; i < 4; ++i) world.frame(World::kFixedDeltaTime);
    // Builds staysFirst copies of the entry: none when the change counts at once, one when it
    // waits for the end of the frame.
    Log zoneWant(c.staysFirst, "Zone:stay:Visitor");
    zoneWant.push_back("Zone:exit:Visitor");
    EXPECT_EQ(entriesOf(log, "Zone"), zoneWant);
    // Until it is gone the visitor hears the stays too; the exit only when still active.
    Log visitorWant(c.staysFirst, "Visitor:stay:Zone");
    if (c.visitorHearsExit) visitorWant.push_back("Visitor:exit:Zone");
    EXPECT_EQ(entriesOf(log, "Visitor"), visitorWant);
}

// Disabling a collider counts before the next step, so no stay comes first. Removing it goes
// through destroy(), which leaves it in place for one more step and so gives one stay. In both
// cases the object itself remains active and hears the exit.
INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerLeaving,
    ::testing::Values(
        LeaveCase{"DeactivateObject", [](World&, Object& v) { v.setActive(false); }, 0, false},
        LeaveCase{"DeactivateParent",
                  [](World& w, Object& v) {
                      // The visitor's own active flag is never touched; it becomes inactive
                      // through its new parent alone.
                      Object* parent = w.createObject("Parent");
                      v.setParent(parent);
                      parent->setActive(false);
                  },
                  0, false},
        LeaveCase{"DisableCollider", [](World&, Object& v) { v.get<Collider>()->setEnabled(false); }, 0, true},
        LeaveCase{"RemoveCollider", [](World& w, Object& v) { w.destroy(v.get<Collider>()); }, 1, true},
        LeaveCase{"DestroyObject", [](World& w, Object& v) { w.destroy(&v); }, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TriggerContacts, SwitchingTheTriggerFlagOffEndsTheContact) {
    World world(contentRoot());
    Log log;
    Object* zone = zoneOnBody(world, log, {1, 1});
    logOn(circleAt(world, "Visitor", {0.2f, 0, 0}, 0.3f), log);
    world.frame(World::kFixedDeltaTime);
    log.clear();
    zone->get<BoxCollider>()->isTrigger = false;  // a kinematic body and a static solid: Box2D reports nothing
    world.frame(World::kFixedDeltaTime);
    EXPECT_EQ(sorted(log), sorted({"Zone:exit:Visitor", "Visitor:exit:Zone"}));
    log.clear();
    // The contact was ended, not paused, so it begins again with an enter and not with a stay.
    zone->get<BoxCollider>()->isTrigger = true;
    world.frame(World::kFixedDeltaTime);
    EXPECT_EQ(sorted(log), sorted({"Zone:enter:Visitor", "Visitor:enter:Zone"}));
}

// ---- ignoring pairs

TEST(IgnoredPairs, TriggerPairIsSilentWhileIgnoredAndEndsWhenIgnoredWhileTouching) {
    World world(contentRoot());
    Log log;
    // Only the zone gets a log, so each touching pair leaves one entry per step, told from the
    // zone's side.
    Object* zone = zoneOnBody(world, log, {1, 1});
    Object* visitor = circleAt(world, "Visitor", {0.2f, 0, 0}, 0.3f);
    Object* other = circleAt(world, "Other", {-0.2f, 0, 0}, 0.3f);
    auto& physics = world.system<PhysicsSystem>();
    physics.ignoreCollision(*zone->get<Collider>(), *visitor->get<Collider>());
    // Asked with the two colliders swapped: an ignored pair has no order.
    EXPECT_TRUE(physics.isIgnoringCollision(*visitor->get<Collider>(), *zone->get<Collider>()));
    for (int i = 0; i < 3; ++i) world.frame(World::kFixedDeltaTime);
    EXPECT_EQ(log, (Log{"Zone:enter:Other", "Zone:stay:Other", "Zone:stay:Other"}));

    log.clear();
    // The visitor has overlapped the zone all along, so lifting the ignore gives it an enter,
    // while Other simply goes on with its stays.
    physics.ignoreCollision(*zone->get<Collider>(), *visitor->get<Collider>(), false);
    world.frame(World::kFixedDeltaTime);
    EXPECT_EQ(sorted(log), sorted({"Zone:enter:Visitor", "Zone:stay:Other"}));

    log.clear();
    // This pair is in contact at the moment it is ignored. The zone hears an exit in the next step
    // instead of the contact falling silent without an end.
    physics.ignoreCollision(*other->get<Collider>(), *zone->get<Collider>());
    world.frame(World::kFixedDeltaTime);
    EXPECT_EQ(sorted(log), sorted({"Zone:stay:Visitor", "Zone:exit:Other"}));
}

TEST(IgnoredPairs, IgnoredSolidsPassThroughEachOther) {
    World world(contentRoot());
    Log log;
    Object* ground = boxAt(world, "Ground", {0, 0, 0}, {20, 1});
    auto makeBall = [&](const char* name, float x) {
        Object* b = circleAt(world, name, {x, 3, 0}, 0.5f);
        auto* rb = b->add<RigidBody>();
        rb->useGravity = true;
        logOn(b, log);
        return b;
    };
    // Both balls drop from the same height onto the same ground. They differ only in x and in the
    // ignored pair, so Landing shows what Falling would have done.
    Object* landing = makeBall("Landing", -3);
    Object* falling = makeBall("Falling", 3);
    world.system<PhysicsSystem>().ignoreCollision(*falling->get<Collider>(), *ground->get<Collider>());
    for (int i = 0; i < 100; ++i) world.frame(World::kFixedDeltaTime);
    EXPECT_NEAR(landing->position().y, 1.0f, 0.03f);  // resting on the ground's top at 0.5
    EXPECT_LT(falling->position().y, -5.f);
    EXPECT_TRUE(entriesOf(log, "Falling").empty());
    auto landed = entriesOf(log, "Landing");
    // front() below needs at least one entry, so the test has to stop here if there is none.
    ASSERT_FALSE(landed.empty());
    EXPECT_EQ(landed.front(), "Landing:hit:Ground");
    // The ball goes on resting for the remaining steps, yet the beginning of the contact is
    // reported just once.
    EXPECT_EQ(std::count(landed.begin(), landed.end(), "Landing:hit:Ground"), 1);
}

// Ignored pairs must not pile up as colliders come and go, but a collider that is only inactive
// has to keep its own.
TEST(IgnoredPairs, APairGoesWhenEitherColliderDiesAndStaysWhileOneIsOnlyDisabled) {
    World world(contentRoot());
    auto& physics = world.system<PhysicsSystem>();
    Object* shooter = circleAt(world, "Shooter", {0, 0, 0}, 0.5f);
    Object* wall = boxAt(world, "Wall", {5, 0, 0}, {1, 1});
    Collider& mine = *shooter->get<Collider>();
    // A shooter's shots ignore it and the wall, one after the other, as a long level fires them.
    for (int i = 0; i < 500; ++i) {
        Object* shot = circleAt(world, "Shot", {0, 0, 0}, 0.1f);
        physics.ignoreCollision(*shot->get<Collider>(), mine);
        physics.ignoreCollision(*shot->get<Collider>(), *wall->get<Collider>());
        // Every second shot takes one of its pairs back. Of the 1000 pairs made, 250 go this way
        // and the other 750 have to go with their shots.
        if (i % 2) physics.ignoreCollision(*shot->get<Collider>(), mine, false);
        world.destroy(shot);
        // destroy() takes effect at the end of a frame, so each shot needs one to be gone before
        // the next is made.
        world.frame(World::kFixedDeltaTime);
    }
    EXPECT_EQ(physics.ignoredPairCount(), 0u);

    Object* kept = circleAt(world, "Kept", {0, 0, 0}, 0.1f);
    physics.ignoreCollision(*kept->get<Collider>(), mine);
    kept->setActive(false);
    world.frame(World::kFixedDeltaTime);
    kept->setActive(true);
    EXPECT_TRUE(physics.isIgnoringCollision(*kept->get<Collider>(), mine)) << "a pooled collider keeps its pairs";
    // From the end of the next frame the reference taken to the shooter's collider is dead and
    // must not be used again.
    world.destroy(shooter);
    world.frame(World::kFixedDeltaTime);
    EXPECT_EQ(physics.ignoredPairCount(), 0u) << "gone with the shooter";
    // The other half of a pair that is already gone dies as well, and the world has to get through
    // that step too.
    world.destroy(kept);
    world.frame(World::kFixedDeltaTime);
}

// ---- solid contacts

TEST(SolidContacts, FallingBodyHitsRestsAndPartsWhenTheGroundGoes) {
    World world(contentRoot());
    Log log;
    Object* ground = boxAt(world, "Ground", {0, 0, 0}, {10, 1});
    Object* ball = circleAt(world, "Ball", {0, 4, 0}, 0.5f);
    auto* rb = ball->add<RigidBody>();
    rb->useGravity = true;
    rb->mass = 2;
    ContactLog* ballLog = logOn(ball, log);
    logOn(ground, log);
    int frames = 0;
    // Stops in the very frame of the first hit, so the checks below see that contact alone; the
    // limit keeps the loop from running on if no hit comes.
    while (ballLog->collisions.empty() && frames < 200) {
        world.frame(World::kFixedDeltaTime);
        ++frames;
    }
    ASSERT_EQ(ballLog->collisions.size(), 1u);
    const Collision& hit = ballLog->collisions.front();
    EXPECT_EQ(hit.collider, ground->get<Collider>());
    // The ground has a collider but no body, and the hit says so with a null pointer.
    EXPECT_EQ(hit.rigidBody, nullptr);
    EXPECT_LT(hit.relativeVelocity.y, -5.f);  // it fell about 3 units: about 7.7 units/s downwards
    EXPECT_NEAR(hit.normal.y, 1.f, 1e-3f);  // from the ground towards the ball
    EXPECT_NEAR(hit.point.y, 0.5f, 0.05f);
    // Both sides are told of the same contact, each from its own point of view.
    EXPECT_EQ(entriesOf(log, "Ground"), (Log{"Ground:hit:Ball"}));

    log.clear();
    for (int i = 0; i < 5; ++i) world.frame(World::kFixedDeltaTime);
    // Exactly one entry for each of the five steps, all of them "touch": a resting body does not
    // hit the ground again.
    EXPECT_EQ(entriesOf(log, "Ball"), Log(5, "Ball:touch:Ground"));
    EXPECT_NEAR(ball->position().y, 1.f, 0.03f);

    log.clear();
    // Only the collider is destroyed. The Ground object lives on, which is why it still hears the
    // contact part.
    world.destroy(ground->get<Collider>());
    world.frame(World::kFixedDeltaTime);  // still there during this frame's step
    world.frame(World::kFixedDeltaTime);
    EXPECT_EQ(sorted(log), sorted({"Ball:touch:Ground", "Ground:touch:Ball", "Ball:part:Ground", "Ground:part:Ball"}));
}

// ---- hooks that change the world while contacts are delivered

enum class Reaction { DestroyOther, DeactivateOther, SpawnCollider, DeactivateSelf };

struct ReactionCase {
    Reaction reaction;
    // Empty when the enemy has switched itself off, since an inactive object hears nothing more.
    Log secondStep;  // what the enemy hears on the step after the three enters
};

// An enum class has no stream output of its own, hence the cast to int.
void PrintTo(const ReactionCase& c, std::ostream* os) { *os << "reaction " << int(c.reaction); }

class HookChangesWorld : public ::testing::TestWithParam<ReactionCase> {};

// The enemy's hook changes the world while further contacts of the same step are still to be
// delivered. The steps after that show whether each contact is carried on or ended properly.
TEST_P(HookChangesWorld, DeliveryStaysSafeAndConsistent) {
    World world(contentRoot());
    Log log;
    Object* enemy = circleAt(world, "Enemy", {0, 0, 0}, 1.f, true);
    ContactLog* enemyLog = logOn(enemy, log);
    std::vector<Object*> shots;
    // Placed at x = -5, well outside the enemy's radius of 1, and at heights 0, 0.3 and 0.6, so
    // that moving them to x = 0 later puts all three inside it.
    for (int i = 0; i < 3; ++i) shots.push_back(circleAt(world, "Shot" + std::to_string(i), {-5.f, float(i) * 0.3f, 0}, 0.1f));
    int sparks = 0;
    enemyLog->react = [&](ContactLog& self, const std::string& hook, Collider& other) {
        // rfind with position 0 tests for a prefix. Only the enter of a shot sets off the
        // reaction, so the later hooks and the sparks do not start another.
        if (hook != "enter" || other.name().rfind("Shot", 0) != 0) return;
        switch (GetParam().reaction) {
            case Reaction::DestroyOther: world.destroy(&other.object()); break;
            case Reaction::DeactivateOther: other.object().setActive(false); break;
            case Reaction::DeactivateSelf: self.object().setActive(false); break;
            case Reaction::SpawnCollider: {
                // Made at the enemy's centre with radius 0.15. Shot0 lies right there, but Shot1
                // is 0.3 away and the radii add up to only 0.25, so a spark meets Shot0 alone.
                Object* spark = circleAt(world, "Spark" + std::to_string(sparks++), self.object().position(), 0.15f, true);
                logOn(spark, log);
                break;
            }
        }
    };
    // All three shots arrive in the same step.
    world.frame(World::kFixedDeltaTime);
    for (auto* s : shots) s->setPosition({0, s->position().y, 0});
    world.frame(World::kFixedDeltaTime);
    Log first = entriesOf(log, "Enemy");
    // The first enter switches the enemy off, and the two still waiting for it must be dropped. In
    // the other cases all three arrive, even when a shot has just been destroyed or deactivated.
    if (GetParam().reaction == Reaction::DeactivateSelf) {
        EXPECT_EQ(first.size(), 1u);  // inactive: no more hooks
    } else {
        EXPECT_EQ(sorted(first), sorted({"Enemy:enter:Shot0", "Enemy:enter:Shot1", "Enemy:enter:Shot2"}));
    }
    log.clear();
    world.frame(World::kFixedDeltaTime);
    EXPECT_EQ(sorted(entriesOf(log, "Enemy")), sorted(GetParam().secondStep));
    if (GetParam().reaction == Reaction::SpawnCollider) {
        // The sparks and the enemy never moved: they only meet the shots.
        EXPECT_EQ(entriesOf(log, "Spark0"), (Log{"Spark0:enter:Shot0"}));
    }
    log.clear();
    world.frame(World::kFixedDeltaTime);
    // With sparks the shots are still inside the enemy and the stays go on. In the other cases
    // each contact has already ended, so a further entry would be a repeated exit.
    if (GetParam().reaction != Reaction::SpawnCollider) {
        EXPECT_TRUE(entriesOf(log, "Enemy").empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Reactions, HookChangesWorld,
    ::testing::Values(
        ReactionCase{Reaction::DestroyOther, {"Enemy:exit:Shot0", "Enemy:exit:Shot1", "Enemy:exit:Shot2"}},
        ReactionCase{Reaction::DeactivateOther, {"Enemy:exit:Shot0", "Enemy:exit:Shot1", "Enemy:exit:Shot2"}},
        ReactionCase{Reaction::SpawnCollider, {"Enemy:stay:Shot0", "Enemy:stay:Shot1", "Enemy:stay:Shot2"}},
        ReactionCase{Reaction::DeactivateSelf, {}}));

// The hook replaces the scene while contacts with two more shots are waiting, so the objects those
// contacts refer to, and the one whose hook is running, belong to the old scene.
TEST(ContactHooks, AHookThatReplacesTheSceneEndsDeliveryCleanly) {
    auto empty = std::filesystem::temp_directory_path() / "nuko-physics-empty.json";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the hook loads it.
    std::ofstream(empty) << R"({"objects": []})";
    World world(contentRoot());
    Log log;
    Object* enemy = circleAt(world, "Enemy", {0, 0, 0}, 1.f, true);
    logOn(enemy, log)->react = [&](ContactLog&, const std::string& hook, Collider&) {
        if (hook == "enter") world.loadSceneNow(empty.string());
    };
    std::vector<Object*> shots;
    for (int i = 0; i < 3; ++i) {
        Object* s = circleAt(world, "Shot" + std::to_string(i), {-5, 0, 0}, 0.1f);
        logOn(s, log);
        shots.push_back(s);
    }
    world.frame(World::kFixedDeltaTime);
    for (auto* s : shots) s->setPosition({0, 0, 0});
    // The scene is replaced during this step. The pointers to the enemy and the shots must not be
    // used after it.
    world.frame(World::kFixedDeltaTime);
    EXPECT_EQ(world.objectCount(), 0u);
    // Three pairs with two listeners each could give six entries; at most the two of the first
    // pair may have been written.
    EXPECT_LE(log.size(), 2u) << "delivery stops when the scene goes";
    // A further step must not bring exits for contacts that belonged to the old scene.
    world.frame(World::kFixedDeltaTime);
    EXPECT_LE(log.size(), 2u);
}

}  // namespace
}  // namespace eng::physics_test
