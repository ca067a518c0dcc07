#pragma once
// Behaviours that hold an object's heading.

#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/core/component.h"

namespace nuko {

// Every frame turns about z so that its right (+x) points at Nuko (tag "Player"), found again
// whenever he is missing. Without him it keeps its heading.
class RotarHacia : public eng::Component {
public:
    void update() override;
    ENG_NO_FIELDS(RotarHacia)

private:
    eng::ObjectRef nuko_;
};

// Keeps a rigid body to the plane across x: every physics step its x goes back to where it
// started, its own rotation keeps only its turn about x, its x velocity is 0 and it spins
// about x alone (a body here spins only about z, so its spin is cleared).
class Fuerza2D : public eng::Component {
public:
    void start() override;
    void fixedUpdate() override;
    ENG_NO_FIELDS(Fuerza2D)

private:
    float x_ = 0;
};

}  // namespace nuko
