/*
 * Swaps two objects on a tap, and hides nothing when there is no screen to show.
 */
#include "game/services/LlamarGameCenter.h"

#include "engine/core/object.h"

namespace nuko {

void LlamarGameCenter::onTapped() {
    if (!PantallaMarcador) return;
    if (CamaraOrigen) CamaraOrigen->setActive(false);
    PantallaMarcador->setActive(true);
}

ENG_REGISTER(LlamarGameCenter);

}  // namespace nuko
