#include "game/effects/PruebaInterpolacion.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "game/shared/GameAudio.h"
#include "game/enemies/VidaPantalla.h"

namespace nuko {

void PruebaInterpolacion::start() { startRoutine(&PruebaInterpolacion::Mover); }

eng::Routine PruebaInterpolacion::Mover() {
    co_await eng::NextFrame();
    // One request carries the completion call: a second identical move would be ignored by the
    // tween system, and its completion call with it.
    eng::moveAlongPath(object(), Waypoints, true,
                       {.time = TimeMove, .easing = "linear", .onCompleteMethod = IsGusano ? "ActivarGusano" : ""});
}

void PruebaInterpolacion::alVerse() {
    playAtCamera(world(), ClipStart);
    animarEnemigo(*this);
}

void PruebaInterpolacion::alOcultarse() { detenerEnemigo(*this); }

ENG_REGISTER(PruebaInterpolacion, ENG_METHOD(PruebaInterpolacion, Mover));

}  // namespace nuko
