#pragma once
// Enemy shots, and what they do to Nuko.
//
// Every enemy and boss shot is made the same way: a copy of a shot template at the shooter,
// turned like the main camera, flying at a rigid-body velocity, passing through the shooter's
// own colliders, destroyed after a fixed life. Shooters call crearDisparoEnemigo; an aimed shot
// takes velocidadApuntada.
//
//     crearDisparoEnemigo(world(), proyectile, object().position(), {-10, 0, 0}, 1.0, &object());

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/refs.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"

namespace nuko {

class DibujadorCorazones;

// From a template (file) or from a scene object used as the template. Null (reported by the
// engine) when there is nothing to copy.
eng::Object* crearDisparoEnemigo(eng::World& world, const eng::TemplateRef& plantilla, eng::Vec3 desde,
                                 eng::Vec3 velocidad, double vida, eng::Object* tirador);
eng::Object* crearDisparoEnemigo(eng::World& world, const eng::Object& plantilla, eng::Vec3 desde, eng::Vec3 velocidad,
                                 double vida, eng::Object* tirador);
// The last steps alone, for a copy made some other way (switched on, velocity, the shooter's
// colliders ignored, destroyed after `vida`). Null stays null.
eng::Object* lanzarDisparoEnemigo(eng::World& world, eng::Object* copia, eng::Vec3 velocidad, double vida,
                                  eng::Object* tirador);

// The shot (and everything under it) passes through the shooter's colliders: those of the
// shooter and everything under it, or with `conHijos` false of the shooter object alone.
void ignorarTirador(eng::World& world, eng::Object& disparo, const eng::Object& tirador, bool conHijos);

// (-v, Nuko's y - the shooter's y, 0); (-v, 0, 0) without Nuko.
eng::Vec3 velocidadApuntada(eng::World& world, eng::Vec3 desde, float v);

// The nudge some shooters give a shot after its velocity: an immediate change of velocity, in
// the shot's own axes, by the unit vector from Nuko to the shooter. Nothing without Nuko, a
// body or a distance.
void empujarDisparo(eng::World& world, eng::Object* disparo, eng::Vec3 tirador);

// A hit on Nuko: one heart (QuitarCorazon(true) on the hearts controller, found by name when
// none is given) and the hit blink of his sprite and of the weapon in his hand (found when not
// given).
void golpearNuko(eng::World& world, DibujadorCorazones* corazones, eng::SpriteRenderer* anim = nullptr,
                 eng::SpriteRenderer* animArma = nullptr);

// Nuko's sprite and the sprite of "ArmaNukoMano", as the hit blink needs them.
eng::SpriteRenderer* spriteNuko(eng::World& world);
eng::SpriteRenderer* spriteArmaNuko(eng::World& world);

}  // namespace nuko
