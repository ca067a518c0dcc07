/*
 * Fires on a repeating timer that lives only while the turret is seen: coming into view starts it
 * and leaving cancels it, so each return begins with a fresh first delay and a single timer.
 */
#include "game/enemies/Artefacto.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/shared/GameAudio.h"
#include "game/shared/SceneNames.h"
#include "game/weapons/DisparoEnemigo.h"

namespace nuko {

void Artefacto::onBecameVisible() {
    setEnabled(true);
    if (TimeShoot > 0) invokeRepeating(&Artefacto::DisparoDirigido, kPrimerDisparo, TimeShoot);
    else world().warn("Artefacto on '" + object().name() + "': TimeShoot must be above 0; it does not shoot");
}

void Artefacto::onBecameInvisible() {
    cancelInvoke(&Artefacto::DisparoDirigido);
    setEnabled(false);
}

void Artefacto::DisparoDirigido() {
    eng::World& w = world();
    playAtCamera(w, AudioDisparo);
    const eng::Vec3 desde = object().position();
    eng::Object* blanco = NukoTransform ? NukoTransform.get() : w.findWithTag(Tags::Player);
    // The height gap is the vertical speed: with Nuko 6 units up and the default speed, the shot
    // climbs 6 and goes 20 left in a second. With no target it flies level.
    const float dy = blanco ? blanco->position().y - desde.y : 0.f;
    crearDisparoEnemigo(w, proyectile, desde, {-proyectilevelocity, dy, 0}, kVidaDisparo, &object());
}

ENG_REGISTER(Artefacto, ENG_METHOD(Artefacto, DisparoDirigido));

}  // namespace nuko
