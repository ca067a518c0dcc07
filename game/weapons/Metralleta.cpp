/*
 * Moves left on every physics step and fires on one of two timers, which advance only while the
 * component is enabled, from becoming visible to becoming invisible.
 */
#include "game/weapons/Metralleta.h"

#include "engine/core/world.h"
#include "game/shared/SceneNames.h"
#include "game/weapons/DisparoEnemigo.h"

namespace nuko {

void Metralleta::awake() { setEnabled(false); }  // until it is seen

void Metralleta::start() { nuko_ = world().findWithTag(Tags::Player); }

void Metralleta::onBecameVisible() { setEnabled(true); }
void Metralleta::onBecameInvisible() { setEnabled(false); }

void Metralleta::fixedUpdate() {
    const float dt = world().deltaTime();
    object().translate({-speed * dt, 0, 0}, true);
    if (stopswhenshoot) {
        // Zero means ready to fire. With a 1 s cycle and 0.02 s steps, the gun fires on the step
        // that finds 0, the count climbs to 1 and drops back to 0, and the next step fires again.
        if (timestoppedwhenshoot == 0) {
            disparar();
            timestoppedwhenshoot += dt;
        } else if (timestoppedwhenshoot > 0) {
            timestoppedwhenshoot += dt;
        }
        if (timestoppedwhenshoot >= stopswhenshoottime) timestoppedwhenshoot = 0;
    } else {
        timewithoutshoot += dt;
    }
    if (timenoshoot <= timewithoutshoot) {
        disparar();
        timewithoutshoot = 0;
    }
}

void Metralleta::disparar() {
    eng::World& w = world();
    const eng::Object* plantilla = proyectile.get();
    if (!plantilla) return;
    const float r = float(w.random().range(kDispersion[0], kDispersion[1]));
    crearDisparoEnemigo(w, *plantilla, object().position(), {-proyectilevelocity, r, 0}, kVidaDisparo, &object());
}

ENG_REGISTER(Metralleta);

}  // namespace nuko
