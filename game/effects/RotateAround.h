#pragma once
// A fly that circles a bigger enemy (`ObjectAround`) and, once released (ActivarAtaque, sent by
// that enemy's health handler when it dies) or when it has nothing to circle, darts right while
// homing on Nuko's height, jittering up and down.

#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "game/effects/EfectoVisible.h"

namespace nuko {

class RotateAround : public EfectoVisible {
public:
    float VelocidadRotacion = 10;   // kept for scene data; the circling goes by VariacionDeltaTime
    float VelocidadMosca = 1;       // the dart: 5 units a second per unit
    float VariacionDeltaTime = 1;   // the circling: 100 degrees a second per unit
    bool IsMeteorito = false;       // a meteor: no sprite animation
    eng::ObjectRef ObjectAround;
    bool Attack = false;
    eng::ObjectRef Target;  // Nuko, found when it comes into view

    static constexpr float kGradosPorSegundo = 100;
    static constexpr float kVelocidadAtaque = 5;
    static constexpr int kTemblorMin = -20, kTemblorMax = 20;  // the jitter: an integer in [min, max)

    RotateAround() : EfectoVisible({.encenderAlVerse = true}) {}
    void awake() override { setEnabled(false); }
    void fixedUpdate() override;

    void ActivarAtaque() { Attack = true; }

    ENG_FIELDS(RotateAround, VelocidadRotacion, VelocidadMosca, VariacionDeltaTime, IsMeteorito, ObjectAround, Attack,
               Target)

protected:
    void alVerse() override;
    void alOcultarse() override;
};

}  // namespace nuko
