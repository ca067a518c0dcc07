#pragma once
// A keyboard tester for a boss's bone rig: A "hide_fly", S "hide", D "show", F "attack_brain",
// G "stand", and "break" every frame while H is held.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/render/bone_rig.h"

namespace nuko {

class CambiarAnimacionSmooth : public eng::Component {
public:
    eng::Ref<eng::BoneRig> SpriteBoss;  // the rig on the same object

    void start() override;
    void update() override;

    ENG_NO_FIELDS(CambiarAnimacionSmooth)
};

}  // namespace nuko
