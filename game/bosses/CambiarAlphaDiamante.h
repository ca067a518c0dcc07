#pragma once
// The glow of a boss part fading in: once switched on, its sprite goes from clear to opaque in
// 5 s (2 s for a laser head, which is drawn through its bone rig) and stays opaque.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/bone_rig.h"
#include "engine/render/sprite_renderer.h"

namespace nuko {

class CambiarAlphaDiamante : public eng::Component {
public:
    bool Enabled = false;
    float tparam = 0;
    float Alpha = 0;
    bool CabezaLaser = false;  // drawn by the bone rig on the object rather than a sprite
    eng::Ref<eng::SpriteRenderer> Sprite;
    eng::Ref<eng::BoneRig> SpriteSync;

    static constexpr float kRitmo = 0.2f, kRitmoLaser = 0.5f;  // of the fade, per second

    void awake() override;
    void update() override;
    void ActivarDiamante();
    void CancelarDiamante();

    ENG_FIELDS(CambiarAlphaDiamante, Enabled, tparam, Alpha, CabezaLaser)

private:
    void colorear(float alpha);
};

}  // namespace nuko
