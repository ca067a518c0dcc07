#pragma once
// The weapon shop's "continue" (Back, Escape and a pad's B press it too): the panel slides away
// and the level's countdown, which waits while the shop is open, begins. Continuing from the
// last step of the shop tutorial finishes the tutorial for good.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"

namespace nuko {

class AnimarPowerUp;
class ControlNukoIphone;

class ContinuarTienda : public eng::Component {
public:
    eng::Ref<AnimarPowerUp> Panel;  // the shop panel it sends away
    bool Cerrada = false;

    eng::Ref<ControlNukoIphone> Jugador;  // Nuko's controller, found when it starts

    void start() override;
    void onTapped() override;
    void onDisable() override;
    void Cerrar();

    ENG_FIELDS(ContinuarTienda, Panel, Cerrada)
};

}  // namespace nuko
