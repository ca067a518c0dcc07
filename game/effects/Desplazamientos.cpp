/*
 * Moves objects through one shared update that asks the derived class for a velocity and a turn
 * rate, while visibility callbacks start the delayed roll and the rigid body's push.
 */
#include "game/effects/Desplazamientos.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"

namespace nuko {

void MovimientoConstante::update() {
    const float dt = world().deltaTime();
    const eng::Vec3 v = velocidad();
    if (v != eng::Vec3{}) object().translate(v * dt, true);
    if (const float g = giro(); g != 0) object().rotate({0, 0, g * dt});
}

void TranslateRotate::alVerse() {
    if (Rodando) return;
    // Dropping the pending wait first keeps a single one: with Delay 2, coming back after 1 s
    // waits a full 2 s again.
    stopRoutine(&TranslateRotate::Esperar);
    startRoutine(&TranslateRotate::Esperar);
}

eng::Routine TranslateRotate::Esperar() {
    co_await eng::Seconds(Delay);
    Rodando = true;
}

void TranslateIzquierda::alVerse() {
    if (auto* rb = get<eng::RigidBody>()) rb->velocity = {Velocidad, 0, 0};
}

ENG_REGISTER(TranslateCamara);
ENG_REGISTER(TranslateSprite);
ENG_REGISTER(TranslateRotate, ENG_METHOD(TranslateRotate, Esperar));
ENG_REGISTER(rotar);
ENG_REGISTER(TranslateIzquierda);

}  // namespace nuko
