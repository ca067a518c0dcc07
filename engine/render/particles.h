#pragma once
// Particle emitters: many small tinted sprites born at an object, flying, fading and dying.
//
// An emitter plays for `duration` seconds (over and over when `looping`), emitting `rate`
// particles per second while its `emitting` flag is on, plus `burstCount` at once at the start
// of every cycle; burst(n) emits n more at any time. stop() ends emission and lets the live
// particles finish; clear() removes the live ones. Each particle gets a random speed, direction
// (inside `spread` degrees around `direction`), lifetime and start position (within `radius`)
// from the world's seeded random source, so a run repeats exactly. Over its life its size runs
// from startSize to endSize and its colour follows `colorOverLife`. Particles live in a pool of
// `maxParticles` made at awake: a full pool drops new particles, and nothing is allocated per
// frame. The simulation steps in lateUpdate by game time (a disabled emitter stands still and is
// not drawn; deactivating the object stops and clears it).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/render_system.h"

namespace eng {

enum class ParticleSpace { World, Local };
ENG_ENUM(ParticleSpace, std::string_view{"world"}, std::string_view{"local"})

// A colour at a point of a particle's life (0 birth, 1 death). In data {"time": t, "color": c}.
struct ColorKey {
    float time = 0;
    Color color = Color::white();
    constexpr bool operator==(const ColorKey&) const = default;
};
void to_json(Json& j, const ColorKey& k);
void from_json(const Json& j, ColorKey& k);
const FieldType& fieldType(FieldTag<ColorKey>);

// The colour at `t` (0..1) of a list of keys sorted by time, linearly between neighbours, the
// first key's before it and the last key's after it; white when there are none.
Color evaluateColorKeys(const std::vector<ColorKey>& keys, float t);

struct Particle {
    Vec2 position;  // world units, in world or emitter space
    Vec2 velocity;  // units per second
    float age = 0;
    float lifetime = 1;
    float life() const { return lifetime > 0 ? clamp01(age / lifetime) : 1.f; }
};

class ParticleEmitter : public Renderer {
public:
    // Out of line: the vertex list holds SDL vertices, known by name only here.
    ParticleEmitter();
    ~ParticleEmitter() override;

    SpriteRef sprite{"particle_soft"};
    bool playOnAwake = true;
    bool looping = true;
    float duration = 5;         // seconds of one cycle
    bool emitting = true;       // emission on or off (bursts from code ignore it)
    float rate = 10;            // particles per second while playing and emitting
    int burstCount = 0;         // particles at the start of every cycle
    float speedMin = 1, speedMax = 2;           // units per second
    float direction = 90;       // degrees, counter-clockwise from +x (90: up), turned with the object
    float spread = 360;         // the width of the cone, degrees
    float radius = 0;           // particles start within this distance of the object
    float lifetimeMin = 1, lifetimeMax = 1;     // seconds
    float startSize = 0.5f, endSize = 0.5f;     // world units
    std::vector<ColorKey> colorOverLife;        // empty: white
    Vec2 gravity{};             // units per second squared
    ParticleSpace simulationSpace = ParticleSpace::World;
    int maxParticles = 100;

    void play();
    void stop();
    void clear();
    void burst(int count);
    void setEmitting(bool on) { emitting = on; }

    // Playing: within its cycles (until stop, or the end of a non-looping duration).
    bool isPlaying() const { return playing_; }
    // Playing or with live particles.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle.
    float cycleTime() const { return cycleTime_; }
    // A live particle's colour and size now.
    Color colorOf(const Particle& p) const { return evaluateColorKeys(colorOverLife, p.life()); }
    float sizeOf(const Particle& p) const { return lerp(startSize, endSize, p.life()); }
    // A particle's position in the world.
    Vec2 worldPositionOf(const Particle& p) const;

    // One step of the simulation (lateUpdate calls it with the frame's game time).
    void simulate(float dt);

    Rect2 worldBounds() const override;
    void draw(DrawContext& dc) override;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

    ENG_FIELDS(ParticleEmitter, sortingOrder, sprite, playOnAwake, looping, duration, emitting, rate, burstCount, speedMin,
               speedMax, direction, spread, radius, lifetimeMin, lifetimeMax, startSize, endSize, colorOverLife, gravity,
               simulationSpace, maxParticles)

private:
    void emitOne();
    void checkSettings();

    std::vector<Particle> particles_;  // reserved to maxParticles
    std::vector<SDL_Vertex> vertices_; // reused by every draw
    bool playing_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;  // fractional particles owed by `rate`
};

}  // namespace eng
