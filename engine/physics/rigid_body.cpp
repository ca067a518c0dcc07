/*
 * Turns pushes into changes of the velocity field and ties the body's registration with the
 * physics system to its being enabled. The relative and explosion forms work out a world vector
 * and pass it to addForce, whose early return therefore covers them too.
 */
#include "engine/physics/rigid_body.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/physics_system.h"

namespace eng {

void RigidBody::addForce(Vec3 f, ForceMode mode) {
    if (isKinematic || !std::isfinite(f.x) || !std::isfinite(f.y)) return;
    const float dt = World::kFixedDeltaTime;
    // A mass of zero or less counts as 1, which keeps the divisions below finite.
    const float m = mass > 0 ? mass : 1.f;
    Vec3 dv;
    switch (mode) {
        case ForceMode::Force: dv = f * (dt / m); break;
        case ForceMode::Acceleration: dv = f * dt; break;
        case ForceMode::Impulse: dv = f / m; break;
        case ForceMode::VelocityChange: dv = f; break;
    }
    velocity.x += dv.x;
    velocity.y += dv.y;
}

void RigidBody::addRelativeForce(Vec3 f, ForceMode mode) {
    float r = object().eulerAngles().z * kDegToRad, c = std::cos(r), s = std::sin(r);
    addForce({f.x * c - f.y * s, f.x * s + f.y * c, f.z}, mode);
}

void RigidBody::addExplosionForce(float force, Vec3 centre, float radius, ForceMode mode) {
    Vec2 d = position().xy() - centre.xy();
    float dist = d.length();
    if (radius > 0 && dist > radius) return;
    // Force 10 at distance 1 with radius 4 gives k = 0.75, a push of 7.5.
    float k = radius > 0 ? 1.f - dist / radius : 1.f;
    // The centre itself gives no direction, so the push there goes straight up.
    Vec2 dir = dist > 1e-6f ? d / dist : Vec2{0, 1};
    addForce(Vec3(dir * (force * k)), mode);
}

void RigidBody::onEnable() { world().system<PhysicsSystem>().addBody(*this); }

void RigidBody::onDisable() {
    if (sys_) sys_->removeBody(*this, true);
}

RigidBody::~RigidBody() {
    if (sys_) sys_->removeBody(*this, false);
}

ENG_REGISTER(RigidBody);

}  // namespace eng
