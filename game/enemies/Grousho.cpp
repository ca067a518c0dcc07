/*
 * Once the rider comes into view, two things run side by side: update moves it left, while
 * DelayDisparo waits and fires from wherever the rider has got to by then.
 */
#include "game/enemies/Grousho.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/shared/GameAudio.h"
#include "game/enemies/VidaPantalla.h"
#include "game/weapons/DisparoEnemigo.h"

namespace nuko {

namespace {

// The fan, in firing order: the wait before each shot and its vertical speed.
struct DisparoAbanico {
    double espera;
    float vy;
};
// The waits add up: the shots leave 0.3, 0.6, 0.9, 1.2 and 1.6 s after the routine starts.
constexpr DisparoAbanico kAbanico[] = {{0.3, 20}, {0.3, 15}, {0.3, 10}, {0.3, 5}, {0.4, 0}};

}  // namespace

void Grousho::update() {
    if (Enabled) object().translate(eng::Vec3{-Speed, 0, 0} * world().deltaTime());
}

void Grousho::onBecameVisible() {
    setEnabled(true);
    Enabled = true;
    animarEnemigo(*this);
    startRoutine(&Grousho::DelayDisparo);
}

eng::Routine Grousho::DelayDisparo() {
    for (const DisparoAbanico& d : kAbanico) {
        co_await eng::Seconds(d.espera);
        // A skipped shot still uses up its wait, so the rhythm of the fan does not change.
        if (!Activo) continue;
        playAtCamera(world(), AudioDisparo);
        crearDisparoEnemigo(world(), proyectile, object().position(), {-proyectilevelocity, d.vy, 0}, kVidaDisparo,
                            nullptr);
    }
}

ENG_REGISTER(Grousho, ENG_METHOD(Grousho, DelayDisparo));

}  // namespace nuko
