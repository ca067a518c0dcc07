/*
 * Finds the fuel bar and the explosion pool by name, then waits for the player to touch it. The
 * first contact sets off the explosion, charges the hit if the bar allows it, and destroys the
 * meteor. Without a bar or a pool, the meteor still cracks and goes.
 */
#include "game/flight/MeteoritoEspacio.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/flight/BarraNave.h"
#include "game/flight/ControlNave.h"
#include "game/pickups/PoolMeteorito.h"
#include "game/shared/GameAudio.h"
#include "game/shared/SceneContract.h"
#include "game/shared/SceneLookup.h"
#include "game/shared/SceneNames.h"

namespace nuko {

void MeteoritoEspacio::awake() {
    eng::World& w = world();
    ScriptBarra = findOn<BarraNave>(w, ObjectNames::SliderFuel);
    ScriptPool = findOn<PoolMeteorito>(w, ObjectNames::PoolMuerteMeteorito);
}

void MeteoritoEspacio::onTriggerEnter(eng::Collider& other) {
    if (roto_ || !other.object().compareTag(Tags::Player)) return;
    roto_ = true;
    eng::World& w = world();
    if (PoolMeteorito* pool = ScriptPool.get()) pool->CrearExplosion(object().position());
    BarraNave* bar = ScriptBarra.get();
    // Danyo tests immunity too, but the sound and the hit clip must be skipped with it. The test
    // comes before Danyo, which turns immunity on.
    if (bar && !bar->Inmune) {
        playAtCamera(w, ClipHurt);
        if (auto* ship = other.object().get<ControlNave>()) ship->AnimarColision();
        bar->Danyo();
    }
    playAtCamera(w, ClipCrackMeteorito);
    w.destroy(&object());
}

ENG_REGISTER(MeteoritoEspacio);
NUKO_LOOKS_UP(MeteoritoEspacio, byName(ObjectNames::SliderFuel), byName(ObjectNames::PoolMuerteMeteorito));

}  // namespace nuko
