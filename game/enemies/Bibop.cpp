/*
 * Coming into view sets everything going: it enables the enemy, requests the path move and starts
 * the timer that calls Disparar. Each shot reads the positions anew, so the aim follows both Nuko
 * and the enemy.
 */
#include "game/enemies/Bibop.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "game/shared/GameAudio.h"
#include "game/enemies/VidaPantalla.h"
#include "game/weapons/DisparoEnemigo.h"

namespace nuko {

void Bibop::onBecameVisible() {
    setEnabled(true);
    animarEnemigo(*this);
    playAtCamera(world(), ClipStart);
    eng::moveAlongPath(object(), Waypoints, true, {.time = TimeMove, .easing = TipoEase, .loop = TipoLoop});
    // Seen again: one timer, not two.
    if (!isInvoking(&Bibop::Disparar)) invokeRepeating(&Bibop::Disparar, kPrimerDisparo, kEntreDisparos);
}

void Bibop::Disparar() {
    const eng::Vec3 aqui = object().position();
    eng::Vec3 velocidad = velocidadApuntada(world(), aqui, ProyectileVelocity);
    // A target set in the scene replaces only the vertical speed; the horizontal one stays as
    // velocidadApuntada gave it.
    if (Nuko) velocidad.y = Nuko->position().y - aqui.y;
    playAtCamera(world(), AudioDisparo);
    crearDisparoEnemigo(world(), Proyectile, aqui, velocidad, kVidaDisparo, nullptr);
}

ENG_REGISTER(Bibop, ENG_METHOD(Bibop, Disparar));

}  // namespace nuko
