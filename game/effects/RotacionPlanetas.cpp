/*
 * Works out the signed turn and the tween options in awake, so that start only has to hand them
 * over.
 */
#include "game/effects/RotacionPlanetas.h"

#include "engine/core/object.h"

namespace nuko {

void RotacionPlanetas::awake() {
    giro_ = {0, 0, SentidoIzquierda ? Angulo : -Angulo};
    opciones_ = {.time = Tiempo, .easing = "easeInOutSine", .loop = "pingPong"};
}

void RotacionPlanetas::start() { eng::rotateBy(object(), giro_, opciones_); }

ENG_REGISTER(RotacionPlanetas);

}  // namespace nuko
