#pragma once
// A shop-kind panel (the weapon shop's, the daily gift's): unless `Galaxia`, it slides in to
// `PosX` as it starts; `AnimarInicio` slides it in, `AnimarVuelta` out to `PosXVuelta` (the
// shared panel slide, game/shared/PanelSlide.h).

#include "engine/core/component.h"
#include "engine/core/serialize.h"

namespace nuko {

class AnimarPowerUp : public eng::Component {
public:
    float PosX = -8;
    float PosXVuelta = 0;
    bool Galaxia = false;  // a menu panel: it waits for its button

    void start() override;
    void AnimarInicio();
    // Out; the argument changes nothing.
    void AnimarVuelta(bool Renacer);

    ENG_FIELDS(AnimarPowerUp, PosX, PosXVuelta, Galaxia)
};

}  // namespace nuko
