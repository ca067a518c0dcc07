#pragma once
// A development hitscan shooter: the primary fire button casts a ray from the main camera along
// its view, up to 1000 units; what it meets gets a splash at the hit point. The world is the x-y
// plane and the camera looks along z, so the ray meets what lies under the middle of the view;
// its surface faces the camera.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"

namespace nuko {

class DisparoPistola : public eng::Component {
public:
    eng::TemplateRef SplashObject;
    bool UseRotation = false;  // turn the splash from the up axis to the surface

    static constexpr float kAlcance = 1000;

    void update() override;

    ENG_FIELDS(DisparoPistola, SplashObject, UseRotation)
};

}  // namespace nuko
