/*
 * Flies left in the physics step while enabled and shoots from a repeating timer. Visibility
 * switches the flight and the sprite animation; awake looks Nuko up once, for the vertical aim of
 * the shots.
 */
#include "game/enemies/BonkerFly.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/shared/GameAudio.h"
#include "game/shared/SceneNames.h"
#include "game/enemies/VidaPantalla.h"
#include "game/weapons/DisparoEnemigo.h"

namespace nuko {

void BonkerFly::awake() {
    setEnabled(false);
    PosicionNuko = world().findWithTag(Tags::Player);
}

void BonkerFly::fixedUpdate() { object().translate(eng::Vec3{-Speed, 0, 0} * world().deltaTime()); }

void BonkerFly::onBecameVisible() {
    setEnabled(true);
    playAtCamera(world(), ClipStart);
    animarEnemigo(*this);
    // Seen again: one timer, not two.
    if (!isInvoking(&BonkerFly::Disparo)) invokeRepeating(&BonkerFly::Disparo, kPeriodoDisparo, kPeriodoDisparo);
}

void BonkerFly::onBecameInvisible() {
    detenerEnemigo(*this);
    // The shot timer is not cancelled here, hence the check for a running one when it is seen
    // again.
    setEnabled(false);
}

void BonkerFly::Disparo() {
    const eng::Vec3 aqui = object().position();
    eng::Vec3 velocidad = velocidadApuntada(world(), aqui, proyectilevelocity);
    // Nuko's height gap becomes the vertical speed: 4 units above gives 4 upwards. The horizontal
    // speed is left as computed.
    if (PosicionNuko) velocidad.y = PosicionNuko->position().y - aqui.y;
    playAtCamera(world(), AudioDisparo);
    eng::Object* disparo = crearDisparoEnemigo(world(), proyectile, aqui, velocidad, kVidaDisparo, &object());
    empujarDisparo(world(), disparo, aqui);
}

ENG_REGISTER(BonkerFly, ENG_METHOD(BonkerFly, Disparo));

}  // namespace nuko
