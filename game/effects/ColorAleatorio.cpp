/*
 * Counts physics steps and on the fifth hands a colour to the derived class's pintar.
 */
#include "game/effects/ColorAleatorio.h"

#include "engine/core/world.h"
#include "game/shared/Ajustes.h"

namespace nuko {

void ColorAleatorio::fixedUpdate() {
    if (count + 1 < kPasos) {
        ++count;
        return;
    }
    eng::Random& r = world().random();
    const eng::Color c = Ajustes::destellosSuaves(world())
                             ? kOroFijo
                             : eng::Color{r.range(kMinimo, kMaximo), r.range(kMinimo, kMaximo), r.range(kMinimo, kMaximo), 1};
    // A refused colour leaves count at 4, so the very next step tries again.
    if (pintar(c)) count = 0;
}

}  // namespace nuko
