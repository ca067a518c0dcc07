/*
 * Turns a contact with the player into one heart, a burst and the pickup's own removal; if either
 * scene helper is missing, its step is skipped and the pickup still goes.
 */
#include "game/core/LlenarCorazon.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/pickups/PoolStardust.h"
#include "game/shared/SceneLookup.h"
#include "game/shared/SceneNames.h"

namespace nuko {

void LlenarCorazon::awake() {
    if (!ScriptCorazones) ScriptCorazones = findOn<DibujadorCorazones>(world(), ObjectNames::DibujadorCorazones);
    if (!ScriptPool) ScriptPool = findOn<PoolStardust>(world(), ObjectNames::PoolMuerteStardust);
}

void LlenarCorazon::onTriggerEnter(eng::Collider& other) {
    // The destroyed check keeps a further contact from giving a second heart.
    if (!other.compareTag(Tags::Player) || object().isDestroyed()) return;
    if (ScriptCorazones) ScriptCorazones->LlenarCorazon();
    if (ScriptPool) ScriptPool->CrearExplosion(object().position());
    world().destroy(&object());
}

ENG_REGISTER(LlenarCorazon);

}  // namespace nuko
