/*
 * When the player enters, reports his death to the hearts controller and then records which zone
 * it was; with no controller set, nothing happens.
 */
#include "game/player/TechoFaseFinal.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/shared/SceneNames.h"

namespace nuko {

void TechoFaseFinal::onTriggerEnter(eng::Collider& other) {
    if (!other.compareTag(Tags::Player)) return;
    DibujadorCorazones* hearts = ScriptCorazones.get();
    if (!hearts) return;
    hearts->Dead();
    hearts->SueloMundo4 = Arriba ? kMuerteArriba : kMuerteAbajo;
}

ENG_REGISTER(TechoFaseFinal);

}  // namespace nuko
