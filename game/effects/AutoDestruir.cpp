/*
 * Hands the whole lifetime to the world's delayed destroy at start, so update only has to move the
 * object.
 */
#include "game/effects/AutoDestruir.h"

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace nuko {

void AutoDestruir::start() { world().destroy(&object(), nTime); }

void AutoDestruir::update() {
    if (!IsLuz) object().translate(eng::Vec3{0, kSubida, 0} * world().deltaTime(), true);
}

ENG_REGISTER(AutoDestruir);

}  // namespace nuko
