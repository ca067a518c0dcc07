#include "app/autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/autoplay_flight.h"
#include "app/autoplay_plan.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/render_system.h"
#include "engine/render/ui.h"
#include "game/bosses/SaludBoss.h"
#include "game/core/BotonRenacer.h"
#include "game/core/DibujadorCorazones.h"
#include "game/core/ManejadorNiveles.h"
#include "game/flight/ControlNave.h"
#include "game/shared/SaveData.h"
#include "game/shared/SceneLookup.h"
#include "game/shared/SceneNames.h"
#include "game/player/ControlNukoIphone.h"
#include "game/progress/EstadisticaBonus.h"
#include "game/progress/Estadisticas.h"
#include "game/shop/ContinuarTienda.h"
#include "game/weapons/DisparoSelectivoIphone.h"
#include "game/tutorial/Tutorial.h"
#include "game/tutorial/Tutorial2.h"

namespace nukoapp {

using nlohmann::json;
using pilot::Box;
using pilot::Thing;

namespace {

// The finger that taps buttons (the revive), apart from the two that hold the halves.
constexpr int kButtonTouch = 87;
constexpr int kTutorialTouch = 86;
constexpr double kReadTutorial = 1.5;  // seconds of real time a tutorial page is read

constexpr int kPlanEvery = 2;         // frames from one plan to the next
constexpr double kTapEvery = 0.27;    // seconds from one fire tap to the next
constexpr double kTapLength = 0.05;   // how long a fire tap stays down
constexpr float kAmmoLow = 0.12f;     // below this on the ammunition bar the pilot lets it refill
// The weapon shop holds the countdown until "continue": the pilot lets the panel slide in, then
// taps through it quickly enough to continue within the countdown's first 1.5 s, so a level plays
// from "Go" as it would without the shop.
constexpr double kReadShop = 0.3;       // seconds from the shop coming up to the first tap
constexpr double kBetweenShopTaps = 0.05;
constexpr double kReadPanel = 1.0;    // seconds a player takes to read the death panel once it is up
constexpr double kPanelTimeout = 6;   // no revive button by then: the level is lost
constexpr double kStallReported = 1;  // seconds without headway that make a stall worth reporting
constexpr float kTooFast = 80;        // units/s: an object that jumps this fast was moved, not moving
constexpr float kCruiseShare = 0.2f;  // cruise height: this far up the view
constexpr double kNoLevel = 5;        // seconds without Nuko on screen: there is no level to play

// What hurts Nuko on contact: by tag, or by a behaviour that hurts him without one.
constexpr std::string_view kHurtTags[] = {nuko::Tags::Enemigo,   nuko::Tags::ArmaEnemigo,       nuko::Tags::Pincho,
                                          nuko::Tags::Meteorito, nuko::Tags::MeteoritoDiamante, nuko::Tags::BoteTween,
                                          nuko::Tags::Hermite};
constexpr std::string_view kHurtBehaviours[] = {"ManejadorSalud", "ControlarPincho", "ManejadorBlancos", "TechoFaseFinal",
                                                "ManejadorLanzador", "ArmasEstadoEnemigo", "CuboFinalBoss",
                                                "ManejadorLaser"};
// What a shot of his can bring down: an enemy with a health handler.
constexpr std::string_view kHealthBehaviours[] = {"ManejadorSalud", "ManejadorLanzador"};
constexpr std::string_view kOwnShotTags[] = {nuko::Tags::ArmaNuko, nuko::Tags::Lanzallamas, nuko::Tags::BalaPelota,
                                             nuko::Tags::Armas};
// What is there only to be shot: the gift meteor at the close of a level, and a boss (its
// health handler; touching a boss costs nothing, its shots are what hurt).
constexpr std::string_view kTargetBehaviours[] = {"MeteoritoRegalo"};
bool isBoss(const eng::Object& o) { return o.get<nuko::SaludBoss>() != nullptr; }
constexpr std::string_view kHeartBehaviours[] = {"LlenarCorazon"};
constexpr std::string_view kPickupBehaviours[] = {"ActivarArmaIphone", "AddCompl", "Municion", "Corona"};

template <std::size_t N>
bool tagged(const eng::Object& o, const std::string_view (&tags)[N]) {
    return std::find(std::begin(tags), std::end(tags), o.tag()) != std::end(tags);
}

// A behaviour on the object (or the one above it) whose class name starts with one of `names`.
template <std::size_t N>
bool carries(const eng::Object& o, const std::string_view (&names)[N]) {
    for (const eng::Object* at = &o; at; at = at == &o ? at->parent() : nullptr)
        for (const auto& c : at->components())
            if (c && !c->isDestroyed())
                for (std::string_view n : names)
                    if (c->className().starts_with(n)) return true;
    return false;
}

Box boxOf(const eng::Bounds& b) { return {b.min.x, b.min.y, b.max.x, b.max.y}; }

// One of the pilot's fingers: a touch held on one half of the screen, pressed and lifted the
// way the window's keys and buttons hold theirs.
struct Finger {
    eng::InputSystem::Half half;
    bool down = false;
    double since = -1e9;  // real time of the last press or lift

    void set(eng::InputSystem& input, bool on, double now) {
        if (on == down) return;
        input.holdHalf(half, on);
        down = on;
        since = now;
    }
};

struct Seen {
    eng::Vec2 position;
    eng::Vec2 velocity;
    double time = 0;
};

}  // namespace

struct Autoplay::Impl {
    Finger jet{eng::InputSystem::Half::Left}, fire{eng::InputSystem::Half::Right};
    pilot::Motion motion;
    pilot::Aim aim;
    long long frames = 0;

    // Nuko as last seen.
    std::optional<Box> lastBody;
    double lastTime = 0;
    float vy = 0;
    bool started = false;  // he has run: the countdown is over
    bool dead = false;
    double deadSince = 0, panelSince = -1, lastButtonTap = -1e9;
    double lastTap = -1e9;
    // His gun, from his box's right side and his feet: a first guess level with his middle,
    // then where his shots are seen to start.
    eng::Vec2 muzzle{0.3f, 1.1f};
    float shotSpeed = 40;

    std::unordered_map<std::uint64_t, Seen> tracks;
    std::unordered_set<std::uint64_t> ownShots;
    std::unordered_map<std::uint64_t, eng::Vec2> stardustSeen;  // on screen last frame
    std::vector<std::pair<Box, std::string>> hazards;            // on screen last frame, by name

    // The run, for the report.
    std::string scene;
    int hits = 0, deaths = 0, revives = 0, presses = 0, taps = 0;
    int stardust = 0, stardustInLevel = 0;
    std::optional<int> lastIndice;
    json hitLog = json::array(), stalls = json::array(), missed = json::array();
    double stallTime = 0;
    eng::Vec2 stallAt;
    bool finished = false, gaveUp = false;
    bool sawNuko = false;
    double finishTime = 0, overSince = 0, now = 0, gameTime = 0;
    double tutorialSince = -1;   // real time a tutorial panel came up (-1: none up)
    bool tutorialDown = false;   // the finger on a tutorial panel, lifted the next frame
    double shopSince = -1, lastShopTap = -1e9;  // the shop came up; the last tap on it
    std::string clase;

    // In a flight stage the ship is flown instead (app/autoplay_flight.h).
    FlightPilot flight;
    bool flying = false;

    pilot::Scene look(eng::World& world, const eng::Object& player, const Box& body, double t);
    void aimFire(eng::World& world, eng::InputSystem& input, const pilot::Scene& scene, const Box& body, bool held);
    void tryRevive(eng::World& world, eng::InputSystem& input);
    bool readTutorial(eng::World& world, eng::InputSystem& input);
    void readShop(eng::World& world, eng::InputSystem& input);
    void liftAll(eng::InputSystem& input) {
        jet.set(input, false, now);
        fire.set(input, false, now);
    }
    void endStall(bool report) {
        if (report && stallTime >= kStallReported)
            stalls.push_back({{"x", stallAt.x}, {"y", stallAt.y}, {"seconds", stallTime}, {"at", gameTime}});
        stallTime = 0;
    }
};

Autoplay::Autoplay() : impl_(std::make_unique<Impl>()) {}
Autoplay::~Autoplay() = default;

// ---- seeing

pilot::Scene Autoplay::Impl::look(eng::World& world, const eng::Object& player, const Box& body, double t) {
    pilot::Scene s;
    s.muzzle = muzzle.y;
    eng::Camera* camera = nullptr;
    if (auto* render = world.findSystem<eng::RenderSystem>()) camera = render->mainCamera();
    eng::Rect2 view = camera ? camera->viewBounds() : eng::Rect2::fromCentre({body.cx(), body.cy()}, {24, 13.5f});
    s.floorY = view.min.y;
    s.cruiseY = view.min.y + kCruiseShare * view.size().y;

    // The HUD over his column of the screen: he should not fly up behind it.
    if (camera) {
        const float ppu = camera->pixelsPerUnit();
        const float column = (body.cx() - view.min.x) * ppu;
        float hudBottom = float(eng::kScreenHeight);
        auto consider = [&](const eng::UiElement& e) {
            if (!e.enabled() || !e.object().activeInHierarchy()) return;
            eng::Rect2 r = e.rect();  // y up
            if (r.empty() || r.min.y < eng::kScreenHeight * 0.6f) return;  // only what sits along the top
            if (r.max.x < column - 40 || r.min.x > column + 40) return;
            hudBottom = std::min(hudBottom, r.min.y);
        };
        for (auto* e : world.findAllOfType<eng::UiImage>()) consider(*e);
        for (auto* e : world.findAllOfType<eng::UiSlider>()) consider(*e);
        for (auto* e : world.findAllOfType<eng::UiButton>()) consider(*e);
        s.hudY = view.min.y + hudBottom / ppu;
    }

    auto* physics = world.findSystem<eng::PhysicsSystem>();
    if (!physics) return s;
    eng::Vec2 c = view.centre();
    float radius = 0.5f * std::hypot(view.size().x, view.size().y) + 1;
    std::unordered_map<std::uint64_t, Seen> next;
    std::unordered_set<std::uint64_t> shotsNow;
    std::unordered_map<std::uint64_t, eng::Vec2> stardustNow;
    hazards.clear();
    for (eng::Collider* col : physics->overlapCircle({c.x, c.y, 0}, radius)) {
        if (!col->enabled()) continue;
        const eng::Object& o = col->object();
        if (&o == &player || o.isDescendantOf(player)) continue;
        Box b = boxOf(col->bounds());
        if (b.x1 < view.min.x || b.x0 > view.max.x || b.y1 < view.min.y || b.y0 > view.max.y) continue;

        // How it moves: from where it was last frame, or its body's velocity when it is new.
        eng::Vec2 p = o.position().xy();
        eng::Vec2 v;
        eng::RigidBody* rb = col->attachedRigidBody();
        if (auto it = tracks.find(o.id()); it != tracks.end()) {
            v = it->second.velocity;
            if (t > it->second.time) {
                eng::Vec2 d = (p - it->second.position) / float(t - it->second.time);
                if (std::abs(d.x) > kTooFast || std::abs(d.y) > kTooFast) d = rb ? rb->velocity.xy() : eng::Vec2{};
                v = v * 0.4f + d * 0.6f;
            }
        } else if (rb) {
            v = rb->velocity.xy();
        }
        next[o.id()] = {p, v, t};

        if (tagged(o, kOwnShotTags)) {
            // A new shot near him shows where his gun is and how fast it shoots.
            shotsNow.insert(o.id());
            if (!ownShots.count(o.id()) && std::abs(b.cx() - body.x1) < 3 && b.cy() > body.y0 - 1 && b.cy() < body.y1 + 1) {
                muzzle = {b.cx() - body.x1, b.cy() - body.y0};
                if (rb && rb->velocity.x > 5) shotSpeed = rb->velocity.x;
            }
            continue;
        }
        Thing th;
        th.box = b;
        th.velocity = v;
        th.round = dynamic_cast<const eng::CircleCollider*>(col) != nullptr;
        if (o.compareTag(nuko::Tags::Stardust)) {
            // Picked stardust stays a moment, unseen: what a player sees is gone.
            if (auto* r = o.get<eng::Renderer>(); r && !r->enabled()) continue;
            th.kind = Thing::Stardust;
            stardustNow[o.id()] = p;
        } else if (carries(o, kTargetBehaviours) || isBoss(o)) {
            if (auto* r = o.get<eng::Renderer>(); r && !r->enabled()) continue;  // shot already
            th.kind = Thing::Target;
            th.shootable = true;
        } else if (tagged(o, kHurtTags) || carries(o, kHurtBehaviours)) {
            th.kind = Thing::Hazard;
            th.shootable = carries(o, kHealthBehaviours);
            hazards.emplace_back(b, o.name());
        } else if (carries(o, kHeartBehaviours)) {
            th.kind = Thing::Heart;
        } else if (carries(o, kPickupBehaviours)) {
            th.kind = Thing::Pickup;
        } else if (!col->isTrigger) {
            th.kind = Thing::Solid;
            th.ground = o.compareTag(nuko::Tags::Suelo);
            th.velocity = {};
        } else {
            continue;  // a trigger of the level's own (the close, a pad): nothing to steer by
        }
        s.things.push_back(th);
    }
    tracks = std::move(next);
    ownShots = std::move(shotsNow);
    // Stardust that left the screen behind him was missed (what he picks vanishes beside him).
    for (auto& [id, at] : stardustSeen)
        if (!stardustNow.count(id) && at.x < view.min.x + 1.5f) missed.push_back({{"x", at.x}, {"y", at.y}});
    stardustSeen = std::move(stardustNow);
    return s;
}

// ---- acting

void Autoplay::steer(eng::World& world, eng::InputSystem& input) {
    Impl& m = *impl_;
    m.now = world.unscaledTime();
    eng::Object* player = world.findWithTag(nuko::Tags::Player);
    if (m.flying && (!player || m.finished)) {
        m.flight.liftAll(input);
        return;
    }
    if (!player || m.finished || m.gaveUp) {
        m.liftAll(input);
        return;
    }
    if (player->get<nuko::ControlNave>()) {
        m.flying = true;
        m.flight.steer(world, input, *player);
        return;
    }
    auto* control = player->get<nuko::ControlNukoIphone>();
    if (m.started && control && !control->enabled()) {
        m.liftAll(input);
        m.tryRevive(world, input);
        return;
    }
    auto* cc = player->get<eng::CharacterController>();
    if (!cc || !cc->isRegistered()) return;

    const Box body = boxOf(cc->bounds());
    const double t = world.time();
    float dt = 0;
    if (m.lastBody && t > m.lastTime) {
        dt = float(t - m.lastTime);
        float vx = (body.x0 - m.lastBody->x0) / dt;
        m.vy = (body.y0 - m.lastBody->y0) / dt;
        if (vx > 1) {
            m.started = true;
            m.motion.run = std::max(m.motion.run * 0.9f + vx * 0.1f, vx);
        }
    }
    m.lastBody = body;
    m.lastTime = t;
    // A tutorial panel stops the game: read it, then tap the side it teaches.
    if (m.readTutorial(world, input)) return;
    // The weapon shop over the countdown: through its tutorial, then on.
    m.readShop(world, input);
    // Nothing to do before "Go", nor while the game stands still (paused, the death panel).
    if (!m.started || world.timeScale() <= 0) {
        m.liftAll(input);
        return;
    }

    pilot::Scene scene = m.look(world, *player, body, t);
    if (auto* hearts = nuko::findOn<nuko::DibujadorCorazones>(world, nuko::ObjectNames::DibujadorCorazones)) {
        // What a player reads from the hearts and the blink: a hit just taken, a heart missing.
        scene.hurt = hearts->Indice > 0;
        if (!hearts->HitNuko) scene.hurtCooldown = 0.5f;
    }

    pilot::Nuko n;
    n.body = body;
    n.vy = m.vy;
    n.holding = m.jet.down;
    n.phase = float(m.now - m.jet.since);
    std::vector<std::size_t> solids;
    for (std::size_t i = 0; i < scene.things.size(); ++i)
        if (scene.things[i].kind == Thing::Solid) solids.push_back(i);
    n.grounded = pilot::standing(body, scene, solids);
    n.climb = m.jet.down ? m.vy + (n.grounded ? 0.f : m.motion.gravity * dt) : 0.f;

    // Held in his bubble at the close he does not run: he flies up to the gift and shoots it.
    pilot::Motion motion = m.motion;
    if (control && control->IsBurbuja) motion.run = 0;

    // A new plan every other frame; the hand keeps the last one's first height in between.
    if (m.frames++ % kPlanEvery == 0) m.aim = pilot::choose(n, motion, scene, m.aim).aim;
    bool hold = pilot::handHolds(n, m.aim.first(), motion);
    if (hold && !m.jet.down) ++m.presses;
    m.jet.set(input, hold, m.now);
    m.aimFire(world, input, scene, body, control && control->IsBurbuja);
}

void Autoplay::Impl::aimFire(eng::World& world, eng::InputSystem& input, const pilot::Scene& scene, const Box& body,
                             bool held) {
    if (fire.down) {
        if (now - fire.since >= kTapLength) fire.set(input, false, now);
        return;
    }
    if (now - lastTap < kTapEvery) return;
    // Let the bar refill rather than jam the gun; held at the close, what is left goes at the gift.
    // A special weapon (the weapon icon shows it) never refills: it fires until it is spent.
    bool especial = false;
    if (eng::Object* nuko = world.findWithTag(nuko::Tags::Player))
        if (auto* armas = nuko->get<nuko::DisparoSelectivoIphone>()) especial = armas->NumeroDeArma != 0;
    if (!held && !especial)
        if (auto* slider = nuko::findOn<eng::UiSlider>(world, nuko::ObjectNames::SliderAmmo))
            if (slider->value < kAmmoLow) return;
    const float mx = body.x1 + muzzle.x, my = body.y0 + muzzle.y;
    for (const Thing& th : scene.things) {
        if (!th.shootable || th.box.x1 < mx) continue;
        float flight = std::max(0.f, th.box.x0 - mx) / std::max(5.f, shotSpeed - th.velocity.x);
        Box there = th.box.moved(th.velocity.x * flight, th.velocity.y * flight).grown(0.25f);
        if (my < there.y0 || my > there.y1) continue;
            fire.set(input, true, now);
        lastTap = now;
        ++taps;
        return;
    }
}

void Autoplay::Impl::tryRevive(eng::World& world, eng::InputSystem& input) {
    if (!dead) return;
    auto* button = world.findOfType<nuko::BotonRenacer>();
    eng::Vec2 centre;
    bool shown = false;
    if (button)
        if (auto* ui = button->object().get<eng::UiElement>()) shown = ui->screenCentre(centre);
    const bool paid = lastButtonTap > deadSince;
    if (!shown) {
        panelSince = -1;
        // Once paid, the panel goes and the countdown runs until he is back.
        if (!paid && now - deadSince > kPanelTimeout) {
            gaveUp = true;
            overSince = now;
        }
        return;
    }
    // A player reads the panel (the price, the wallet) before tapping.
    if (panelSince < 0) panelSince = now;
    if (now - panelSince < kReadPanel || now - lastButtonTap < 2) return;
    if (paid) {
        gaveUp = true;  // the tap did not take: the revive was not paid
        overSince = now;
        return;
    }
    if (nuko::SaveData(world).wallet() < button->PrecioStardust) {
        gaveUp = true;  // a player without the stardust leaves the level here
        overSince = now;
        return;
    }
    input.touchDown(kButtonTouch, centre);
    input.touchUp(kButtonTouch);
    lastButtonTap = now;
}

// The weapon shop buys nothing: while the shop tutorial's arrow shows, the control it points at
// is tapped (its gifts are free), then "continue", which lets the countdown go on.
void Autoplay::Impl::readShop(eng::World& world, eng::InputSystem& input) {
    auto* seguir = world.findOfType<nuko::ContinuarTienda>();
    if (!seguir || seguir->Cerrada) {
        shopSince = -1;
        return;
    }
    eng::UiButton* target = seguir->object().get<eng::UiButton>();
    if (auto* t = world.findOfType<nuko::Tutorial2>()) {
        const std::pair<const eng::ObjectRef*, const eng::Ref<eng::UiButton>*> pasos[] = {
            {&t->ArrowWeapon, &t->BotonWeapon}, {&t->ArrowBullet, &t->BotonBullet},
            {&t->ArrowHeart, &t->BotonCorazon}, {&t->ArrowContinue, &t->BotonContinuar}};
        for (const auto& [flecha, control] : pasos)
            if (*flecha && (*flecha)->activeInHierarchy() && *control) target = control->get();
    }
    auto& ui = world.system<eng::UiSystem>();
    eng::Vec2 centre;
    if (!target || !ui.reachable(target) || !target->screenCentre(centre)) return;  // still sliding in
    if (shopSince < 0) shopSince = now;
    if (now - shopSince < kReadShop || now - lastShopTap < kBetweenShopTaps) return;
    input.touchDown(kButtonTouch, centre);
    input.touchUp(kButtonTouch);
    lastShopTap = now;
}

// A tutorial panel is read for a while like a player would, then closed: the last page on its
// right half (which finishes the tutorial), the others on their left half, a page without a
// continue button with any tap. True while a panel holds the game.
bool Autoplay::Impl::readTutorial(eng::World& world, eng::InputSystem& input) {
    if (tutorialDown) {
        input.touchUp(kTutorialTouch);
        tutorialDown = false;
        return true;
    }
    auto* pagina = world.findOfType<nuko::ContinuarTutorial>();
    auto* panel = world.findOfType<nuko::AnimarTutorial>();
    const bool gui2 = panel && panel->GUI2;
    if (!pagina && !gui2) {
        tutorialSince = -1;
        return false;
    }
    if (world.timeScale() > 0) return false;
    liftAll(input);
    if (tutorialSince < 0) tutorialSince = now;
    if (now - tutorialSince < kReadTutorial) return true;
    const float x = pagina && !pagina->IsTutorial3 ? input.screenWidth() * 0.25f : input.screenWidth() * 0.75f;
    input.touchDown(kTutorialTouch, {x, input.screenHeight() * 0.5f});
    tutorialDown = true;
    tutorialSince = -1;
    return true;
}

// ---- keeping count

void Autoplay::observe(eng::World& world) {
    Impl& m = *impl_;
    m.now = world.unscaledTime();
    m.gameTime = world.time();
    m.scene = world.sceneName();
    if (world.findWithTag(nuko::Tags::Player)) m.sawNuko = true;
    if (auto* hearts = nuko::findOn<nuko::DibujadorCorazones>(world, nuko::ObjectNames::DibujadorCorazones)) {
        if (m.lastIndice && hearts->Indice > *m.lastIndice) {
            m.hits += hearts->Indice - *m.lastIndice;
            json hit{{"at", m.gameTime}};
            if (m.lastBody) {
                // The hazard nearest to him is the likely culprit.
                const Box& me = *m.lastBody;
                const std::string* by = nullptr;
                float best = 4;
                for (auto& [b, name] : m.hazards) {
                    float d = std::max({b.x0 - me.x1, me.x0 - b.x1, b.y0 - me.y1, me.y0 - b.y1, 0.f});
                    if (d < best) best = d, by = &name;
                }
                hit.update({{"x", me.x0}, {"y", me.y0}});
                if (by) hit["by"] = *by;
            }
            m.hitLog.push_back(hit);
        }
        m.lastIndice = hearts->Indice;
    }
    if (auto* keeper = nuko::findOn<nuko::ManejadorNiveles>(world, nuko::ObjectNames::ManejadorNiveles)) m.stardust = keeper->Stardust;
    if (eng::Object* ship = world.findWithTag(nuko::Tags::Player); ship && ship->get<nuko::ControlNave>()) {
        // A flight stage is over when its fuel is: the results come up and are stored a few
        // seconds later.
        m.flying = true;
        if (m.stardustInLevel == 0) m.stardustInLevel = int(world.findAllWithTag(nuko::Tags::Stardust).size());
        m.flight.observe(world, *ship);
        m.hits = m.flight.hits();
        m.presses = m.flight.presses();
        if (m.flight.finished() && !m.finished) {
            m.finished = true;
            m.finishTime = m.flight.finishTime();
            m.overSince = m.now + FlightPilot::kResultsAfter;
        }
        if (auto* results = nuko::findOn<nuko::EstadisticaBonus>(world, nuko::ObjectNames::FinEscena))
            m.clase = results->Clase;  // rated 3 s after the fuel is gone
        return;
    }
    if (auto* results = nuko::findOn<nuko::Estadisticas>(world, nuko::ObjectNames::FinEscena)) {
        m.stardustInLevel = results->NumStartdustTotal;
        // A pause rates the run too ("SC" on the pause view): the level is over when the end
        // panel's own group comes up, and its class is the one the panel gives a moment later.
        const eng::Object* fin = results->ObjetosFin.get();
        bool over = fin ? fin->activeInHierarchy() : !results->Clase.empty();
        if (!m.finished && over) {
            m.finished = true;
            m.finishTime = m.gameTime;
            m.overSince = m.now + nuko::Estadisticas::kEsperaPanel;
            m.endStall(false);  // he stood still at the close: that is the end, not a wall
        }
        if (m.finished) m.clase = results->Clase;
    }

    eng::Object* player = world.findWithTag(nuko::Tags::Player);
    auto* control = player ? player->get<nuko::ControlNukoIphone>() : nullptr;
    bool deadNow = m.started && control && !control->enabled();
    if (deadNow && !m.dead) {
        ++m.deaths;
        m.deadSince = m.now;
        m.endStall(true);
    } else if (!deadNow && m.dead) {
        ++m.revives;
    }
    m.dead = deadNow;

    // Headway: a stretch in which he did not get on is reported once he gets on again. Held in
    // his bubble at the close is no stall.
    const bool held = control && control->IsBurbuja;
    if (held) m.endStall(false);
    if (m.started && !m.finished && !m.dead && !held && world.deltaTime() > 0 && player)
        if (auto* cc = player->get<eng::CharacterController>()) {
            Box b = boxOf(cc->bounds());
            float expected = m.motion.run * world.deltaTime();
            if (m.lastBody && b.x0 - m.lastBody->x0 < 0.25f * expected) {
                if (m.stallTime == 0) m.stallAt = {b.x0, b.y0};
                m.stallTime += world.deltaTime();
            } else if (m.stallTime > 0) {
                m.endStall(true);
            }
        }
}

bool Autoplay::over(double seconds) const {
    const Impl& m = *impl_;
    if (!m.sawNuko) return m.now >= kNoLevel;
    return (m.finished || m.gaveUp) && m.now - m.overSince >= seconds;
}

json Autoplay::report() const {
    const Impl& m = *impl_;
    json stalls = m.stalls;
    if (!m.finished && m.stallTime >= kStallReported)
        stalls.push_back({{"x", m.stallAt.x}, {"y", m.stallAt.y}, {"seconds", m.stallTime}, {"at", m.gameTime}});
    json out{{"scene", m.scene},
                {"finished", m.finished},
                {"class", m.clase},
                {"finishTime", m.finished ? json(m.finishTime) : json(nullptr)},
                {"gameTime", m.gameTime},
                {"hits", m.hits},
                {"deaths", m.deaths},
                {"revives", m.revives},
                {"gaveUp", m.gaveUp},
                {"stardust", m.stardust},
                {"stardustInLevel", m.stardustInLevel},
                {"jetPresses", m.presses},
                {"fireTaps", m.taps},
                {"hitLog", m.hitLog},
                {"stardustMissed", m.missed},
                {"stalls", stalls}};
    if (m.flying) m.flight.addTo(out);
    return out;
}

bool Autoplay::steered() const { return impl_->sawNuko; }

std::string Autoplay::summary() const {
    const Impl& m = *impl_;
    if (!m.sawNuko) return "autoplay: " + m.scene + " has no Nuko to play (it plays on-foot levels)";
    char line[256];
    if (m.flying) {
        std::snprintf(line, sizeof line, "autoplay: %s %s at %.1f s (class %s): %d/%d rings, %d/%d stardust, %d hits",
                      m.scene.c_str(), m.finished ? "finished" : "not finished", m.finished ? m.finishTime : m.gameTime,
                      m.clase.c_str(), m.flight.ringsPassed(), m.flight.ringsInStage(), m.stardust, m.stardustInLevel,
                      m.hits);
        return line;
    }
    if (m.finished)
        std::snprintf(line, sizeof line, "autoplay: %s finished at %.1f s (class %s): %d/%d stardust, %d hits, %d deaths",
                      m.scene.c_str(), m.finishTime, m.clase.c_str(), m.stardust, m.stardustInLevel, m.hits, m.deaths);
    else
        std::snprintf(line, sizeof line, "autoplay: %s not finished at %.1f s%s: %d/%d stardust, %d hits, %d deaths",
                      m.scene.c_str(), m.gameTime, m.gaveUp ? " (lost, no revive paid)" : "", m.stardust,
                      m.stardustInLevel, m.hits, m.deaths);
    return line;
}

}  // namespace nukoapp
