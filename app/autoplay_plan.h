#pragma once
// The autoplay pilot's planner: what Nuko will do under a way of holding the jet pack, and which
// way of holding it to choose for what is on screen. It knows nothing of the world: the pilot
// (app/autoplay.cpp) hands it boxes it has read from the scene, and acts on its answer.
//
// A way of holding is a height to keep (or "stay down": never press) for each leg of `kLeg`
// seconds over the horizon. The hand that keeps a height presses while Nuko is
// below it, lifts once the rise left after a release will carry him to it, and holds each press
// and each pause for at least `kMinPress` and `kMinLift`, as a finger would.

#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/math.h"

namespace nukoapp::pilot {

// An axis-aligned box in world units.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    Box moved(float dx, float dy) const { return {x0 + dx, y0 + dy, x1 + dx, y1 + dy}; }
    Box grown(float m) const { return {x0 - m, y0 - m, x1 + m, y1 + m}; }
    float cx() const { return (x0 + x1) * 0.5f; }
    float cy() const { return (y0 + y1) * 0.5f; }
};

// What the pilot sees, one entry per collider on screen.
struct Thing {
    // Target: harmless, there to be shot (the gift meteor at the close).
    enum Kind { Solid, Hazard, Stardust, Heart, Pickup, Target } kind = Solid;
    Box box;
    eng::Vec2 velocity;      // as seen over the last frames
    bool ground = false;     // Solid: tagged as ground (Nuko stands on it; a climb stops under it)
    bool shootable = false;  // Hazard: an enemy that a shot can bring down; every Target
    bool round = false;      // a circle inside its box (pickups are taken by their true shape)
};

// The jet pack and the run, as the player controller moves Nuko (units and seconds).
struct Motion {
    float run = 15;          // run speed to the right (0 while the bubble holds him at the close)
    float gravity = 24;
    float thrust = 40;       // climb speed gained per second of holding
    float maxClimb = 30;
    float keepOnLift = 0.2f; // share of the climb speed left when the touch lifts
};

// Nuko at one moment: his collision box and how he moves.
struct Nuko {
    Box body;                // the character controller's box
    float vy = 0;            // vertical speed this frame
    float climb = 0;         // jet-pack climb speed (meaningful while holding)
    bool grounded = false;
    bool holding = false;
    float phase = 1;         // seconds since the jet touch last went down or up
};

constexpr float kStep = 1.f / 60;
constexpr float kHorizon = 2.0f;
constexpr int kLegs = 5;
constexpr float kLeg = kHorizon / kLegs;
constexpr float kMinPress = 0.1f;
constexpr float kMinLift = 0.1f;

// What a choice aims at: the height of his feet to keep in each leg (kStayDown: never press).
struct Aim {
    static constexpr float kStayDown = -1e6f;
    std::array<float, kLegs> legs{kStayDown, kStayDown, kStayDown, kStayDown, kStayDown};
    float first() const { return legs[0]; }
    bool operator==(const Aim&) const = default;
};

struct Scene {
    std::vector<Thing> things;
    float floorY = -1e6f;   // the lowest a height to keep may be (the bottom of the view)
    float hudY = 1e6f;      // Nuko's top should stay under this (the HUD covers what is above)
    float cruiseY = -1e6f;  // a height Nuko is happy at when nothing else matters
    float hurtCooldown = 0; // seconds in which a hit would not count (the window after a hit)
    bool hurt = false;      // a heart is missing: heart pickups are worth more
    float muzzle = 1;       // the height of his gun over his feet: enemies in line can be shot
};

// Where a plan goes, for the pilot's report and the tests.
struct Outcome {
    float cost = 0;
    int hits = 0;           // hazards met
    int stardust = 0;       // stardust picked
    float blocked = 0;      // seconds against a wall
    int presses = 0;
    float endY = 0;
};

// Nuko stands when ground (of `solids`, indices into scene.things) is this close under his
// feet, as the feet's trigger tells.
constexpr float kFeet = 0.15f;
bool standing(const Box& body, const Scene& scene, const std::vector<std::size_t>& solids);

// One frame of the hand keeping `target`: whether the jet touch is down this frame.
bool handHolds(const Nuko& n, float target, const Motion& m);
// One frame of Nuko's motion with the jet touch down or up, against the solids of `scene`
// (only those in `solids`, indices into scene.things). Returns true when a wall stopped him.
bool advance(Nuko& n, bool hold, float dt, const Motion& m, const Scene& scene, const std::vector<std::size_t>& solids);

// The best aim found among the heights from the floor to under the HUD: each height kept all
// along, and the best of those (or `previous`) bettered one leg at a time. The first leg
// stays near `previous` unless another is clearly better, so the hand does not dither.
struct Choice {
    Aim aim;
    Outcome outcome;
};
Choice choose(const Nuko& start, const Motion& m, const Scene& scene, const Aim& previous);

}  // namespace nukoapp::pilot
