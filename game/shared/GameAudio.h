#pragma once
// One-shot sounds of the game's behaviours play at the main camera, so they are heard at full
// volume wherever their source is.

#include "engine/core/refs.h"

namespace eng {
class World;
}

namespace nuko {

void playAtCamera(eng::World& world, const eng::ClipRef& clip);

}  // namespace nuko
