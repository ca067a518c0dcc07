/*
 * Slides a panel along X to its shown or its leaving position, with PosX and PosXVuelta as targets
 * and a separate duration setting for each.
 */
#include "game/shop/AnimarPowerUp.h"

#include "game/shared/PanelSlide.h"

namespace nuko {

void AnimarPowerUp::start() {
    if (!Galaxia) AnimarInicio();
}

void AnimarPowerUp::AnimarInicio() { slidePanelX(object(), PosX, kPanelSlideIn); }

void AnimarPowerUp::AnimarVuelta(bool /*Renacer*/) { slidePanelX(object(), PosXVuelta, kPanelSlideOut); }

ENG_REGISTER(AnimarPowerUp, ENG_METHOD(AnimarPowerUp, AnimarInicio), ENG_METHOD(AnimarPowerUp, AnimarVuelta));

}  // namespace nuko
