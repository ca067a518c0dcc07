/*
 * Clones a projectile template at the muzzle when a touch begins and pushes the copy forward.
 * start copies the speed from the template once, so later changes to the template's Aceleracion
 * are not picked up.
 */
#include "game/weapons/Disparo.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/rigid_body.h"
#include "game/shared/SceneLookup.h"
#include "game/weapons/ArmasEstado.h"

namespace nuko {

bool botonDisparoPulsado(eng::World& world) {
    for (const eng::Touch& t : world.system<eng::InputSystem>().touches())
        if (t.phase == eng::TouchPhase::Began) return true;
    return false;
}

void Disparo::start() {
    if (eng::Object* a = Arma.get())
        if (auto* e = a->get<ArmasEstado>()) AceleracionArma = e->Aceleracion;
}

void Disparo::update() {
    eng::World& w = world();
    eng::Object* plantilla = Arma.get();
    // The scale must be exactly 1, so a paused or slowed game swallows the touch.
    if (!plantilla || w.timeScale() != 1 || !botonDisparoPulsado(w)) return;
    eng::Object* punto = PuntoDisparo.get();
    // Without a muzzle object the shot leaves from the shooter's own position.
    eng::Object* copia = w.clone(*plantilla, punto ? punto->position() : object().position(), mainCameraEuler(w));
    if (!copia) return;
    copia->setActive(true);
    if (auto* rb = copia->get<eng::RigidBody>())
        rb->addRelativeForce({AceleracionArma, 0, 0}, eng::ForceMode::VelocityChange);
}

ENG_REGISTER(Disparo);

}  // namespace nuko
