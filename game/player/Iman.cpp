/*
 * Gathers the colliders around an offset centre on the z = 0 plane, then gives those with a rigid
 * body an explosion force of negative sign, so the blast pulls inwards.
 */
#include "game/player/Iman.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_system.h"

namespace nuko {

void Iman::fixedUpdate() {
    const eng::Vec3 p = object().position();
    const eng::Vec3 centre{p.x + m_Position.x, p.y + m_Position.y, 0};
    world().system<eng::PhysicsSystem>().overlapCircle(centre, m_Radius, cerca_);
    for (eng::Collider* c : cerca_)
        if (auto* body = c->object().get<eng::RigidBody>()) body->addExplosionForce(-m_Force, centre, m_Radius);
}

ENG_REGISTER(Iman);

}  // namespace nuko
