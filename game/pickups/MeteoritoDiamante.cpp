/*
 * Drifts once it has been seen and answers a contact by its tag, with a sound for a weapon and a
 * hit on the player for Nuko.
 */
#include "game/pickups/MeteoritoDiamante.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/shared/GameAudio.h"
#include "game/shared/SceneNames.h"
#include "game/weapons/DisparoEnemigo.h"

namespace nuko {

void MeteoritoDiamante::onBecameVisible() {
    setEnabled(true);
    IsVisible = true;
    // A Velocidad of 0 does not set Started, so a Y alone moves nothing unless the scene has set
    // the flag itself.
    if (Velocidad > 0) Started = true;
}

void MeteoritoDiamante::update() {
    // With the default Velocidad of 2 and kFactor 0.5 it covers 1 unit per second.
    if (Started) object().translate(eng::Vec3{-Velocidad, Y, 0} * (world().deltaTime() * kFactor));
}

void MeteoritoDiamante::onTriggerEnter(eng::Collider& other) {
    if (other.compareTag(Tags::ArmaNuko)) playAtCamera(world(), SonidoDiamante);
    else if (other.compareTag(Tags::Player)) golpearNuko(world(), nullptr);
}

ENG_REGISTER(MeteoritoDiamante);

}  // namespace nuko
