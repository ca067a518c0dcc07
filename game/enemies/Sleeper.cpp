/*
 * Wakes a sleeping enemy in one of two ways and sends it at the player. A weapon hit goes through
 * onTriggerEnter and Delay, which adds the score and turns the object before the dash; a destroyed
 * meteor is noticed by update, which dashes at once. Both paths clear PrimeraVez and end in
 * Perseguir, which also schedules the destruction.
 */
#include "game/enemies/Sleeper.h"

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/animated_sprite.h"
#include "engine/tween/tween_system.h"
#include "game/shared/SceneLookup.h"
#include "game/shared/SceneNames.h"
#include "game/enemies/VidaPantalla.h"

namespace nuko {

void Sleeper::awake() {
    setEnabled(false);
    if (!Niveles) Niveles = findOn<ManejadorNiveles>(world(), ObjectNames::ManejadorNiveles);
}

void Sleeper::onBecameVisible() {
    setEnabled(true);
    PosicionNuko = world().findWithTag(Tags::Player);
    animarEnemigo(*this);
    if (eng::Object* zzz = object().findChild(kZzZz))
        if (auto* marcas = zzz->get<eng::AnimatedSprite>()) animarEnemigo(*marcas);
}

void Sleeper::onBecameInvisible() {
    setEnabled(false);
    detenerEnemigo(*this);
}

void Sleeper::reproducir(std::string_view clip) {
    if (auto* sprite = get<eng::AnimatedSprite>()) sprite->play(std::string(clip));
}

void Sleeper::onTriggerEnter(eng::Collider& other) {
    // PrimeraVez lets a single hit through, so further hits neither restart the routine nor score
    // again.
    if (!PrimeraVez || !(other.compareTag(Tags::ArmaNuko) || other.compareTag(Tags::Lanzallamas))) return;
    const std::vector<eng::Object*> hijos = object().children();
    for (eng::Object* hijo : hijos) world().destroy(hijo);
    reproducir(kDespierto);
    PrimeraVez = false;
    startRoutine(&Sleeper::Delay);
}

void Sleeper::update() {
    // Clearing IsMeteoro below makes this run once, and clearing PrimeraVez keeps a later hit from
    // scoring.
    if (!(IsMeteoro && MeteoritoDestruido)) return;
    reproducir(kDespierto);
    IsMeteoro = false;
    PrimeraVez = false;
    Perseguir();
}

eng::Routine Sleeper::Delay() {
    co_await eng::Seconds(kEsperaDespertar);
    // Runs as a separate routine, so its one-second wait does not hold back the turn and the dash.
    startRoutine(&Sleeper::MoverTexto);
    eng::rotateTo(object(), {0, 0, 0}, {.time = kGiro, .easing = "easeInOutSine"});
    Perseguir();
}

eng::Routine Sleeper::MoverTexto() {
    if (!Niveles) Niveles = findOn<ManejadorNiveles>(world(), ObjectNames::ManejadorNiveles);
    if (ManejadorNiveles* niveles = Niveles.get()) niveles->SubirPuntuacion(Score);
    co_await eng::Seconds(kEsperaTexto);
}

void Sleeper::Perseguir() {
    reproducir(kVolar);
    if (!PosicionNuko) PosicionNuko = world().findWithTag(Tags::Player);
    // The position is read once: the dash goes to where Nuko was and does not follow him. Without
    // a Nuko there is no dash, but the object is still destroyed.
    if (eng::Object* nuko = PosicionNuko.get())
        eng::moveTo(object(), nuko->position(), {.speed = kRapidez, .easing = "easeOutQuad"});
    world().destroy(&object(), kVidaCarrera);
}

ENG_REGISTER(Sleeper, ENG_METHOD(Sleeper, Delay), ENG_METHOD(Sleeper, MoverTexto), ENG_METHOD(Sleeper, Perseguir));

}  // namespace nuko
