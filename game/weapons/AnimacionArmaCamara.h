#pragma once
// Part of the weapon announcement: an animation event calls ActivacionTween, which switches on
// the tween behaviours set up (disabled) on `SpriteArma`.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"

namespace nuko {

class AnimacionArmaCamara : public eng::Component {
public:
    eng::ObjectRef SpriteArma;

    void ActivacionTween();

    ENG_FIELDS(AnimacionArmaCamara, SpriteArma)
};

}  // namespace nuko
