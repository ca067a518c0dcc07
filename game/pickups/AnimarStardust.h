#pragma once
// Stardust on a path: it waits where it is until Nuko comes within DistanciaaGuardar (80)
// units behind it, then flies its named path once, over 6 s, and is gone at the end.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/tween/tween_system.h"

namespace nuko {

// The path tween's arguments, prepared when the stardust is created.
struct ArgumentosStardust {
    std::vector<eng::Vec3> puntos;  // in the parent's space
    eng::TweenOptions opciones;
};

class AnimarStardust : public eng::Component {
public:
    float DistanciaaGuardar = 80;
    bool GuardaDistancia = true;  // still waiting for Nuko
    std::string NombrePath;       // its TweenPath; empty: the first one
    ArgumentosStardust HsStarDust;
    eng::ObjectRef Nuko;

    static constexpr float kTiempo = 6;

    void awake() override;
    void update() override;
    // The end of the flight.
    void DestruirStar();

    ENG_FIELDS(AnimarStardust, DistanciaaGuardar, GuardaDistancia, NombrePath)

private:
    bool sinCamino_ = false;
};

}  // namespace nuko
