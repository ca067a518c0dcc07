/*
 * Moves the worm's head and turns it on a repeating timer. Each CambiarSentido picks the table row
 * for Indice, stores the direction and climb that update reads, starts the rotation tween and
 * moves Indice on. Leaving the screen stops the timer and the movement.
 */
#include "game/enemies/Gusano.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "game/enemies/VidaPantalla.h"

namespace nuko {

namespace {

// The turn of each Indice: where the head points, its climb (the centre keeps the last one), its
// angle about z and how long the turn takes.
struct Giro {
    Posicion posicion;
    bool conValorY;
    float valorY;
    float grados;
    float tiempo;
};
constexpr Giro kGiros[] = {
    {Posicion::Arriba, true, 11, 20, 0.2f},
    {Posicion::Centro, false, 0, 0, 0.3f},
    {Posicion::Abajo, true, -11, -20, 0.2f},
};

}  // namespace

void Gusano::update() {
    if (!Started) return;
    // With the default speed of 5, a turned head moves at 10.3 along x. At the centre ValorY still
    // holds the last climb, so it is left out here.
    const eng::Vec3 paso = PosicionNave == Posicion::Centro ? eng::Vec3{speed, 0, 0}
                                                            : eng::Vec3{speed + kExtraInclinado, ValorY, 0};
    object().translate(paso * world().deltaTime());
}

void Gusano::onBecameVisible() {
    setEnabled(true);
    Started = true;
    if (!isInvoking(&Gusano::CambiarSentido)) invokeRepeating(&Gusano::CambiarSentido, kPeriodo, kPeriodo);
    animarEnemigo(*this);
}

void Gusano::onBecameInvisible() {
    cancelInvoke(&Gusano::CambiarSentido);
    detenerEnemigo(*this);
    setEnabled(false);
}

void Gusano::CambiarSentido() {
    if (Indice < 1 || Indice > 3) {
        world().warn("Gusano on '" + object().name() + "': Indice " + std::to_string(Indice) +
                     " is not 1, 2 or 3; starting the cycle again at 1");
        Indice = 1;
        SumarIndice = true;
    }
    const Giro& g = kGiros[Indice - 1];
    PosicionNave = g.posicion;
    if (g.conValorY) ValorY = g.valorY;
    eng::rotateTo(object(), {0, 0, g.grados}, {.time = g.tiempo, .easing = "easeInOutSine"});
    Indice += SumarIndice ? 1 : -1;
    // The turn down takes Indice from 3 to 4, which becomes 2; on the way back the turn up takes
    // it from 1 to 0, which also becomes 2. Neither end is played twice running.
    if (Indice == 4) {
        Indice = 2;
        SumarIndice = false;
    } else if (Indice == 0) {
        Indice = 2;
        SumarIndice = true;
    }
}

ENG_REGISTER(Gusano, ENG_METHOD(Gusano, CambiarSentido));

}  // namespace nuko
