/*
 * Turns device tilt into movement; only tilts longer than one unit are normalized, so gentler ones
 * move the object proportionally slower.
 */
#include "game/frontend/Botones.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace nuko {

void Botones::update() {
    eng::Vec3 a = world().system<eng::InputSystem>().tilt();
    eng::Vec3 dir{a.y, 0, -a.x};
    if (dir.length() > 1) dir = dir.normalized();
    object().translate(dir * (world().deltaTime() * kVelocidad));
}

ENG_REGISTER(Botones);

}  // namespace nuko
