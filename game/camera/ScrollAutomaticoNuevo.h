#pragma once
// The camera follower of the levels and flight stages: after every frame's movement the camera
// sits `Izquierda` units ahead of the player, at height 2. Once told to fall behind it drops
// back over 2.5 s until the player leaves the screen to the right.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"

namespace nuko {

class ScrollAutomaticoNuevo : public eng::Component {
public:
    eng::ObjectRef Target;         // the object tagged "Player"
    float Izquierda = 17;
    float DistanciaJugador = -10;  // the camera's z
    bool Desacelerar = false;
    float tparam = 0;

    static constexpr float kIzquierdaInicial = 17;
    static constexpr float kIzquierdaFinal = -30;
    static constexpr float kAltura = 2;

    void awake() override;
    void lateUpdate() override;
    void CambiarIzquierda();

    ENG_FIELDS(ScrollAutomaticoNuevo, Izquierda, DistanciaJugador, Desacelerar, tparam)
};

}  // namespace nuko
