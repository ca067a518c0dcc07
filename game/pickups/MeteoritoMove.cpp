/*
 * Stays disabled until first seen, then starts the flight routine and, with Mundo3, a repeating
 * shot. Both run from the same moment but on separate timers, so a meteor without Waypoints still
 * fires.
 */
#include "game/pickups/MeteoritoMove.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "game/shared/SceneNames.h"
#include "game/weapons/DisparoEnemigo.h"

namespace nuko {

void MeteoritoMove::onBecameVisible() {
    // Coming back into view must not start a second flight or a second series of shots, which is
    // what visto_ prevents.
    if (IsTormenta || visto_) return;
    visto_ = true;
    setEnabled(true);
    if (Mundo3) invokeRepeating(&MeteoritoMove::Disparar, kPrimerDisparo, kEntreDisparos);
    startRoutine(&MeteoritoMove::Mover);
}

eng::Routine MeteoritoMove::Mover() {
    if (Mundo3) co_await eng::NextFrame();
    else co_await eng::Seconds(kEsperaVuelo);
    if (Waypoints.empty()) {
        world().warn("MeteoritoMove on '" + object().name() + "' has no Waypoints; it stays where it is");
        co_return;
    }
    eng::moveAlongPath(object(), Waypoints, true, {.time = TimeMove, .easing = TipoEase, .loop = TipoLoop});
}

void MeteoritoMove::Disparar() {
    eng::World& w = world();
    if (!Nuko) Nuko = w.findWithTag(Tags::Player);
    const eng::Vec3 aqui = object().position();
    // The height gap is used directly as the vertical speed: with Nuko 3 units higher the shot
    // climbs 3 units per second. With no Nuko found it flies level.
    const float dy = Nuko ? Nuko->position().y - aqui.y : 0.f;
    crearDisparoEnemigo(w, Proyectile, aqui, {-ProyectileVelocity, dy, 0}, kVidaDisparo, &object());
}

void MeteoritoMove::Detener() {
    cancelInvoke(&MeteoritoMove::Disparar);
    setEnabled(false);
}

ENG_REGISTER(MeteoritoMove, ENG_METHOD(MeteoritoMove, Disparar), ENG_METHOD(MeteoritoMove, Mover),
             ENG_METHOD(MeteoritoMove, Detener));

}  // namespace nuko
