/*
 * Calls system<T>() for its effect alone: asking the world for a system makes it.
 */
#include "app/game_systems.h"

#include "engine/core/world.h"
#include "game/enemies/DestelloGolpe.h"
#include "game/shared/Ajustes.h"

namespace nukoapp {

void prepareGameSystems(eng::World& world) {
    world.system<nuko::Ajustes>();
    world.system<nuko::ParpadeosGolpe>();
}

}  // namespace nukoapp
