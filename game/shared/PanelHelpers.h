#pragma once
// Helpers of the level's panels: the pause button's image, and calling a method that a panel's
// behaviour registers (HacerEstadistica on the results panel, say) with a warning when it has none.

#include <string_view>

#include "engine/core/component.h"

namespace eng {
class World;
}

namespace nuko {

// Calls a method the behaviour's class registers by name. A behaviour that lacks it is reported
// once (it was found by its class or method name, so the scene expects it to answer).
bool callOrWarn(eng::Component& c, std::string_view method, const eng::Json& arg = {});

// The image of the pause button "Pause" on or off (nothing when there is none).
void setPauseImageEnabled(eng::World& world, bool on);

}  // namespace nuko
