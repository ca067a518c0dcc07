/*
 * Turns an enemy shot's first contact with the player into a single golpearNuko call and removes
 * the shot.
 */
#include "game/weapons/ArmasEstadoEnemigo.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/core/DibujadorCorazones.h"
#include "game/shared/SceneLookup.h"
#include "game/shared/SceneNames.h"
#include "game/weapons/DisparoEnemigo.h"

namespace nuko {

void ArmasEstadoEnemigo::onTriggerEnter(eng::Collider& other) {
    if (Activo || !other.compareTag(Tags::Player)) return;
    Activo = true;
    eng::World& w = world();
    ScriptCorazones = findOn<DibujadorCorazones>(w, ObjectNames::DibujadorCorazones);
    // ScriptCorazones is read after this call, so the component must outlive destroy until the
    // handler returns.
    w.destroy(&object());
    golpearNuko(w, ScriptCorazones.get());
}

ENG_REGISTER(ArmasEstadoEnemigo);

}  // namespace nuko
