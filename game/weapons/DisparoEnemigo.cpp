/*
 * Creates and launches enemy shots, and applies their hit to the player. Both crearDisparoEnemigo
 * overloads only differ in how they copy the template; they then hand the copy to
 * lanzarDisparoEnemigo, which sets it going and calls ignorarTirador. That step fills two
 * file-wide collider buffers, so it must not be re-entered. The remaining functions find the
 * player by tag on each call and cope with his absence.
 */
#include "game/weapons/DisparoEnemigo.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body.h"
#include "game/core/DibujadorCorazones.h"
#include "game/shared/SceneLookup.h"
#include "game/shared/SceneNames.h"
#include "game/enemies/DestelloGolpe.h"

namespace nuko {

namespace {
// The shooter's colliders and the shot's, gathered at each launch into buffers kept from shot
// to shot (everything runs on the main thread, and nothing below launches another shot). Their
// room is made when the game starts, not at a level's first shot.
std::vector<eng::Collider*> reservados() {
    // The 32 is only a starting capacity: a larger set of colliders makes the vector grow, and it
    // keeps the new room.
    std::vector<eng::Collider*> v;
    v.reserve(32);
    return v;
}
std::vector<eng::Collider*> gMios = reservados(), gSuyos = reservados();
}  // namespace

eng::Object* lanzarDisparoEnemigo(eng::World& world, eng::Object* copia, eng::Vec3 velocidad, double vida,
                                  eng::Object* tirador) {
    if (!copia) return nullptr;
    copia->setActive(true);
    if (auto* rb = copia->get<eng::RigidBody>()) rb->velocity = velocidad;
    // A copy that is its own shooter is skipped, since it would otherwise ignore collisions among
    // its own colliders.
    if (tirador && tirador != copia) ignorarTirador(world, *copia, *tirador, true);
    world.destroy(copia, vida);
    return copia;
}

void ignorarTirador(eng::World& world, eng::Object& disparo, const eng::Object& tirador, bool conHijos) {
    std::vector<eng::Collider*>& mios = gMios;
    std::vector<eng::Collider*>& suyos = gSuyos;
    if (conHijos) {
        tirador.getAllInChildren<eng::Collider>(mios, true);
    } else {
        // push_back only adds, so colliders left from the previous shot must go first or the new
        // shot would ignore them too.
        mios.clear();
        paraCada<eng::Collider>(tirador, [&](eng::Collider& c) { mios.push_back(&c); });
    }
    if (mios.empty()) return;
    auto& physics = world.system<eng::PhysicsSystem>();
    disparo.getAllInChildren<eng::Collider>(suyos, true);
    // Ignoring works on pairs, so 2 shot colliders and 3 shooter colliders take 6 calls.
    for (eng::Collider* c : suyos)
        for (eng::Collider* m : mios) physics.ignoreCollision(*c, *m);
}

eng::Object* crearDisparoEnemigo(eng::World& world, const eng::TemplateRef& plantilla, eng::Vec3 desde,
                                 eng::Vec3 velocidad, double vida, eng::Object* tirador) {
    if (!plantilla) return nullptr;
    return lanzarDisparoEnemigo(world, world.instantiate(plantilla, desde, mainCameraEuler(world)), velocidad, vida, tirador);
}

eng::Object* crearDisparoEnemigo(eng::World& world, const eng::Object& plantilla, eng::Vec3 desde, eng::Vec3 velocidad,
                                 double vida, eng::Object* tirador) {
    return lanzarDisparoEnemigo(world, world.clone(plantilla, desde, mainCameraEuler(world)), velocidad, vida, tirador);
}

// The height difference is used directly as the vertical speed, so the shot would reach the
// player's present height after one second whatever v is. From y 5 with the player at y 2 and v
// 10, the result is (-10, -3, 0).
eng::Vec3 velocidadApuntada(eng::World& world, eng::Vec3 desde, float v) {
    eng::Object* nuko = world.findWithTag(Tags::Player);
    return {-v, nuko ? nuko->position().y - desde.y : 0.f, 0};
}

void empujarDisparo(eng::World& world, eng::Object* disparo, eng::Vec3 tirador) {
    eng::Object* nuko = world.findWithTag(Tags::Player);
    auto* rb = disparo ? disparo->get<eng::RigidBody>() : nullptr;
    if (!nuko || !rb) return;
    const eng::Vec3 d = tirador - nuko->position();
    const float n = d.length();
    // With both at the same point there is no direction, and the division below would be by zero.
    if (n <= 0) return;
    rb->addRelativeForce(d / n, eng::ForceMode::VelocityChange);
}

eng::SpriteRenderer* spriteNuko(eng::World& world) {
    eng::Object* nuko = world.findWithTag(Tags::Player);
    return nuko ? nuko->get<eng::SpriteRenderer>() : nullptr;
}

eng::SpriteRenderer* spriteArmaNuko(eng::World& world) {
    return findOn<eng::SpriteRenderer>(world, ObjectNames::ArmaNukoMano);
}

void golpearNuko(eng::World& world, DibujadorCorazones* corazones, eng::SpriteRenderer* anim,
                 eng::SpriteRenderer* animArma) {
    // A missing hearts controller costs no heart, but the blinks below are still requested.
    if (!corazones) corazones = findOn<DibujadorCorazones>(world, ObjectNames::DibujadorCorazones);
    if (corazones) corazones->QuitarCorazon(true);
    parpadeoGolpe(anim ? anim : spriteNuko(world));
    parpadeoGolpe(animArma ? animArma : spriteArmaNuko(world));
}

}  // namespace nuko
