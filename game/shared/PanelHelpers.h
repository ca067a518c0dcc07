#pragma once
// Helpers of the level's panels: the pause button's image.

namespace eng {
class World;
}

namespace nuko {

// The image of the pause button "Pause" on or off (nothing when there is none).
void setPauseImageEnabled(eng::World& world, bool on);

}  // namespace nuko
