#pragma once
// Development shooters (test scenes, not the levels), fired by the primary fire button: a touch
// (the mouse is touch 0) that begins this frame.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"

namespace nuko {

// A touch began this frame.
bool botonDisparoPulsado(eng::World& world);

// Shoots a copy of `Arma` from `PuntoDisparo`, turned like the main camera, pushed along its own
// x axis at the template's speed; only while the game runs at normal speed.
class Disparo : public eng::Component {
public:
    eng::ObjectRef PuntoDisparo;
    eng::ObjectRef Arma;        // a projectile template (with ArmasEstado)
    float AceleracionArma = 30; // replaced by the template's Aceleracion when it starts

    void start() override;
    void update() override;

    ENG_FIELDS(Disparo, PuntoDisparo, Arma, AceleracionArma)
};

}  // namespace nuko
