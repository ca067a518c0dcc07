/*
 * Adds a steady leftward speed and a sine of the level's time, which acts as a vertical speed, not
 * a height. Visibility switches the movement on and off.
 */
#include "game/enemies/Bit.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/shared/GameAudio.h"
#include "game/enemies/VidaPantalla.h"

namespace nuko {

void Bit::update() {
    // With speed 5 the angle grows by about 3.93 radians a second, one bob in 1.6 s.
    const float s = std::sin(float(world().timeSinceLevelLoad()) * timingOffset * speed);
    push = s * height;
    object().translate(eng::Vec3{-AuxSpeed, s * height, 0} * world().deltaTime());
}

void Bit::onBecameVisible() {
    AuxSpeed = speed;
    setEnabled(true);
    playAtCamera(world(), ClipStart);
    animarEnemigo(*this);
}

void Bit::onBecameInvisible() {
    AuxSpeed = 0;
    detenerEnemigo(*this);
    setEnabled(false);
}

ENG_REGISTER(Bit);

}  // namespace nuko
