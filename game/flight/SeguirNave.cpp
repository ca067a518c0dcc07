/*
 * Copies only the ship's position, not its rotation, each late update; without a ship the object
 * stays put.
 */
#include "game/flight/SeguirNave.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/shared/SceneNames.h"

namespace nuko {

void SeguirNave::start() {
    if (!Nuko) Nuko = world().findWithTag(Tags::Player);
}

void SeguirNave::lateUpdate() {
    if (eng::Object* ship = Nuko.get()) object().setPosition(ship->position());
}

ENG_REGISTER(SeguirNave);

}  // namespace nuko
