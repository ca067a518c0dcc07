/*
 * Moves by a velocity whose vertical part is a sine of the level's time, shifted by a random
 * offset.
 */
#include "game/effects/Oscilacion.h"

#include <cmath>
#include <numbers>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace nuko {

void Oscilacion::awake() { timingOffset = world().random().value() * (std::numbers::pi_v<float> / 2); }

void Oscilacion::update() {
    // speed also sets the bobbing rate: at 5 a cycle takes about 1.26 s.
    push = std::sin((float(world().timeSinceLevelLoad()) + timingOffset) * speed) * height;
    object().translate(eng::Vec3{-speed, push, 0} * world().deltaTime());
}

ENG_REGISTER(Oscilacion);

}  // namespace nuko
