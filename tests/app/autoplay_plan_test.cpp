// The autoplay pilot's planner on small made-up screens: it lifts Nuko over walls and pits,
// keeps him out of a shot's way, flies for stardust, and holds the jet pack as a finger would.

#include <gtest/gtest.h>

#include "app/autoplay_plan.h"

namespace nukoapp::pilot {
namespace {

// Height of the ground's top surface; the scenes below are laid out from it.
constexpr float kGround = -8;

// Takes two opposite corners, lower left first, and marks the block as ground.
Thing solid(float x0, float y0, float x1, float y1) {
    Thing t;
    t.kind = Thing::Solid;
    t.box = {x0, y0, x1, y1};
    t.ground = true;
    return t;
}

// Builds a square from its centre and half its side: a centre of (16, 0) with half 0.55 spans
// 15.45 to 16.55 across and -0.55 to 0.55 up. Anything but a hazard is marked round.
Thing of(Thing::Kind kind, float cx, float cy, float half, eng::Vec2 velocity = {}) {
    Thing t;
    t.kind = kind;
    t.box = {cx - half, cy - half, cx + half, cy + half};
    t.velocity = velocity;
    t.round = kind != Thing::Hazard;
    return t;
}

// Nuko running on the ground at x 0, and a screen around him with ground under him.
Nuko onGround() {
    // A body 1.2 wide and 2.2 tall, starting 0.02 above the surface so that it does not overlap
    // the ground.
    Nuko n;
    n.body = {0, kGround + 0.02f, 1.2f, kGround + 2.22f};
    n.grounded = true;
    return n;
}

// The ground slab goes in first, so it has index 0 in things and the extras follow from 1; the
// tests that pass index lists to advance depend on this order. With groundAll false the caller
// supplies its own ground.
Scene screen(std::vector<Thing> extra, bool groundAll = true) {
    Scene s;
    s.floorY = -11.5f;
    s.hudY = 9;
    s.cruiseY = -6;
    if (groundAll) s.things.push_back(solid(-10, -14, 60, kGround));
    for (auto& t : extra) s.things.push_back(t);
    return s;
}

Outcome best(const Scene& s, Nuko n = onGround()) { return choose(n, Motion{}, s, Aim{}).outcome; }

TEST(AutoplayPlan, WallsPitsAndShotsAreCleared) {
    struct Case {
        const char* what;
        Scene scene;
    };
    // The shot spans -7.4 to -6.6, inside the height of a Nuko who stays on the ground. In the
    // last case the gap between spike tops at -7 and the ledge's underside at -4.8 is 2.2, exactly
    // his height, so there is no room to spare between them.
    const Case cases[] = {
        {"a wall of ground six units high", screen({solid(12, kGround, 16, -2)})},
        {"a pit of spikes", [] {
             // The ground breaks off from x 8 to 20, with a lower floor whose top is at -11.
             Scene s = screen({solid(-10, -14, 8, kGround), solid(20, -14, 60, kGround), solid(8, -14, 20, -11)}, false);
             // Ten spikes from x 8.5 to 19.3, each resting on the pit floor: centre -10.5 less
             // half 0.5 gives -11.
             for (float x = 8.5f; x < 20; x += 1.2f) s.things.push_back(of(Thing::Hazard, x, -10.5f, 0.5f));
             return s;
         }()},
        {"a shot coming along the ground", screen({of(Thing::Hazard, 26, -7, 0.4f, {-20, 0})})},
        {"spikes on the ground and a ledge over them", screen({of(Thing::Hazard, 10, -7.5f, 0.5f),
                                                               of(Thing::Hazard, 11, -7.5f, 0.5f),
                                                               solid(9, -4.8f, 13, -4)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome o = best(c.scene);
        EXPECT_EQ(o.hits, 0);
        EXPECT_FLOAT_EQ(o.blocked, 0);
    }
}

TEST(AutoplayPlan, FliesForStardustUnlessAHazardGuardsIt) {
    Outcome free = best(screen({of(Thing::Stardust, 16, 0, 0.55f), of(Thing::Stardust, 18, 0, 0.55f)}));
    EXPECT_EQ(free.stardust, 2) << "two stardust eight units up";
    EXPECT_EQ(free.hits, 0);

    // The hazard reaches 1.5 from the same centre and so covers the stardust's 0.55 completely.
    Outcome guarded = best(screen({of(Thing::Stardust, 16, 0, 0.55f), of(Thing::Hazard, 16, 0, 1.5f)}));
    EXPECT_EQ(guarded.hits, 0) << "a heart is worth more than a stardust";

    // The stardust's lower edge is at 9.95, above the hudY of 9 that screen sets.
    Outcome hidden = best(screen({of(Thing::Stardust, 16, 10.5f, 0.55f)}));
    EXPECT_EQ(hidden.stardust, 0) << "not worth flying behind the HUD for";
}

TEST(AutoplayPlan, TheHandPressesAndPausesAsAFingerWould) {
    // Keeping a height for two seconds: no press or pause shorter than a finger's.
    Motion m;
    Scene s = screen({});
    Nuko n = onGround();
    // Indexes into the scene's things; 0 is the ground slab.
    std::vector<std::size_t> solids{0};
    float pressed = 0, lifted = 0, shortest = 1;
    int presses = 0;
    bool was = false;
    for (int k = 0; k < 240; ++k) {
        bool hold = handHolds(n, -2, m);
        if (hold != was) {
            // A run is measured when it ends. The k > 0 test leaves out a press on the very first
            // step, which would otherwise record a lift of length 0.
            if (k > 0) shortest = std::min(shortest, was ? pressed : lifted);
            pressed = lifted = 0;
            // Adds 1 when a press begins and 0 when it ends.
            presses += hold;
        }
        (hold ? pressed : lifted) += kStep;
        was = hold;
        advance(n, hold, kStep, m, s, solids);
    }
    EXPECT_NEAR(n.body.y0, -2, 1.2f) << "he keeps about the height";
    // Presses and lifts share one minimum here, so the bound is the smaller of the two limits;
    // 1e-4 allows for rounding in the summed steps.
    EXPECT_GE(shortest, std::min(kMinPress, kMinLift) - 1e-4f);
    EXPECT_LE(presses, 4 * 4) << "no more than four presses a second";
}

TEST(AutoplayPlan, TheJetPackMovesAsTheControllerDoes) {
    Motion m;
    Scene s = screen({});
    std::vector<std::size_t> solids{0};
    Nuko n = onGround();
    // Put in the air, ten units up and falling, so that the press meets a downward speed.
    n.grounded = false;
    n.body = n.body.moved(0, 10);
    n.vy = -12;
    advance(n, true, kStep, m, s, solids);
    advance(n, true, kStep, m, s, solids);
    // Two held steps are expected to give the starting 1 plus a single step of thrust.
    EXPECT_NEAR(n.climb, 1 + m.thrust * kStep, 1e-4) << "a press while falling starts the climb from 1";
    // Holds long enough to press against the climb limit, which may be passed by one step of
    // thrust at most.
    for (int k = 0; k < 120; ++k) advance(n, true, kStep, m, s, solids);
    EXPECT_LE(n.climb, m.maxClimb + m.thrust * kStep + 1e-4);
    advance(n, false, kStep, m, s, solids);
    // The lift keeps a share of the climb, and one step of gravity is already taken off.
    EXPECT_NEAR(n.vy, m.maxClimb * m.keepOnLift - m.gravity * kStep, 1e-3) << "a lift at full climb leaves 6 units/s";

    Nuko w = onGround();  // against a wall he climbs on
    // The wall's face is at 1.25 and Nuko's right edge at 1.2, so he starts 0.05 away from it; the
    // wall is index 1, after the ground.
    Scene wall = screen({solid(1.25f, kGround, 3, 4)});
    std::vector<std::size_t> both{0, 1};
    for (int k = 0; k < 30; ++k) advance(w, true, kStep, m, wall, both);
    EXPECT_GT(w.body.y0, kGround + 3);
    // While he rises by more than three units, his right edge must stay short of the wall's face.
    EXPECT_LT(w.body.x1, 1.25f);
}

}  // namespace
}  // namespace nukoapp::pilot
