#include "game/enemies/FloatBit.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/shared/GameAudio.h"
#include "game/enemies/VidaPantalla.h"
#include "game/weapons/DisparoEnemigo.h"

namespace nuko {

void FloatBit::awake() {
    setEnabled(false);
    if (TimeShoot > 0) invokeRepeating(&FloatBit::Disparo, TimeShoot, TimeShoot);
    else world().warn("FloatBit on '" + object().name() + "': TimeShoot must be above 0; it does not shoot");
}

void FloatBit::onBecameVisible() {
    setEnabled(true);
    animarEnemigo(*this);
}

void FloatBit::onBecameInvisible() {
    cancelInvoke(&FloatBit::Disparo);
    setEnabled(false);
}

void FloatBit::Disparo() {
    // Its timer runs from the start of the level, on screen or not; only the shots of an enemy
    // on screen (switched on) are heard, not those of every one further along the level.
    if (enabled()) playAtCamera(world(), AudioDisparo);
    crearDisparoEnemigo(world(), proyectile, object().position(), {0, proyectilevelocity, 0}, kVidaDisparo, nullptr);
}

ENG_REGISTER(FloatBit, ENG_METHOD(FloatBit, Disparo));

}  // namespace nuko
