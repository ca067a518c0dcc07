// The character controller: landing, sliding, walls, what it reports, and a hit collider
// switched to a trigger from inside the hook.

#include <gtest/gtest.h>

#include "tests/engine/physics/physics_test_util.h"

namespace eng::physics_test {
namespace {

// Each test starts with the player in the air above a wide floor. The player's recorder keeps
// controller hits as structures in its own list and writes text entries to the shared log, so a
// test can check either.
class CharacterControllerTest : public ::testing::Test {
protected:
    World world{contentRoot()};
    std::vector<std::string> log;
    Object* ground = nullptr;
    Object* player = nullptr;
    CharacterController* cc = nullptr;
    ContactLog* hits = nullptr;

    void SetUp() override {
        ground = boxAt(world, "Ground", {0, -0.5f, 0}, {40, 1});  // top at y = 0
        player = world.createObject("Player");
        player->setPosition({0, 3, 0});
        cc = player->add<CharacterController>();  // radius 0.5, height 2: its bottom is 1 below
        hits = logOn(player, log);
    }
    // Half the height of 2 plus the skin, a small gap the controller keeps between itself and what
    // it touches: 1.02 for a skin of 0.02.
    float restingY() const { return 1.f + cc->skinWidth; }
    // Brings the player down before the real test and then empties both records, so the hits of
    // the landing don't mix with those the test counts.
    void land() {
        for (int i = 0; i < 20 && !cc->isGrounded(); ++i) {
            cc->move({0, -0.3f, 0});
            world.frame(1 / 60.f);
        }
        ASSERT_TRUE(cc->isGrounded());
        hits->hits.clear();
        log.clear();
    }
};

TEST_F(CharacterControllerTest, LandsOnTheGroundAndReportsItOnEveryMoveIntoIt) {
    int moves = 0;
    std::uint8_t flags = 0;
    // Moves without running a frame: the flags, the position and the hits come from move() itself.
    while (!(flags & CollisionBelow) && moves < 20) {
        flags = cc->move({0, -0.3f, 0});
        ++moves;
    }
    // The gap is 2 less the skin, about 1.98. Six moves cover 1.8 and the seventh meets the
    // ground.
    EXPECT_EQ(moves, 7);  // 2 units down at 0.3 a move
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_EQ(flags, CollisionBelow);
    EXPECT_NEAR(player->position().y, restingY(), 2e-3f);
    // The six moves through the air report nothing; only the one that touches does.
    ASSERT_EQ(hits->hits.size(), 1u);
    const ControllerHit& h = hits->hits[0];
    EXPECT_EQ(h.collider, ground->get<Collider>());
    EXPECT_EQ(h.controller, cc);
    EXPECT_NEAR(h.normal.y, 1.f, 1e-3f);
    EXPECT_NEAR(h.point.y, 0.f, 2e-3f);
    EXPECT_NEAR(h.moveDirection.y, -1.f, 1e-5f);
    // The length that was asked for, not the 0.18 or so that was left to travel.
    EXPECT_FLOAT_EQ(h.moveLength, 0.3f);

    // Standing still under gravity: a hit each move, and no sinking.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(cc->move({0, -0.05f, 0}), CollisionBelow);
    // One hit from the landing and one from each of the five moves since.
    EXPECT_EQ(hits->hits.size(), 6u);
    EXPECT_NEAR(player->position().y, restingY(), 2e-3f);
    // Moving up leaves the ground.
    EXPECT_EQ(cc->move({0, 0.5f, 0}), CollisionNone);
    EXPECT_FALSE(cc->isGrounded());
}

TEST_F(CharacterControllerTest, SlidesAlongTheGroundAndStopsAtAWall) {
    land();
    boxAt(world, "Wall", {7.5f, 5, 0}, {1, 10});  // its face at x = 7
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(cc->move({0.5f, -0.1f, 0}), CollisionBelow);
        world.frame(1 / 60.f);
    }
    EXPECT_NEAR(player->position().x, 5.f, 1e-3f);  // the downward part is taken by the ground, not the sideways
    EXPECT_NEAR(player->position().y, restingY(), 2e-3f);

    std::uint8_t flags = 0;
    // From x = 5 the moves lead to 5.5 and 6.0, and the third is cut short at the wall. The last
    // ones press against it, and only the flags of the final move are kept.
    for (int i = 0; i < 6; ++i) flags = cc->move({0.5f, -0.1f, 0});
    EXPECT_EQ(flags, CollisionBelow | CollisionSides);
    EXPECT_NEAR(player->position().x, 7.f - 0.5f - cc->skinWidth, 2e-3f);
    EXPECT_NEAR(player->position().y, restingY(), 2e-3f);
    bool sawWall = false;
    for (auto& h : hits->hits)
        if (h.collider->name() == "Wall") {
            sawWall = true;
            // The normal points from the wall back towards the player.
            EXPECT_NEAR(h.normal.x, -1.f, 1e-3f);
        }
    EXPECT_TRUE(sawWall);
}

TEST_F(CharacterControllerTest, IntoACornerItReportsBothAndStops) {
    land();
    // The centre is at 1.22 for a skin of 0.02, which puts the face at 0.72 and leaves the player
    // 0.2 to go sideways.
    boxAt(world, "Wall", {0.5f + cc->skinWidth + 0.2f + 0.5f, 5, 0}, {1, 10});  // its face 0.2 beyond the skin
    std::uint8_t flags = cc->move({1.f, -1.f, 0});
    EXPECT_EQ(flags, CollisionBelow | CollisionSides);
    std::vector<std::string> names;
    for (auto& h : hits->hits) names.push_back(h.collider->name());
    // Which of the two is reported first is not fixed here, but each must appear exactly once.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Ground", "Wall"}));
    EXPECT_NEAR(player->position().x, 0.2f, 2e-3f);
    EXPECT_NEAR(player->position().y, restingY(), 2e-3f);
}

struct SwitchCase {
    const char* name;
    bool switchToTrigger;
    float endX;  // where one move of 5 units ends
};

void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds the parameter to the existing fixture, so the world, the player and
// land() are the same as in the plain tests.
class CharacterControllerSwitch : public CharacterControllerTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(CharacterControllerSwitch, AColliderTurnedTriggerInTheHookLetsItThroughInTheSameMove) {
    land();
    Object* door = boxAt(world, "Door", {2.5f, 1.5f, 0}, {1, 3});  // from x = 2 to 3
    logOn(door, log);
    // Called from inside move(), while the player is still being moved, so the switch has to count
    // for the rest of the same move.
    hits->react = [&](ContactLog&, const std::string& hook, Collider& other) {
        if (hook == "controller" && &other.object() == door && GetParam().switchToTrigger) door->get<BoxCollider>()->isTrigger = true;
    };
    cc->move({5, 0, 0});
    EXPECT_NEAR(player->position().x, GetParam().endX, 2e-3f);
    ASSERT_EQ(hits->hits.size(), 1u);
    EXPECT_EQ(hits->hits[0].collider->name(), "Door");

    // Now inside the door (when it let it through): a trigger contact, and no more hits.
    log.clear();
    // Switched: back from 5 to 2.5, the middle of the door. Kept: from 1.48 away to the left, so
    // the door is not touched again.
    cc->move({-2.5f, 0, 0});
    world.frame(World::kFixedDeltaTime);
    if (GetParam().switchToTrigger) {
        EXPECT_NEAR(player->position().x, 2.5f, 2e-3f);
        EXPECT_EQ(entriesOf(log, "Door"), (std::vector<std::string>{"Door:enter:Player"}));
        // Only the text log was cleared, so this is still the one hit of the first move.
        EXPECT_EQ(hits->hits.size(), 1u);
    } else {
        EXPECT_TRUE(entriesOf(log, "Door").empty());
    }
}

// The end for the kept door is its face at 2 less the radius and the skin: 1.48.
INSTANTIATE_TEST_SUITE_P(Doors, CharacterControllerSwitch,
                         ::testing::Values(SwitchCase{"Switched", true, 5.f}, SwitchCase{"Kept", false, 2.f - 0.5f - 0.02f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterControllerTest, TriggersNeitherStopNorGetReportedAsHits) {
    land();
    std::vector<std::string> zoneLog;
    logOn(boxAt(world, "Zone", {2, 1, 0}, {1, 2}, true), zoneLog);
    // Ends with the player's left side at x = 3, past the zone's edge at 2.5. The two no longer
    // overlap when the step runs, and the enter is still expected.
    cc->move({3.5f, 0, 0});
    EXPECT_NEAR(player->position().x, 3.5f, 1e-4f);
    EXPECT_TRUE(hits->hits.empty());
    world.frame(World::kFixedDeltaTime);  // the move swept through the zone
    EXPECT_EQ(zoneLog, (std::vector<std::string>{"Zone:enter:Player"}));
}

TEST_F(CharacterControllerTest, DisabledControllerDoesNotMove) {
    cc->setEnabled(false);
    // The distance would be enough to reach the ground, so the unchanged position shows that no
    // part of the move was made.
    EXPECT_EQ(cc->move({0, -5, 0}), CollisionNone);
    EXPECT_EQ(player->position(), Vec3(0, 3, 0));
    EXPECT_FALSE(world.warnings().empty());
}

}  // namespace
}  // namespace eng::physics_test
