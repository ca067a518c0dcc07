/*
 * Holds a stardust in place until the player is near enough along x, then sends it along its path.
 * awake prepares the tween's points and options once, and update reads them for the flight.
 */
#include "game/pickups/AnimarStardust.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_path.h"
#include "game/shared/SceneNames.h"

namespace nuko {

void AnimarStardust::awake() {
    Nuko = world().findWithTag(Tags::Player);
    // DestruirStar is called by name when the flight completes, so the string must match the
    // method registered below.
    HsStarDust.opciones = {.time = kTiempo, .easing = "linear", .local = true, .onCompleteMethod = "DestruirStar"};
    if (const eng::TweenPath* camino = eng::findPath(object(), NombrePath)) {
        HsStarDust.puntos = camino->localPoints();
    } else {
        sinCamino_ = true;
        world().warn("AnimarStardust on '" + object().name() + "' has no path named '" + NombrePath + "'; it stays put");
    }
}

void AnimarStardust::update() {
    if (sinCamino_) return;
    if (GuardaDistancia) {
        if (!Nuko) Nuko = world().findWithTag(Tags::Player);
        // The distance is signed: for a stardust at x 100 the wait ends once Nuko is past x 20,
        // and also if he is already ahead of it.
        if (!Nuko || object().position().x - Nuko->position().x >= DistanciaaGuardar) return;
        // The wait ends for good here; Nuko falling back later does not hold the flight up.
        GuardaDistancia = false;
    }
    // Asked for every frame: while the flight runs the same request is ignored.
    eng::moveAlongPath(object(), HsStarDust.puntos, true, HsStarDust.opciones);
}

void AnimarStardust::DestruirStar() { world().destroy(&object()); }

ENG_REGISTER(AnimarStardust, ENG_METHOD(AnimarStardust, DestruirStar));

}  // namespace nuko
