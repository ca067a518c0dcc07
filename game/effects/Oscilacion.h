#pragma once
// A prop or critter that drifts left at `speed` while bobbing up and down by `height`, each with
// a phase of its own.

#include "engine/core/component.h"
#include "engine/core/serialize.h"

namespace nuko {

class Oscilacion : public eng::Component {
public:
    float speed = 5;
    float height = 2;
    float timingOffset = 0;  // drawn when it is created, in [0, pi/2)
    float push = 0;          // this frame's vertical speed

    void awake() override;
    void update() override;

    ENG_FIELDS(Oscilacion, speed, height, timingOffset, push)
};

}  // namespace nuko
