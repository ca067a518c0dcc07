/*
 * Turns visibility callbacks into the switches chosen in Reglas, then the derived class's hook;
 * destruction is asked for last.
 */
#include "game/effects/EfectoVisible.h"

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace nuko {

void EfectoVisible::onBecameVisible() {
    if (reglas_.encenderAlVerse) setEnabled(true);
    alVerse();
}

void EfectoVisible::onBecameInvisible() {
    if (reglas_.encenderAlVerse) setEnabled(false);
    alOcultarse();
    if (reglas_.destruirAlSalir) world().destroy(&object());
}

}  // namespace nuko
