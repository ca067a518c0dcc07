#pragma once
// Rocks a planet of the galaxy map: turns it about z by Angulo degrees (to the left when
// SentidoIzquierda, else to the right) and back, Tiempo seconds each way, ease-in-out sine.

#include "engine/core/component.h"
#include "engine/core/serialize.h"
#include "engine/tween/tween_system.h"

namespace nuko {

class RotacionPlanetas : public eng::Component {
public:
    float Angulo = 40;
    float Tiempo = 7;
    bool SentidoIzquierda = true;

    void awake() override;
    void start() override;

    ENG_FIELDS(RotacionPlanetas, Angulo, Tiempo, SentidoIzquierda)

private:
    eng::Vec3 giro_{};
    eng::TweenOptions opciones_;
};

}  // namespace nuko
