#pragma once
// The drifting diamond meteor of the on-foot levels: once seen it drifts left (and up or down
// by Y) at half its Velocidad. A shot on it rings; running into it costs Nuko a heart.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"

namespace eng {
class Collider;
}

namespace nuko {

class MeteoritoDiamante : public eng::Component {
public:
    float Velocidad = 2;
    float Y = 0;
    bool Started = false;
    bool IsVisible = false;
    eng::ClipRef SonidoDiamante;

    static constexpr float kFactor = 0.5f;  // it drifts at half the speed its fields say

    void awake() override { setEnabled(false); }
    void update() override;
    void onBecameVisible() override;
    void onBecameInvisible() override { IsVisible = false; }
    void onTriggerEnter(eng::Collider& other) override;

    ENG_FIELDS(MeteoritoDiamante, Velocidad, Y, Started, IsVisible, SonidoDiamante)
};

}  // namespace nuko
