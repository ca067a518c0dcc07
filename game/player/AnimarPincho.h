#pragma once
// A spike that sways by (ValorX, ValorY) and back, ease-in-out sine, after `Delay` seconds. It is
// switched on only while a camera sees it, so it starts swaying the first time it comes into view.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/render/sprite_renderer.h"

namespace nuko {

class AnimarPincho : public eng::Component {
public:
    float ValorX = 0;
    float ValorY = 0;
    float TiempoAnimacion = 1;  // seconds of one way
    float Delay = 0;
    eng::Ref<eng::SpriteRenderer> SpriteColor;

    void awake() override;
    void start() override;
    void onBecameVisible() override;
    void onBecameInvisible() override;

    ENG_FIELDS(AnimarPincho, ValorX, ValorY, TiempoAnimacion, Delay, SpriteColor)
};

}  // namespace nuko
