/*
 * Moves an enemy and times its shots in each physics step, with separate flags for chasing,
 * shooting and the mirrored motion. evaluarDisparo decides when to fire, and disparar picks the
 * aimed or the simple shot. Visibility switches the component on and off, and with it the path,
 * the animation and the steps; the shot timers keep their values while it is off.
 */
#include "game/enemies/Enemigos.h"

#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/tween/tween_path.h"
#include "engine/tween/tween_system.h"
#include "game/shared/SceneLookup.h"
#include "game/shared/SceneNames.h"
#include "game/enemies/VidaPantalla.h"
#include "game/weapons/DisparoEnemigo.h"

namespace nuko {

namespace {

// A count of seconds made of physics steps "reaches" a limit within a float's rounding.
bool alcanza(float cuenta, float limite) { return cuenta >= limite - 1e-4f; }

}  // namespace

// Searches by tag again whenever the reference is empty, so the result can still be null and
// callers must check it.
eng::Object* Enemigos::nukoObject() {
    if (!Nuko) Nuko = world().findWithTag(Tags::Player);
    return Nuko.get();
}

void Enemigos::start() { Nuko = world().findWithTag(Tags::Player); }

void Enemigos::fixedUpdate() {
    const float dt = world().deltaTime();
    eng::Object* nuko = nukoObject();
    // enemy - Nuko, taken afresh by each step below (the chase has moved the enemy).
    auto diferencia = [&] { return nuko ? object().position() - nuko->position() : eng::Vec3{}; };
    // Goes left at a fixed speed, while the vertical speed equals the height gap: an enemy 3 units
    // above Nuko sinks at 3 units per second, slowing as it levels. Without Nuko the gap counts as
    // zero and it only goes left.
    if (isChasing) object().translate(eng::Vec3{-speed, -diferencia().y, 0} * dt);
    if (isshooting && nuko) evaluarDisparo(diferencia(), dt);
    if (Espejo)
        if (auto* cuerpo = get<eng::RigidBody>()) cuerpo->velocity = {speed, -diferencia().y, 0};
}

// Two rhythms. With stopswhenshoot the first shot comes as soon as Nuko is in range, and the timer
// then runs to its limit even if he leaves; zero means ready to fire. Otherwise time in range is
// saved up first, and leaving range pauses the count without clearing it.
void Enemigos::evaluarDisparo(eng::Vec3 direccion, float dt) {
    const bool enRango = direccion.length() <= shootingdistance;
    if (stopswhenshoot) {
        if (timestoppedwhenshoot == 0 && enRango) {
            disparar(direccion);
            timestoppedwhenshoot += dt;
        }
        if (timestoppedwhenshoot > 0) {
            timestoppedwhenshoot += dt;
            if (alcanza(timestoppedwhenshoot, stopswhenshoottime)) timestoppedwhenshoot = 0;
        }
    } else if (enRango) {
        timewithoutshoot += dt;
        // The tolerance matters here: fifty steps of 0.02 s may add up to slightly under 1 as
        // floats, which would delay the shot by a step.
        if (alcanza(timewithoutshoot, timenoshoot)) {
            disparar(direccion);
            timewithoutshoot = 0;
        }
    }
}

void Enemigos::disparar(eng::Vec3 direccion) {
    if (!proyectile) {
        if (!avisado_) world().warn("Enemigos on '" + object().name() + "' shoots but has no proyectile");
        avisado_ = true;
        return;
    }
    if (directionaloraccurateshot) disparoDirigido(direccion);
    else disparoSimple();
}

void Enemigos::disparoDirigido(eng::Vec3 direccion) {
    eng::World& w = world();
    const eng::Vec3 boca = PuntoDisparo ? PuntoDisparo->position() : object().position();
    // The vertical speed is the height gap, so the shot is set to cover that gap in one second,
    // whatever its horizontal speed: 4 units above Nuko gives -4.
    Proyectile = crearDisparoEnemigo(w, proyectile, boca, {-proyectilevelocity, -direccion.y, 0}, kVidaDirigido, &object());
    empujarDisparo(w, Proyectile.get(), object().position());
}

void Enemigos::disparoSimple() {
    eng::World& w = world();
    eng::Object* disparo = w.instantiate(proyectile, object().position(), mainCameraEuler(w));
    Proyectile = disparo;
    if (!disparo) return;
    disparo->setActive(true);
    if (auto* cuerpo = disparo->get<eng::RigidBody>()) cuerpo->velocity = {-speed, 0, 0};
    // It passes through the collision volume of the enemy's topmost parent, and lives until
    // something ends it.
    ignorarTirador(w, *disparo, *object().root(), false);
}

void Enemigos::onBecameVisible() {
    setEnabled(true);
    if (ActivarPath) {
        if (const eng::TweenPath* camino = eng::findPath(object())) {
            eng::moveAlongPath(object(), camino->worldPoints(), true,
                               {.time = TiempoPath, .easing = AnimacionPath, .loop = eng::loopOrOnce(TipoLoop)});
        } else {
            world().warn("Enemigos on '" + object().name() + "' has ActivarPath but no TweenPath");
        }
        // Cleared even when no path was found, so the path starts, or the warning appears, only
        // the first time the enemy is seen.
        ActivarPath = false;
    }
    if (object().compareTag(Tags::Meteorito) || object().compareTag(Tags::MeteoritoDiamante)) {
        object().sendMessage("ActivarRotacion");
        // Remembered so that onBecameInvisible skips pausarEnemigo for meteorites, which were
        // never given animarEnemigo here.
        MeteoritoActivo = true;
    } else {
        animarEnemigo(*this);
    }
}

void Enemigos::onBecameInvisible() {
    if (!MeteoritoActivo) pausarEnemigo(*this);
    setEnabled(false);
}

ENG_REGISTER(Enemigos);

}  // namespace nuko
