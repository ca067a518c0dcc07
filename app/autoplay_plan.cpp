#include "app/autoplay_plan.h"

#include <algorithm>
#include <cmath>

namespace nukoapp::pilot {

namespace {

constexpr float kSkin = 0.02f;      // the gap the character controller keeps to solids
constexpr float kBand = 0.35f;      // the hand lets the height wander this much either way
constexpr float kReaction = 0.08f;  // how far ahead the hand reads a fall
// Things in motion are expected to keep going for this long; where they will be is the less
// sure the further ahead and the faster they go (units of doubt per second ahead, plus per unit
// of their speed), up to kMaxDoubt.
constexpr float kPredict = 1.0f;
constexpr float kDoubt = 0.3f, kDoubtPerSpeed = 0.12f, kMaxDoubt = 3.f;
constexpr float kMargin = 0.1f;
constexpr float kNear = 0.6f;        // a hazard closer than this is a near miss
constexpr float kNearMiss = 30;      // per second of near misses

// Costs of what a plan meets.
constexpr float kHit = 1000;        // a heart lost, soon (later ones weigh a little less)
constexpr float kHitInWindow = 40;  // a touch while a hit would not count
constexpr float kStar = 60;
constexpr float kHeartHurt = 150, kHeartWhole = 5, kPickup = 10;
constexpr float kBlocked = 400;     // per second against a wall
constexpr float kHud = 80;          // per second under the HUD
constexpr float kCruise = 1.5f;     // per second and unit away from the cruise height
constexpr float kPress = 1;
constexpr float kInLine = 60;       // per second with an enemy ahead in the line of fire
constexpr float kInLineFrom = 4, kInLineTo = 24;  // how far ahead
constexpr float kChange = 1.5f;     // per unit the first height moves from the last choice
constexpr float kHeightStep = 0.75f;

Box predicted(const Thing& t, float time) {
    float ahead = std::min(time, kPredict);
    Box b = t.box.moved(t.velocity.x * ahead, t.velocity.y * ahead);
    const float speed = std::hypot(t.velocity.x, t.velocity.y);
    float m = 0;
    if (t.kind == Thing::Hazard)
        m = kMargin + (speed > 0.05f ? std::min(kMaxDoubt, time * (kDoubt + kDoubtPerSpeed * speed)) : 0.f);
    return b.grown(m);
}

// A pickup is taken when it touches Nuko's capsule (a box with round ends), not his box.
bool touches(const Box& body, const Box& b, bool round) {
    if (!round) return body.overlaps(b.grown(-0.1f));
    const float r = (body.x1 - body.x0) * 0.5f, cx = body.cx();
    const float lo = body.y0 + r, hi = std::max(lo, body.y1 - r);
    const float pr = (b.x1 - b.x0) * 0.5f - 0.05f;
    const float dx = b.cx() - cx, dy = b.cy() - std::clamp(b.cy(), lo, hi);
    return dx * dx + dy * dy < (r + pr) * (r + pr);
}

Box feetOf(const Box& body) {
    float cx = body.cx();
    return {cx - 0.45f, body.y0 - kFeet, cx + 0.45f, body.y0 + kFeet};
}

// The things near where Nuko would be at each step if nothing stopped him: every plan starts
// from the same place and runs at the same speed, so they share these lists.
struct Lanes {
    std::vector<std::vector<std::size_t>> solids, others;
    std::vector<std::size_t> allSolids, all, targets;
};

Lanes lanesFor(const Nuko& start, const Motion& m, const Scene& scene) {
    const int steps = int(std::lround(kHorizon / kStep));
    Lanes l;
    l.solids.resize(std::size_t(steps));
    l.others.resize(std::size_t(steps));
    for (std::size_t i = 0; i < scene.things.size(); ++i) {
        l.all.push_back(i);
        if (scene.things[i].kind == Thing::Solid) l.allSolids.push_back(i);
        if (scene.things[i].shootable) l.targets.push_back(i);
    }
    for (int k = 0; k < steps; ++k) {
        float t = float(k + 1) * kStep;
        float dx = m.run * t;
        float x0 = start.body.x0 + dx - 1.f, x1 = start.body.x1 + dx + 1.f;
        for (std::size_t i = 0; i < scene.things.size(); ++i) {
            const Thing& th = scene.things[i];
            Box b = predicted(th, t);
            if (b.x1 < x0 || b.x0 > x1) continue;
            (th.kind == Thing::Solid ? l.solids : l.others)[std::size_t(k)].push_back(i);
        }
    }
    return l;
}

Outcome play(const Nuko& start, const Aim& aim, const Motion& m, const Scene& scene, const Lanes& lanes,
             std::vector<char>& taken) {
    Outcome out;
    Nuko n = start;
    taken.assign(scene.things.size(), 0);
    const int steps = int(lanes.solids.size());
    const float nominalX0 = start.body.x0;
    bool hit = false;
    for (int k = 0; k < steps; ++k) {
        const float t = float(k + 1) * kStep;
        const float target = aim.legs[std::min(kLegs - 1, int((t - kStep) / kLeg))];
        bool hold = handHolds(n, target, m);
        if (hold && !n.holding) ++out.presses;
        // Off the shared lane once a wall has held him back.
        bool onLane = std::abs(n.body.x0 - (nominalX0 + m.run * (t - kStep))) < 0.05f;
        const auto& solids = onLane ? lanes.solids[std::size_t(k)] : lanes.allSolids;
        const auto& others = onLane ? lanes.others[std::size_t(k)] : lanes.all;
        if (advance(n, hold, kStep, m, scene, solids)) out.blocked += kStep;

        for (std::size_t i : others) {
            const Thing& th = scene.things[i];
            if (th.kind == Thing::Solid || th.kind == Thing::Target || taken[i]) continue;
            const Box b = predicted(th, t);
            if (!n.body.overlaps(b)) {
                if (th.kind == Thing::Hazard && n.body.grown(kNear).overlaps(b)) out.cost += kNearMiss * kStep;
                continue;
            }
            if (th.kind != Thing::Hazard && !touches(n.body, b, th.round)) continue;
            const float late = t / kHorizon;
            switch (th.kind) {
                case Thing::Hazard:
                    if (t < scene.hurtCooldown) {
                        out.cost += kHitInWindow * kStep * 10;
                    } else if (!hit) {
                        hit = true;
                        ++out.hits;
                        out.cost += kHit * (1.5f - 0.5f * late);
                    }
                    break;
                case Thing::Stardust:
                    taken[i] = 1;
                    ++out.stardust;
                    out.cost -= kStar * (1 - 0.4f * late);
                    break;
                case Thing::Heart:
                    taken[i] = 1;
                    out.cost -= scene.hurt ? kHeartHurt : kHeartWhole;
                    break;
                case Thing::Pickup:
                    taken[i] = 1;
                    out.cost -= kPickup;
                    break;
                case Thing::Solid:
                case Thing::Target: break;
            }
        }
        // Enemies in his line of fire will be shot down.
        if (k % 4 == 0)
            for (std::size_t i : lanes.targets) {
                const Thing& th = scene.things[i];
                const Box b = predicted(th, t);
                const float ahead = b.x0 - n.body.x1, gun = n.body.y0 + scene.muzzle;
                if (ahead > kInLineFrom && ahead < kInLineTo && gun > b.y0 && gun < b.y1) out.cost -= kInLine * kStep * 4;
            }
        if (n.body.y1 > scene.hudY) out.cost += kHud * kStep * (1 + (n.body.y1 - scene.hudY));
        if (scene.cruiseY > -1e5f) out.cost += kCruise * kStep * std::abs(n.body.y0 - scene.cruiseY);
    }
    out.cost += kBlocked * out.blocked + kPress * float(out.presses);
    out.endY = n.body.y0;
    return out;
}

}  // namespace

bool standing(const Box& body, const Scene& scene, const std::vector<std::size_t>& solids) {
    const Box feet = feetOf(body);
    for (std::size_t i : solids)
        if (scene.things[i].ground && feet.overlaps(scene.things[i].box)) return true;
    return false;
}

bool handHolds(const Nuko& n, float target, const Motion& m) {
    bool want = false;
    if (target > Aim::kStayDown * 0.5f) {
        const float feet = n.body.y0;
        if (n.holding) {
            // Keep holding while the rise left after a lift would stop short of the height.
            float v = std::max(0.f, std::min(n.climb, m.maxClimb) * m.keepOnLift);
            want = feet + v * v / (2 * m.gravity) < target + kBand;
        } else {
            want = feet + std::min(n.vy, 0.f) * kReaction < target - kBand;
        }
    }
    // A finger keeps a press, and a pause, for a moment.
    if (n.holding && !want && n.phase < kMinPress) return true;
    if (!n.holding && want && n.phase < kMinLift) return false;
    return want;
}

bool advance(Nuko& n, bool hold, float dt, const Motion& m, const Scene& scene, const std::vector<std::size_t>& solids) {
    // The jet pack, as the player controller reads a touch on the left half.
    n.climb = std::min(n.climb, m.maxClimb);
    if (hold && !n.holding) {
        n.climb = n.vy >= 0 ? n.vy : 1;  // a press while falling cancels the fall
        n.phase = 0;
    } else if (hold) {
        n.climb += m.thrust * dt;
        n.vy = n.climb;
    } else if (n.holding) {
        n.climb *= m.keepOnLift;
        n.vy = n.climb;
        n.phase = 0;
    }
    n.holding = hold;
    n.phase += dt;
    if (!n.grounded) n.vy -= m.gravity * dt;

    // Up or down first, then along: the controller slides along what it meets.
    const float dy = n.vy * dt;
    Box b = n.body.moved(0, dy);
    for (std::size_t i : solids) {
        const Thing& s = scene.things[i];
        if (!b.overlaps(s.box)) continue;
        if (dy < 0) {
            b = b.moved(0, s.box.y1 + kSkin - b.y0);
        } else if (dy > 0) {
            b = b.moved(0, s.box.y0 - kSkin - b.y1);
            n.vy = 0;  // the head's trigger stops the climb
            if (s.ground) n.climb = 0;
        }
    }
    bool blocked = false;
    Box a = b.moved(m.run * dt, 0);
    for (std::size_t i : solids) {
        const Thing& s = scene.things[i];
        if (!a.overlaps(s.box)) continue;
        a = a.moved(std::min(0.f, s.box.x0 - kSkin - a.x1), 0);
        blocked = true;  // a wall does not end the climb: a held jet pack lifts him over it
    }
    n.body = a;

    const bool stands = standing(n.body, scene, solids);
    if (stands && !n.grounded) n.vy = 0;  // landing ends the fall
    n.grounded = stands;
    return blocked;
}

Choice choose(const Nuko& start, const Motion& m, const Scene& scene, const Aim& previous) {
    std::vector<float> heights{Aim::kStayDown};
    const float tall = start.body.y1 - start.body.y0;
    for (float h = scene.floorY + 0.5f; h + tall < scene.hudY + 2.f; h += kHeightStep) heights.push_back(h);

    const Lanes lanes = lanesFor(start, m, scene);
    std::vector<char> taken;
    auto change = [](float a, float b) {
        bool da = a <= Aim::kStayDown * 0.5f, db = b <= Aim::kStayDown * 0.5f;
        if (da && db) return 0.f;
        if (da || db) return 4.f;
        return std::abs(a - b);
    };
    auto score = [&](const Aim& aim) {
        Outcome o = play(start, aim, m, scene, lanes, taken);
        o.cost += kChange * change(aim.first(), previous.first());
        return o;
    };
    Choice best{previous, score(previous)};
    auto consider = [&](const Aim& aim) {
        Outcome o = score(aim);
        if (o.cost < best.outcome.cost) best = {aim, o};
    };
    for (float h : heights) {
        Aim flat;
        flat.legs.fill(h);
        consider(flat);
    }
    for (int pass = 0; pass < 2; ++pass)
        for (int leg = 0; leg < kLegs; ++leg) {
            const Aim base = best.aim;
            for (float h : heights) {
                if (h == base.legs[std::size_t(leg)]) continue;
                Aim a = base;
                a.legs[std::size_t(leg)] = h;
                consider(a);
            }
        }
    return best;
}

}  // namespace nukoapp::pilot
