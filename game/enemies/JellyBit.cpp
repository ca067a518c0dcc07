/*
 * The shooting timer is set up on creation, whether or not the jelly is enabled, so it fires
 * before being seen. Coming into view enables it and starts the path; leaving the screen cancels
 * the timer.
 */
#include "game/enemies/JellyBit.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/tween/tween_system.h"
#include "game/enemies/VidaPantalla.h"
#include "game/shared/SceneLookup.h"

namespace nuko {

void JellyBit::awake() {
    setEnabled(false);
    if (TimeShoot > 0) invokeRepeating(&JellyBit::Disparo, TimeShoot, TimeShoot);
    else world().warn("JellyBit on '" + object().name() + "': TimeShoot must be above 0; it does not shoot");
}

void JellyBit::onBecameVisible() {
    animarEnemigo(*this);
    setEnabled(true);
    if (!IsBoss)
        eng::moveAlongPath(object(), Waypoints, true,
                           {.time = float(TiempoPath), .easing = AnimacionPath, .loop = TipoLoop});
}

void JellyBit::onBecameInvisible() {
    cancelInvoke(&JellyBit::Disparo);
    setEnabled(false);
}

void JellyBit::Disparo() {
    if (!proyectile) return;
    eng::World& w = world();
    // No life of its own: the shot ends itself.
    eng::Object* disparo = w.instantiate(proyectile, object().position(), mainCameraEuler(w));
    if (!disparo) return;
    disparo->setActive(true);
    // A shot without a rigid body gets no velocity here but still swells.
    if (auto* cuerpo = disparo->get<eng::RigidBody>()) cuerpo->velocity = {-proyectilevelocity, kSubida, 0};
    // This adds 0.5 to the x and y scale over 1 s, so a shot at scale 1 reaches 1.5; z is
    // unchanged.
    eng::scaleAdd(*disparo, kCrecimiento, {.time = kTiempoCrecer, .easing = "linear"});
}

ENG_REGISTER(JellyBit, ENG_METHOD(JellyBit, Disparo));

}  // namespace nuko
