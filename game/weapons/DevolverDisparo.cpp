/*
 * Answers contact with the player's shots by launching an enemy shot leftwards, and contact with
 * the player himself by a golpearNuko hit. awake caches the references both answers use, so a
 * contact needs no scene search while they stay valid. Visibility switches the component on, and
 * leaving the view destroys its object.
 */
#include "game/weapons/DevolverDisparo.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/core/DibujadorCorazones.h"
#include "game/shared/GameAudio.h"
#include "game/shared/SceneLookup.h"
#include "game/shared/SceneNames.h"
#include "game/weapons/DisparoEnemigo.h"

namespace nuko {

void DevolverDisparo::awake() {
    eng::World& w = world();
    ScriptCorazones = findOn<DibujadorCorazones>(w, ObjectNames::DibujadorCorazones);
    AnimArma = spriteArmaNuko(w);
    Anim = spriteNuko(w);
    // A template assigned in the scene wins. The search takes in inactive objects because the
    // template is kept switched off.
    if (!Proyectil) Proyectil = w.findIncludingInactive(ObjectNames::BalaDevuelta);
}

void DevolverDisparo::onBecameVisible() { setEnabled(true); }

void DevolverDisparo::onBecameInvisible() {
    setEnabled(false);
    world().destroy(&object());
}

void DevolverDisparo::onTriggerEnter(eng::Collider& other) {
    eng::World& w = world();
    if (other.compareTag(Tags::ArmaNuko)) {
        const eng::Vec3 desde = other.object().position();
        const eng::Vec3 velocidad{-kVelocidadDevuelta, 0, 0};
        // Passing this object as the shooter lets the new shot leave through its colliders.
        if (eng::Object* plantilla = Proyectil.get())
            crearDisparoEnemigo(w, *plantilla, desde, velocidad, kVidaDevuelta, &object());
        else
            lanzarDisparoEnemigo(w, w.instantiate(ObjectNames::BalaDevuelta, desde, mainCameraEuler(w)), velocidad,
                                 kVidaDevuelta, &object());
        playAtCamera(w, EnemigoInmune);
    } else if (other.compareTag(Tags::Player)) {
        golpearNuko(w, ScriptCorazones.get(), Anim.get(), AnimArma.get());
    }
}

ENG_REGISTER(DevolverDisparo);

}  // namespace nuko
