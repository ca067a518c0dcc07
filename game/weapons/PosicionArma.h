#pragma once
// On the weapon in Nuko's hand: with the robot suit it sits lower, at y = -0.06044045 in his
// own space (x kept); with any other suit it keeps its scene position.

#include "engine/core/component.h"
#include "engine/core/serialize.h"

namespace nuko {

class PosicionArma : public eng::Component {
public:
    static constexpr float kAlturaRobot = -0.06044045f;
    void start() override;
    ENG_NO_FIELDS(PosicionArma)
};

}  // namespace nuko
