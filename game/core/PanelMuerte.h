#pragma once
// What both hearts controllers do when Nuko dies, on foot or in the ship: the first moment of
// the death (its sound, the pause button gone, the controller off, the death effect where he
// was, slow motion) and the death panel coming in over a muffled level.

#include "engine/core/refs.h"

namespace eng {
class AudioHighPassFilter;
class Object;
class World;
}  // namespace eng

namespace nuko {

class PlayerControl;

// The death's first moment: `sonido` at the camera, the pause button's image off, `control`
// switched off, `efecto` made at `cuerpo` turned as the main camera, the clock at half speed.
void empezarMuerte(eng::World& world, const eng::ClipRef& sonido, PlayerControl* control, const eng::TemplateRef& efecto,
                   eng::Object* cuerpo);
// The death panel: the filter on and easing to the muffled sound, the panel's camera on and its
// slide in. The caller switches the panel's groups and stops the clock.
void abrirPanelMuerte(eng::AudioHighPassFilter* filtro, eng::Object* panel);

}  // namespace nuko
