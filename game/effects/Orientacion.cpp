/*
 * Overwrites rotation outright instead of adding turns: one behaviour aims at the player each
 * frame, the other undoes drift on every physics step.
 */
#include "game/effects/Orientacion.h"

#include <cmath>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "game/shared/SceneNames.h"

namespace nuko {

void RotarHacia::update() {
    if (!nuko_) nuko_ = world().findWithTag(Tags::Player);
    if (!nuko_) return;
    const eng::Vec3 d = nuko_->position() - object().position();
    // At the same x and y there is no direction to aim along, so the heading stays.
    if (d.x == 0 && d.y == 0) return;
    const eng::Vec3 e = object().eulerAngles();
    // atan2 gives radians, and the division makes degrees: d = (0, 2) gives 90.
    object().setEulerAngles({e.x, e.y, std::atan2(d.y, d.x) / eng::kDegToRad});
}

void Fuerza2D::start() { x_ = object().position().x; }

void Fuerza2D::fixedUpdate() {
    eng::Vec3 p = object().position();
    p.x = x_;
    object().setPosition(p);
    object().setLocalEulerAngles({object().localEulerAngles().x, 0, 0});
    if (auto* rb = get<eng::RigidBody>()) {
        rb->velocity.x = 0;
        rb->angularVelocity = 0;
    }
}

ENG_REGISTER(RotarHacia);
ENG_REGISTER(Fuerza2D);

}  // namespace nuko
