/*
 * Coming into view enables update and sets the flag it tests.
 */
#include "game/pickups/RotarMeteorito.h"

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace nuko {

void RotarMeteorito::onBecameVisible() {
    setEnabled(true);
    ActivarRotacion();
}

void RotarMeteorito::update() {
    // With the default 0.3 and a 0.02 s frame: 30 x 0.3 x 0.02 = 0.18 degrees.
    if (RotacionActivada) object().rotate({0, 0, kGradosPorUnidad * VelocidadRotacion * world().deltaTime()});
}

ENG_REGISTER(RotarMeteorito, ENG_METHOD(RotarMeteorito, ActivarRotacion));

}  // namespace nuko
