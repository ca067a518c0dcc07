#pragma once
// A rigid body: moves its object by velocity (and gravity when asked), and carries the
// colliders of its object and of its descendants that have no body of their own.
//
// A body whose colliders are all triggers is moved by the physics system directly; a body
// with a solid collider is simulated by Box2D (pushed by and pushing other solids, continuous
// collision when it moves fast). Either way its moves are swept for trigger contacts.

#include <vector>

#include "engine/core/object.h"
#include "engine/core/serialize.h"

class b2Body;

namespace eng {

class Collider;
class PhysicsSystem;

// How addForce reads its vector: a force over the fixed step, an acceleration over the fixed
// step, an impulse, or a change of velocity (the last two at once, the first two scaled by dt).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class RigidBody : public Component {
public:
    Vec3 velocity{};            // world units per second; z is kept but ignored
    float angularVelocity = 0;  // degrees per second about z
    float mass = 1;
    bool isKinematic = false;   // moved only by its velocity and transform; forces do nothing
    bool useGravity = false;    // the physics system's gravity (see PhysicsSystem::setGravity)
    float drag = 0;             // linear damping per second
    float angularDrag = 0.05f;
    bool freezeRotation = false;

    // World axes.
    void addForce(Vec3 f, ForceMode mode = ForceMode::Force);
    // The object's own axes (its rotation about z).
    void addRelativeForce(Vec3 f, ForceMode mode = ForceMode::Force);
    void addVelocityChange(Vec3 dv) { addForce(dv, ForceMode::VelocityChange); }
    // Pushes away from `centre`, full strength there and fading to nothing at `radius`
    // (radius 0: full strength at any distance). Nothing beyond the radius.
    void addExplosionForce(float force, Vec3 centre, float radius, ForceMode mode = ForceMode::Force);

    Vec3 position() const { return object().position(); }
    // True while Box2D simulates the body (it has a solid collider).
    bool isSimulated() const { return b2_ != nullptr; }
    const std::vector<Collider*>& attachedColliders() const { return attached_; }

    // With room for its first colliders, so that a copy joining the physics in play (a shot)
    // finds it; copies of the body keep it.
    RigidBody() { attached_.reserve(2); }
    void onEnable() override;
    void onDisable() override;
    ~RigidBody() override;

    ENG_FIELDS(RigidBody, velocity, angularVelocity, mass, isKinematic, useGravity, drag, angularDrag, freezeRotation)

private:
    friend class PhysicsSystem;
    friend class Collider;
    PhysicsSystem* sys_ = nullptr;
    int slot_ = -1;
    b2Body* b2_ = nullptr;
    std::vector<Collider*> attached_;
    int solidCount_ = 0;
    bool massDirty_ = true;
    // What the physics wrote last, to tell moves made by others (teleports) from its own.
    Vec3 writtenPos_{};
    float writtenAngle_ = 0;
    Vec3 writtenVelocity_{};
    float writtenAngular_ = 0;
    bool written_ = false;
    float appliedMass_ = -1;
    float inner_ = 1e9f;  // the thinnest solid part's half-extent
    bool massWarned_ = false;
};

}  // namespace eng
