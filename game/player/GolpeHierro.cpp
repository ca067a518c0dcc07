/*
 * Plays the metal clip at the camera when an object tagged as Nuko's weapon makes contact; the
 * solid variant leaves the shot alone, the trigger variant also destroys it.
 */
#include "game/player/GolpeHierro.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/shared/GameAudio.h"
#include "game/shared/SceneNames.h"

namespace nuko {

void GolpeHierro::onCollisionEnter(const eng::Collision& c) {
    if (c.collider && c.object().compareTag(Tags::ArmaNuko)) playAtCamera(world(), SonidoHierro);
}

void GolpeHierroTrigger::onTriggerEnter(eng::Collider& other) {
    if (!other.compareTag(Tags::ArmaNuko)) return;
    playAtCamera(world(), SonidoHierro);
    world().destroy(&other.object());
}

ENG_REGISTER(GolpeHierro);
ENG_REGISTER(GolpeHierroTrigger);

}  // namespace nuko
