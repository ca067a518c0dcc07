/*
 * Moves an enemy left and drives its fly, hover and shoot cycle from a single routine. The update
 * step moves by the current speed and starts CambiarDireccion whenever FinRutina is set. The
 * routine zeroes speed for the hover, calls Disparar halfway through it, then restores speed and
 * raises FinRutina again, so a new cycle cannot begin until the last has finished.
 */
#include "game/enemies/MrCrooper.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/animated_sprite.h"
#include "game/shared/GameAudio.h"
#include "game/shared/SceneNames.h"
#include "game/enemies/VidaPantalla.h"
#include "game/weapons/DisparoEnemigo.h"

namespace nuko {

namespace {
void reproducir(MrCrooper& c, const char* clip) {
    if (auto* sprite = c.get<eng::AnimatedSprite>()) sprite->play(clip);
}
}  // namespace

void MrCrooper::awake() {
    setEnabled(false);
    PosicionNuko = world().findWithTag(Tags::Player);
    // Copied here, before the cycle first sets speed to 0, because the routine restores the flight
    // from it.
    SpeedAux = speed;
}

void MrCrooper::update() {
    object().translate(eng::Vec3{-speed, 0, 0} * world().deltaTime());
    if (FinRutina) {
        FinRutina = false;
        startRoutine(&MrCrooper::CambiarDireccion);
    }
}

eng::Routine MrCrooper::CambiarDireccion() {
    co_await eng::Seconds(kVuelo);
    reproducir(*this, "Quieto");
    speed = 0;
    co_await eng::Seconds(kMedioAlto);
    if (Disparo) {
        Disparar();
        Disparo = false;
    }
    co_await eng::Seconds(kMedioAlto);
    reproducir(*this, "Volar");
    Disparo = true;
    FinRutina = true;
    speed = SpeedAux;
}

void MrCrooper::Disparar() {
    playAtCamera(world(), AudioDisparo);
    const eng::Vec3 aqui = object().position();
    const float v = float(ProyectileVelocity);
    eng::Vec3 velocidad = velocidadApuntada(world(), aqui, v);
    // The height part is the plain difference, not scaled by ProyectileVelocity: with Nuko 3 units
    // lower, y becomes -3.
    if (PosicionNuko) velocidad.y = PosicionNuko->position().y - aqui.y;
    eng::Object* disparo = crearDisparoEnemigo(world(), Proyectile, aqui, velocidad, kVidaDisparo, &object());
    empujarDisparo(world(), disparo, aqui);
}

void MrCrooper::onBecameVisible() {
    setEnabled(true);
    playAtCamera(world(), ClipStart);
    animarEnemigo(*this);
}

void MrCrooper::onBecameInvisible() {
    setEnabled(false);
    detenerEnemigo(*this);
}

ENG_REGISTER(MrCrooper, ENG_METHOD(MrCrooper, CambiarDireccion), ENG_METHOD(MrCrooper, Disparar));

}  // namespace nuko
