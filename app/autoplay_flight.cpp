/*
 * Steers the ship through a flight stage by trying out short futures and pressing the screen half
 * that starts the best one. On each call steer turns the colliders around the camera into a simple
 * picture (look), simulates 27 three-part plans against it (score), and hands the winner's first
 * part to set, which holds or lifts the two halves. The plan is made afresh on the next call, so
 * its later parts only serve to judge the first. Separately, observe counts lit rings and sudden
 * fuel losses and notes when the fuel bar has ended; that flag also makes steer let go of the
 * controls.
 */
#include "app/autoplay_flight.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/flight/AroNuevointerludio.h"
#include "game/flight/BarraNave.h"
#include "game/flight/ControlNave.h"
#include "game/flight/ItemVelocidadNave.h"
#include "game/shared/SceneLookup.h"
#include "game/shared/SceneNames.h"

namespace nukoapp {

namespace {

enum class Steer { Level, Climb, Dive };
// Level comes first on purpose of order: the search keeps a plan only when it scores strictly
// higher, so among equal plans the earlier one stands.
constexpr std::array<Steer, 3> kSteers{Steer::Level, Steer::Climb, Steer::Dive};

constexpr float kSim = 1.f / 30;                  // the planner's step
// Short first and longer later, since only the first part is acted on. Together they look 0.2 +
// 0.5 + 0.8 = 1.5 s ahead; score uses that 1.5 to fade its meteor cost, so the two must change
// together.
constexpr std::array<float, 3> kLegs{0.2f, 0.5f, 0.8f};  // seconds of each part of a plan
constexpr float kShipHalfX = 1.9f, kShipHalfY = 0.75f;   // what a meteor must miss
constexpr float kMargin = 0.35f;                  // kept between the ship and a meteor
constexpr double kMinHold = 0.1;                  // a finger stays down or up this long
constexpr float kRad = 3.14159265f / 180;

struct Rock {
    eng::Vec2 at, velocity;
    float radius;
};
struct Ring {
    float x, y, half;  // its middle and how far either side of it counts
    bool lit;
};
struct Bonus {
    eng::Vec2 at;
    float worth;
};

// What look found around the view. The far-off floor and ceiling defaults mean none was seen, and
// the clamp in score then has no practical effect.
struct Seen {
    std::vector<Rock> rocks;
    std::vector<Ring> rings;
    std::vector<Bonus> bonuses;
    float floor = -1e6f, ceiling = 1e6f;
};

struct State {
    eng::Vec2 at;
    float tilt = 0;  // degrees
};

}  // namespace

struct FlightPilot::Impl {
    bool leftDown = false, rightDown = false;
    double since = -1e9;
    Steer acting = Steer::Level;
    // Replaced as a whole by each completed look, so a meteor that drops out of range is forgotten
    // and starts again without a known velocity.
    std::unordered_map<std::uint64_t, eng::Vec2> last;  // meteors last frame
    double lastTime = 0;
    // Object ids rather than a counter, so a ring that stays lit over many frames counts once.
    std::unordered_set<std::uint64_t> ringsLit;
    int ringsTotal = -1, hitCount = 0, climbs = 0, dives = 0;
    float lastFuel = -1;
    bool done = false;
    double doneAt = 0;

    // Both halves derive from one Steer, so they are never held together. Input is sent only on a
    // change, which also keeps the press counts to real presses.
    void set(eng::InputSystem& input, Steer s, double now) {
        const bool left = s == Steer::Climb, right = s == Steer::Dive;
        if (left != leftDown) {
            input.holdHalf(eng::InputSystem::Half::Left, left);
            leftDown = left;
            if (left) ++climbs;
        }
        if (right != rightDown) {
            input.holdHalf(eng::InputSystem::Half::Right, right);
            rightDown = right;
            if (right) ++dives;
        }
        // The time moves only when the steering changes; steer measures kMinHold from it.
        if (s != acting) since = now;
        acting = s;
    }

    Seen look(eng::World& world, const eng::Object& ship);
    float score(const Seen& seen, State s, float speed, const std::array<Steer, 3>& plan) const;
};

FlightPilot::FlightPilot() : impl_(std::make_unique<Impl>()) {}
FlightPilot::~FlightPilot() = default;

Seen FlightPilot::Impl::look(eng::World& world, const eng::Object& ship) {
    Seen s;
    auto* render = world.findSystem<eng::RenderSystem>();
    eng::Camera* camera = render ? render->mainCamera() : nullptr;
    auto* physics = world.findSystem<eng::PhysicsSystem>();
    if (!camera || !physics) return s;
    const eng::Rect2 view = camera->viewBounds();
    const double t = world.time();
    const float dt = t > lastTime ? float(t - lastTime) : 0.f;
    std::unordered_map<std::uint64_t, eng::Vec2> now;
    const eng::Vec2 c = view.centre();
    // Half the view's diagonal plus one unit, so the circle reaches past the corners. It also
    // takes in things a little outside the view.
    const float radius = 0.5f * std::hypot(view.size().x, view.size().y) + 1;
    for (eng::Collider* col : physics->overlapCircle({c.x, c.y, 0}, radius)) {
        if (!col->enabled()) continue;
        const eng::Object& o = col->object();
        if (&o == &ship || o.isDescendantOf(ship)) continue;
        const eng::Bounds b = col->bounds();
        if (o.compareTag(nuko::Tags::Suelo)) {
            // The highest floor top and the lowest ceiling underside found are used for the whole
            // plan, wherever along the view those colliders lie.
            s.floor = std::max(s.floor, b.max.y);
        } else if (o.compareTag(nuko::Tags::Techo)) {
            s.ceiling = std::min(s.ceiling, b.min.y);
        } else if (o.compareTag(nuko::Tags::Meteorito)) {
            const eng::Vec2 p = o.position().xy();
            eng::Vec2 v{};
            // A velocity needs two sightings with game time between them. A meteor seen for the
            // first time is taken as standing still until the next look.
            if (auto it = last.find(o.id()); it != last.end() && dt > 0) v = (p - it->second) / dt;
            now[o.id()] = p;
            s.rocks.push_back({p, v, 0.5f * (b.max.x - b.min.x)});
        } else if (auto* ring = o.get<nuko::AroNuevointerludio>()) {
            // A lit ring stays in the list, but score skips it, so the ship is not drawn to it
            // again.
            const bool lit = ring->AroIzquierdaL && ring->AroIzquierdaL->enabled();
            s.rings.push_back({0.5f * (b.min.x + b.max.x), 0.5f * (b.min.y + b.max.y), 0.5f * (b.max.y - b.min.y), lit});
        } else if (o.compareTag(nuko::Tags::Stardust)) {
            if (auto* r = o.get<eng::Renderer>(); r && !r->enabled()) continue;  // picked
            s.bonuses.push_back({o.position().xy(), 15});
        } else if (auto* item = o.get<nuko::ItemVelocidadNave>(); item && !item->ItemVelocidad) {
            s.bonuses.push_back({o.position().xy(), 40});
        }
    }
    last = std::move(now);
    lastTime = t;
    // Score takes the first unlit ring ahead as the next one, which holds only while the list runs
    // from left to right.
    std::sort(s.rings.begin(), s.rings.end(), [](const Ring& a, const Ring& b) { return a.x < b.x; });
    return s;
}

// What a way of steering is worth over its 1.5 s: meteors hit cost most, a ring passed through
// its middle earns most, stardust earns a little, the floor and ceiling cost, and every change
// of mind costs a little.
float FlightPilot::Impl::score(const Seen& seen, State s, float speed, const std::array<Steer, 3>& plan) const {
    float total = 0;
    // One flag per object, so a plan that overlaps a meteor or a bonus for several steps is
    // charged or paid once.
    std::vector<bool> hitRock(seen.rocks.size()), gotBonus(seen.bonuses.size());
    std::vector<bool> crossed(seen.rings.size());
    float t = 0;
    const eng::Vec2 start = s.at;
    for (std::size_t leg = 0; leg < kLegs.size(); ++leg) {
        const Steer a = plan[leg];
        const float target = a == Steer::Climb ? nuko::ControlNave::kInclinacion
                             : a == Steer::Dive ? -nuko::ControlNave::kInclinacion : 0.f;
        // Degrees per second: a full swing from one extreme to the other takes the whole time
        // constant, so levelling out from full tilt takes half of kTiempoNivel.
        const float turnRate = 2 * nuko::ControlNave::kInclinacion /
                               (a == Steer::Level ? nuko::ControlNave::kTiempoNivel : nuko::ControlNave::kTiempoGiro);
        if (leg > 0 && plan[leg] != plan[leg - 1]) total -= 2;
        if (a != Steer::Level) total -= 0.3f;
        // The small tolerance stops rounding in the summed steps from adding one more: 0.2 s is 6
        // steps, and a whole plan is 45.
        for (float lt = 0; lt < kLegs[leg] - 1e-4f; lt += kSim) {
            t += kSim;
            const float step = turnRate * kSim;
            s.tilt = s.tilt < target ? std::min(target, s.tilt + step) : std::max(target, s.tilt - step);
            const float vl = a == Steer::Level ? speed : speed + nuko::ControlNave::kExtraGiro;
            const float vy = a == Steer::Climb ? nuko::ControlNave::kSubida
                             : a == Steer::Dive ? -nuko::ControlNave::kSubida : 0.f;
            const float r = s.tilt * kRad;
            eng::Vec2 before = s.at;
            // Forward speed and climb are along the ship's own axes, so both are rotated by the
            // tilt to get the move in the world.
            s.at.x += (vl * std::cos(r) - vy * std::sin(r)) * kSim;
            s.at.y += (vl * std::sin(r) + vy * std::cos(r)) * kSim;
            // The floor and ceiling hold it in.
            s.at.y = std::clamp(s.at.y, seen.floor + kShipHalfY, seen.ceiling - kShipHalfY);
            if (s.at.y <= seen.floor + kShipHalfY + 0.6f || s.at.y >= seen.ceiling - kShipHalfY - 0.6f) total -= 1.5f;

            for (std::size_t i = 0; i < seen.rocks.size(); ++i) {
                if (hitRock[i]) continue;
                const Rock& rock = seen.rocks[i];
                const eng::Vec2 p = rock.at + rock.velocity * t;
                const float dx = std::max(0.f, std::abs(p.x - s.at.x) - kShipHalfX);
                const float dy = std::max(0.f, std::abs(p.y - s.at.y) - kShipHalfY);
                // Distance from the ship's box to the meteor's edge. A meteor of radius 1 whose
                // centre is 3.9 ahead at the same height gives dx = 2, dy = 0 and a gap of 1.
                const float gap = std::hypot(dx, dy) - rock.radius;
                if (gap < kMargin) {
                    hitRock[i] = true;
                    // A hit costs about 1200 at the start of the plan and 800 at its end, so even
                    // a late one outweighs the 400 of a ring.
                    total -= 1000 * (1.2f - 0.4f * t / 1.5f);  // sooner is surer
                } else if (gap < kMargin + 1) {
                    // Charged on every step spent this close, unlike a hit: a gap of 1 costs 4 *
                    // 0.35 = 1.4 each time.
                    total -= 4 * (kMargin + 1 - gap);  // a near miss is a risk
                }
            }
            for (std::size_t i = 0; i < seen.rings.size(); ++i) {
                const Ring& ring = seen.rings[i];
                // Counts only in the step that carries the ship's middle over the ring's x, so a
                // ring already behind at the start is ignored.
                if (crossed[i] || ring.lit || before.x > ring.x || s.at.x < ring.x) continue;
                crossed[i] = true;
                const float off = std::abs(s.at.y - ring.y);
                // The cost of a miss grows with its distance, which pulls plans towards the ring.
                // With half = 3, passing 2 off the middle earns 400 and passing 4 off costs 60 *
                // 1.5 = 90.
                total += off < ring.half - 0.5f ? 400 : -60 * (off - ring.half + 0.5f);
            }
            for (std::size_t i = 0; i < seen.bonuses.size(); ++i) {
                if (gotBonus[i]) continue;
                const eng::Vec2 d = seen.bonuses[i].at - s.at;
                if (std::abs(d.x) < kShipHalfX + 0.5f && std::abs(d.y) < kShipHalfY + 0.6f) {
                    gotBonus[i] = true;
                    total += seen.bonuses[i].worth;
                }
            }
        }
    }
    // Heading for the next ring not yet reached: the nearer it is, the more its height counts.
    for (std::size_t i = 0; i < seen.rings.size(); ++i) {
        const Ring& ring = seen.rings[i];
        if (crossed[i] || ring.lit || ring.x < s.at.x) continue;
        const float ahead = ring.x - s.at.x;
        // Per unit of height off the ring: 3 when it is 30 ahead, and never under 1.2, reached at
        // 48 and beyond.
        const float weight = 6 * std::clamp(1 - ahead / 60, 0.2f, 1.f);
        total -= weight * std::abs(s.at.y - ring.y);
        break;
    }
    (void)start;
    return total;
}

void FlightPilot::liftAll(eng::InputSystem& input) {
    Impl& m = *impl_;
    // Time 0 puts the last change far back, so the minimum hold does not delay the next press once
    // the clock is past 0.1 s.
    m.set(input, Steer::Level, 0);
}

void FlightPilot::steer(eng::World& world, eng::InputSystem& input, eng::Object& ship) {
    Impl& m = *impl_;
    auto* nave = ship.get<nuko::ControlNave>();
    const double now = world.unscaledTime();
    // Done before the early return, so meteor positions stay current while the ship is not being
    // steered.
    Seen seen = m.look(world, ship);
    if (!nave || !nave->Started || !nave->enabled() || m.done || world.timeScale() <= 0) {
        m.set(input, Steer::Level, now);
        return;
    }
    State s{ship.position().xy(), ship.eulerAngles().z};
    // Brings the angle to a signed tilt, as score compares it with targets either side of zero:
    // 350 becomes -10.
    if (s.tilt > 180) s.tilt -= 360;
    const float speed = nave->Velocidad;
    float best = -1e30f;
    std::array<Steer, 3> choice{Steer::Level, Steer::Level, Steer::Level};
    for (Steer a : kSteers)
        for (Steer b : kSteers)
            for (Steer c : kSteers) {
                std::array<Steer, 3> plan{a, b, c};
                float v = m.score(seen, s, speed, plan);
                if (a != m.acting) v -= 1;  // a little reluctance to change what the finger does
                if (v > best) best = v, choice = plan;
            }
    // A finger keeps what it does for a moment, as a hand would.
    if (choice[0] != m.acting && now - m.since < kMinHold) return;
    m.set(input, choice[0], now);
}

void FlightPilot::observe(eng::World& world, eng::Object& ship) {
    Impl& m = *impl_;
    (void)ship;
    const auto rings = world.findAllOfType<nuko::AroNuevointerludio>();
    // Fixed at the first count that is not empty; -1 marks that no ring has been seen, and
    // ringsInStage reports that as 0.
    if (m.ringsTotal < 0 && !rings.empty()) m.ringsTotal = int(rings.size());
    for (auto* ring : rings)
        if (ring->ComienzaAro || ring->TerminaAro) m.ringsLit.insert(ring->object().id());
    if (auto* bar = nuko::findOn<nuko::BarraNave>(world, nuko::ObjectNames::SliderFuel)) {
        const float fuel = bar->valor();
        // A meteor takes 0.085 at once; the drain takes 0.003 a step and a ring gives.
        if (m.lastFuel >= 0 && m.lastFuel - fuel > 0.05f) ++m.hitCount;
        // Stored on every reading, so the drop is measured from one call to the next. The initial
        // -1 keeps the first reading from counting as a hit.
        m.lastFuel = fuel;
        if (bar->terminada() && !m.done) {
            m.done = true;
            // Game time, not the real time steer uses for its finger, and taken once, when the bar
            // first reports its end.
            m.doneAt = world.time();
        }
    }
}

bool FlightPilot::finished() const { return impl_->done; }
double FlightPilot::finishTime() const { return impl_->doneAt; }
int FlightPilot::ringsPassed() const { return int(impl_->ringsLit.size()); }
int FlightPilot::ringsInStage() const { return std::max(0, impl_->ringsTotal); }
int FlightPilot::hits() const { return impl_->hitCount; }
int FlightPilot::presses() const { return impl_->climbs + impl_->dives; }

void FlightPilot::addTo(nlohmann::json& report) const {
    report["rings"] = ringsPassed();
    report["ringsInStage"] = ringsInStage();
    report["climbPresses"] = impl_->climbs;
    report["divePresses"] = impl_->dives;
}

}  // namespace nukoapp
