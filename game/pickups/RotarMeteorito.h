#pragma once
// A meteor's spin: while on screen it turns about the world z axis at 30 x VelocidadRotacion
// degrees a second (9 by default). Path-flying meteors are also started by "ActivarRotacion".

#include "engine/core/component.h"
#include "engine/core/serialize.h"

namespace nuko {

class RotarMeteorito : public eng::Component {
public:
    float VelocidadRotacion = 0.3f;
    bool RotacionActivada = false;

    static constexpr float kGradosPorUnidad = 30;  // degrees a second per unit of VelocidadRotacion

    void awake() override { setEnabled(false); }
    void update() override;
    void onBecameVisible() override;
    void onBecameInvisible() override { setEnabled(false); }
    // Starts the spin.
    void ActivarRotacion() { RotacionActivada = true; }

    ENG_FIELDS(RotarMeteorito, VelocidadRotacion, RotacionActivada)
};

}  // namespace nuko
