/*
 * Slides the panel along x between PosX and PosXVuelta; with Galaxia set, start leaves it alone
 * until AnimarEntrada is called.
 */
#include "game/frontend/AnimarPowerUp.h"

#include "game/shared/PanelSlide.h"

namespace nuko {

void AnimarPowerUp::start() {
    if (!Galaxia) AnimarEntrada();
}

void AnimarPowerUp::AnimarEntrada() { slidePanelX(object(), PosX, kPanelSlideIn); }

void AnimarPowerUp::AnimarVuelta(bool /*Renacer*/) { slidePanelX(object(), PosXVuelta, kPanelSlideOut); }

ENG_REGISTER(AnimarPowerUp, ENG_METHOD(AnimarPowerUp, AnimarEntrada), ENG_METHOD(AnimarPowerUp, AnimarVuelta));

}  // namespace nuko
