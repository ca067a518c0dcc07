/*
 * Runs an enemy through a hold, a bobbing drift and a charge, with Delay as the timeline and
 * update as the movement. Delay raises NukoEnabled to begin the drift and AtaqueNuko to switch to
 * the charge, and starts the repeating shots and measurements. During the charge AtacarNuko
 * refreshes Distancia, which update turns into vertical speed.
 */
#include "game/enemies/Tridox.h"

#include <cmath>
#include <numbers>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/shared/GameAudio.h"
#include "game/shared/SceneNames.h"
#include "game/enemies/VidaPantalla.h"
#include "game/weapons/DisparoEnemigo.h"

namespace nuko {

namespace {
// The three shots leave from rest with these changes of velocity, in world axes.
constexpr eng::Vec3 kTriple[] = {{-10, 0, 0}, {-10, 7, 0}, {-10, -7, 0}};
}  // namespace

void Tridox::onBecameVisible() {
    setEnabled(true);
    playAtCamera(world(), ClipStart);
    animarEnemigo(*this);
    PosicionNuko = world().findWithTag(Tags::Player);
    AuxSpeed = speed;
    timingOffset = world().random().value() * (std::numbers::pi_v<float> / 2);
    startRoutine(&Tridox::Delay);
}

void Tridox::onBecameInvisible() {
    AuxSpeed = 0;
    detenerEnemigo(*this);
    setEnabled(false);
}

eng::Routine Tridox::Delay() {
    co_await eng::Seconds(kEspera);
    DisparoTridox();
    // The first volley was fired directly above, so the repeats begin one interval later.
    invokeRepeating(&Tridox::DisparoTridox, kEntreDisparos, kEntreDisparos);
    NukoEnabled = true;
    co_await eng::Seconds(kDeriva);
    // The charge begins before the first measurement, so it runs level while Distancia is still
    // zero.
    invokeRepeating(&Tridox::AtacarNuko, kEntreMedidas, kEntreMedidas);
    AtaqueNuko = true;
    world().destroy(&object(), kCarga);
}

void Tridox::update() {
    if (!NukoEnabled) return;
    const float dt = world().deltaTime();
    if (AtaqueNuko) {
        // Vertical speed equals the measured height gap: 3 units above Nuko it sinks at 3 units a
        // second, slowing as the gap closes.
        object().translate(eng::Vec3{-kCargaExtra - speed, -Distancia.y, 0} * dt);
        return;
    }
    // Speed also sets the bobbing rate: at 4 the phase advances 4 x 0.3 = 1.2 radians a second,
    // about 5.2 s a cycle.
    const float s = std::sin((float(world().timeSinceLevelLoad()) * 0.3f + timingOffset) * speed);
    push = s * height;
    object().translate(eng::Vec3{-AuxSpeed, s * height, 0} * dt);
}

void Tridox::AtacarNuko() {
    if (PosicionNuko) Distancia = object().position().xy() - PosicionNuko->position().xy();
    AtaqueNuko = true;
}

void Tridox::DisparoTridox() {
    playAtCamera(world(), AudioDisparo);
    const eng::Vec3 aqui = object().position();
    for (const eng::Vec3& dv : kTriple) crearDisparoEnemigo(world(), Proyectile, aqui, dv, kVidaDisparo, nullptr);
}

ENG_REGISTER(Tridox, ENG_METHOD(Tridox, Delay), ENG_METHOD(Tridox, AtacarNuko), ENG_METHOD(Tridox, DisparoTridox));

}  // namespace nuko
