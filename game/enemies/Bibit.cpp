#include "game/enemies/Bibit.h"

#include <cmath>
#include <numbers>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/shared/GameAudio.h"
#include "game/shared/SceneNames.h"
#include "game/enemies/VidaPantalla.h"
#include "game/weapons/DisparoEnemigo.h"

namespace nuko {

void Bibit::awake() {
    setEnabled(false);
    AuxSpeed = Speed;
    timingOffset = world().random().value() * (std::numbers::pi_v<float> / 2);
    if (TimeShoot > 0) invokeRepeating(metodoDisparo(), TimeShoot, TimeShoot);
    else world().warn("Bibit on '" + object().name() + "': TimeShoot must be above 0; it does not shoot");
}

void Bibit::update() {
    const float s = std::sin(Speed * (float(world().timeSinceLevelLoad()) + timingOffset * VariableTiming));
    push = s * height;
    object().translate(eng::Vec3{-AuxSpeed, s * height, 0} * world().deltaTime());
}

void Bibit::onBecameVisible() {
    NukoTransform = world().findWithTag(Tags::Player);
    playAtCamera(world(), ClipStart);
    setEnabled(true);
    animarEnemigo(*this);
}

void Bibit::onBecameInvisible() {
    cancelInvoke(metodoDisparo());
    AuxSpeed = Speed;
    setEnabled(false);
}

void Bibit::DisparoDirigido() {
    if (!NukoTransform) return;
    const eng::Vec3 aqui = object().position();
    const eng::Vec3 velocidad{-proyectilevelocity, NukoTransform->position().y - aqui.y, 0};
    crearDisparoEnemigo(world(), proyectile, aqui, velocidad, kVidaDisparo, &object());
}

void Bibit::Disparo() {
    // Its timer runs from the start of the level, on screen or not; only the shots of an enemy
    // on screen (switched on) are heard, not those of every one further along the level.
    if (enabled()) playAtCamera(world(), AudioDisparo);
    crearDisparoEnemigo(world(), proyectile, object().position(), {-proyectilevelocity, 0, 0}, kVidaDisparo, &object());
}

ENG_REGISTER(Bibit, ENG_METHOD(Bibit, DisparoDirigido), ENG_METHOD(Bibit, Disparo));

}  // namespace nuko
