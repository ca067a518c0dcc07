#pragma once
// Moves its object by the device tilt: the acceleration a gives the direction (a.y, 0, -a.x),
// at most one unit long, at 5 units per second along the object's own axes. Without a tilt
// sensor (the desktop and headless builds feed none) the input reports the device lying flat,
// (0, 0, -1), which does not move it.

#include "engine/core/component.h"
#include "engine/core/serialize.h"

namespace nuko {

class Botones : public eng::Component {
public:
    static constexpr float kVelocidad = 5;

    void update() override;

    ENG_NO_FIELDS(Botones)
};

}  // namespace nuko
