/*
 * Keeps a pool of short-lived particles and turns them into one textured triangle list for each
 * camera. play() checks the settings and starts a cycle with a burst; lateUpdate() then drives
 * simulate(), which ages and moves the live particles before it emits new ones, so a newborn first
 * moves in the next step. Rate emission and bursts both go through emitOne(), which enforces the
 * pool limit and draws on the world's random source. Colour and size are not stored but worked out
 * from a particle's age when draw() or worldBounds() asks.
 */
#include "engine/render/particles.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/json_fields.h"

namespace eng {

ParticleEmitter::ParticleEmitter() = default;
ParticleEmitter::~ParticleEmitter() = default;

namespace {

SDL_Color toSdl(Color c) {
    // Clamping comes first because a value past 255 does not fit a Uint8: 1.5 gives 255, and 0.5
    // gives 127.5, rounded to 128.
    auto byte = [](float v) { return Uint8(std::lround(clamp01(v) * 255.f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

constexpr int kMaxPool = 100000;
// Float sums of frame times land a hair either side of round numbers.
constexpr float kSlack = 1e-4f;

}  // namespace

// ---- colour keys

void to_json(Json& j, const ColorKey& k) {
    Json c;
    to_json(c, k.color);
    j = Json{{"time", k.time}, {"color", c}};
}

// A member missing from the object leaves that field of k as it was; an unknown one is an error,
// so a misspelt name does not pass silently.
void from_json(const Json& j, ColorKey& k) {
    if (!j.is_object()) throw DataError("a colour key {\"time\": 0..1, \"color\": ...}, got " + describeJsonType(j));
    for (auto& [key, v] : j.items())
        if (key != "time" && key != "color")
            throw DataError("a colour key has \"time\" and \"color\"; \"" + key + "\" is not one of them");
    if (j.contains("time")) {
        const Json& t = j.at("time");
        if (!t.is_number()) throw DataError("time: a number in 0..1, got " + describeJsonType(t));
        k.time = t.get<float>();
    }
    if (j.contains("color")) {
        try {
            from_json(j.at("color"), k.color);
        } catch (const std::exception& e) {
            throw DataError(std::string("color: ") + e.what());
        }
    }
}

Color evaluateColorKeys(const std::vector<ColorKey>& keys, float t) {
    if (keys.empty()) return Color::white();
    if (t <= keys.front().time) return keys.front().color;
    // Finds the first key at or after t and blends from the one before it. With keys at 0.2 and
    // 0.6, t = 0.3 lies a quarter of the way between them. Two keys at the same time make a sudden
    // change of colour there.
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].time) continue;
        const ColorKey& a = keys[i - 1];
        const ColorKey& b = keys[i];
        float span = b.time - a.time;
        return span > 0 ? lerp(a.color, b.color, (t - a.time) / span) : b.color;
    }
    return keys.back().color;
}

// ---- emitter

void ParticleEmitter::checkSettings() {
    // The message prefix is built only when there is something to say: play() runs this
    // every time, and a pooled effect plays many times a second.
    auto who = [this] { return "ParticleEmitter on \"" + object().name() + "\": "; };
    if (maxParticles < 0 || maxParticles > kMaxPool) {
        world().warn(who() + "maxParticles " + std::to_string(maxParticles) + " is outside 0.." + std::to_string(kMaxPool));
        maxParticles = std::clamp(maxParticles, 0, kMaxPool);
    }
    // Written as a negated test so that NaN, which fails every comparison, is caught too.
    if (!(rate >= 0)) {
        world().warn(who() + "rate " + std::to_string(rate) + " is negative; no particles are emitted by rate");
        rate = 0;
    }
    if (burstCount < 0) burstCount = 0;
    if (!(duration >= 0)) duration = 0;
    // A duration below kSlack would keep the cycle loop in simulate() true even at cycleTime_ 0,
    // so a non-zero duration needs a floor; zero itself means no cycles.
    if (duration > 0 && duration < 0.01f) {
        world().warn(who() + "duration " + std::to_string(duration) + " is too short for a cycle; 0.01 s is used");
        duration = 0.01f;
    }
    if (!(lifetimeMin >= 0) || !(lifetimeMax >= 0)) {
        world().warn(who() + "a negative lifetime; particles die at once");
        lifetimeMin = std::max(lifetimeMin, 0.f);
        lifetimeMax = std::max(lifetimeMax, 0.f);
    }
    if (lifetimeMin > lifetimeMax) std::swap(lifetimeMin, lifetimeMax);
    if (speedMin > speedMax) std::swap(speedMin, speedMax);
    auto byTime = [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; };
    // Sorting asks for a scratch buffer even when there is nothing to move.
    if (!std::is_sorted(colorOverLife.begin(), colorOverLife.end(), byTime))
        std::stable_sort(colorOverLife.begin(), colorOverLife.end(), byTime);
    particles_.reserve(std::size_t(maxParticles));
    vertices_.reserve(std::size_t(maxParticles) * 6);
}

void ParticleEmitter::awake() {
    Renderer::awake();
    checkSettings();
}

void ParticleEmitter::onEnable() {
    if (playOnAwake) play();
}

void ParticleEmitter::onDisable() {
    // Stopping here lets the next onEnable() start a new cycle, since play() does nothing while
    // playing_ is set.
    stop();
    clear();
    Renderer::onDisable();
}

void ParticleEmitter::play() {
    if (playing_) return;
    checkSettings();  // code may have changed the settings since awake
    playing_ = true;
    cycleTime_ = 0;
    emitDebt_ = 0;
    burst(burstCount);
}

void ParticleEmitter::stop() { playing_ = false; }

void ParticleEmitter::clear() { particles_.clear(); }

void ParticleEmitter::burst(int count) {
    // Ignores playing_ and emitting. What does not fit the pool is dropped, and a negative count
    // emits nothing.
    int room = std::max(0, maxParticles - particleCount());
    for (int i = 0, n = std::min(count, room); i < n; ++i) emitOne();
}

void ParticleEmitter::emitOne() {
    if (particleCount() >= maxParticles) return;
    // maxParticles may have been raised since the last check; growing once here avoids repeated
    // reallocation as the pool fills.
    if (particles_.capacity() < std::size_t(maxParticles)) particles_.reserve(std::size_t(maxParticles));
    Random& rng = world().random();
    bool local = simulationSpace == ParticleSpace::Local;
    // A local particle gets the object's turn later, through the world matrix; adding it here
    // would turn it twice. A world particle takes the turn at birth and keeps its course
    // afterwards.
    float turn = local ? 0.f : object().eulerAngles().z;
    float angle = (direction + turn + rng.range(-spread * 0.5f, spread * 0.5f)) * kDegToRad;
    float speed = rng.range(speedMin, speedMax);
    Particle p;
    p.lifetime = rng.range(lifetimeMin, lifetimeMax);
    p.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
    if (radius > 0) {
        // The square root spreads births evenly over the disc's area: a random 0.25 lands at half
        // the radius, which encloses a quarter of the area. Without it they would crowd the
        // centre.
        float r = radius * std::sqrt(rng.value());
        float a = rng.range(0.f, 360.f) * kDegToRad;
        p.position = Vec2{std::cos(a), std::sin(a)} * r;
    }
    if (!local) p.position += object().position().xy();
    particles_.push_back(p);
}

void ParticleEmitter::simulate(float dt) {
    if (!(dt > 0)) return;
    // Age and move the live particles, keeping birth order (older ones are drawn first).
    std::size_t keep = 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        // keep never passes i, so survivors move down without overwriting one not yet read.
        particles_[keep++] = p;
    }
    particles_.resize(keep);

    if (!playing_) return;
    float active = dt;
    // A last step counts only up to the end: with duration 1, cycleTime_ 0.95 and dt 0.1, rate
    // emission covers 0.05 s.
    if (!looping && duration - cycleTime_ < active) active = std::max(0.f, duration - cycleTime_);
    if (emitting && rate > 0) {
        // Carries fractions between frames: at rate 10 and steps of 0.016 s the debt grows by
        // 0.16, reaches 1.12 on the seventh step, emits one and keeps 0.12. Particles refused by a
        // full pool are still paid off, so they do not pour out later.
        emitDebt_ += rate * active;
        int n = int(emitDebt_ + kSlack);  // 10 per second for 0.1 s is one particle, float sums or not
        emitDebt_ = std::max(0.f, emitDebt_ - float(n));
        for (int i = 0; i < n; ++i) emitOne();
    }
    cycleTime_ += dt;
    if (duration <= 0 && looping) return;  // no cycles: plays until stopped
    if (cycleTime_ + kSlack < duration) return;
    if (!looping) {
        cycleTime_ = duration;
        playing_ = false;
        return;
    }
    // A long frame can end several cycles, each starting the next with its burst: cycleTime_ 1.2
    // with duration 0.5 goes to 0.7, then 0.2, with two bursts.
    while (cycleTime_ + kSlack >= duration) {
        cycleTime_ = std::max(0.f, cycleTime_ - duration);
        burst(burstCount);
    }
}

void ParticleEmitter::lateUpdate() { simulate(world().deltaTime()); }

Vec2 ParticleEmitter::worldPositionOf(const Particle& p) const {
    // Applied at each query, so live local particles follow the object as it moves.
    if (simulationSpace == ParticleSpace::Local) return object().worldMatrix().apply(p.position);
    return p.position;
}

Rect2 ParticleEmitter::worldBounds() const {
    Rect2 r;
    for (const Particle& p : particles_) {
        float half = std::fabs(sizeOf(p)) * 0.5f;
        r = r.merged(Rect2::fromCentre(worldPositionOf(p), {half, half}));
    }
    return r;
}

void ParticleEmitter::draw(DrawContext& dc) {
    if (particles_.empty() || !sprite || !dc.camera()) return;
    float ppu = dc.pixelsPerUnit();
    float aspect = dc.spriteAspect(sprite.name());
    if (!(aspect > 0)) aspect = 1;
    // Sized for the largest a particle gets, so one texture serves the whole batch and small
    // particles shrink it. pixelScale converts logical to output pixels here; the vertices stay
    // logical.
    float biggest = std::max(std::fabs(startSize), std::fabs(endSize)) * ppu * dc.pixelScale();
    int tw = RenderSystem::rasterSize(biggest * std::min(1.f, aspect));
    int th = RenderSystem::rasterSize(biggest / std::max(1.f, aspect));
    // Can be null while the render system is gathering pictures; the call still notes the one
    // needed, and drawTriangles() then draws nothing.
    SDL_Texture* tex = dc.spriteTexture(sprite.name(), tw, th);
    float z = object().position().z;
    vertices_.clear();
    for (const Particle& p : particles_) {
        Vec2 c = dc.toScreen(Vec3(worldPositionOf(p), z));
        float s = std::fabs(sizeOf(p)) * ppu;
        // The longer side of the sprite is `size` long.
        Vec2 half = aspect >= 1 ? Vec2{s * 0.5f, s * 0.5f / aspect} : Vec2{s * 0.5f * aspect, s * 0.5f};
        SDL_Color col = toSdl(colorOf(p));
        SDL_Vertex tl{{c.x - half.x, c.y - half.y}, col, {0, 0}}, tr{{c.x + half.x, c.y - half.y}, col, {1, 0}};
        SDL_Vertex bl{{c.x - half.x, c.y + half.y}, col, {0, 1}}, br{{c.x + half.x, c.y + half.y}, col, {1, 1}};
        // Two triangles share the diagonal from tl to br. Six vertices per particle is what
        // checkSettings() reserves for.
        vertices_.insert(vertices_.end(), {tl, tr, br, tl, br, bl});
    }
    dc.drawTriangles(vertices_, tex);
}

ENG_REGISTER(ParticleEmitter, ENG_METHOD(ParticleEmitter, play), ENG_METHOD(ParticleEmitter, stop),
             ENG_METHOD(ParticleEmitter, clear), ENG_METHOD(ParticleEmitter, burst),
             ENG_METHOD(ParticleEmitter, setEmitting));

const FieldType& fieldType(FieldTag<ColorKey>) { return detail::JsonField<ColorKey>::type; }

}  // namespace eng
