#include "game/weapons/DisparoEnemigo.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body.h"
#include "game/core/DibujadorCorazones.h"
#include "game/shared/SceneLookup.h"
#include "game/shared/SceneNames.h"
#include "game/enemies/DestelloGolpe.h"

namespace nuko {

eng::Object* lanzarDisparoEnemigo(eng::World& world, eng::Object* copia, eng::Vec3 velocidad, double vida,
                                  eng::Object* tirador) {
    if (!copia) return nullptr;
    copia->setActive(true);
    if (auto* rb = copia->get<eng::RigidBody>()) rb->velocity = velocidad;
    if (tirador && tirador != copia) {
        // Kept from shot to shot (everything runs on the main thread, and nothing below
        // launches another shot).
        static std::vector<eng::Collider*> mios, suyos;
        tirador->getAllInChildren<eng::Collider>(mios, true);
        if (!mios.empty()) {
            auto& physics = world.system<eng::PhysicsSystem>();
            copia->getAllInChildren<eng::Collider>(suyos, true);
            for (eng::Collider* c : suyos)
                for (eng::Collider* m : mios) physics.ignoreCollision(*c, *m);
        }
    }
    world.destroy(copia, vida);
    return copia;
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
    if (!corazones) corazones = findOn<DibujadorCorazones>(world, ObjectNames::DibujadorCorazones);
    if (corazones) corazones->QuitarCorazon(true);
    parpadeoGolpe(anim ? anim : spriteNuko(world));
    parpadeoGolpe(animArma ? animArma : spriteArmaNuko(world));
}

}  // namespace nuko
