#pragma once
// The colour blink of a worm's tail segment: once the segment before it has died
// (ActivarRandom), its sprite takes a new random colour about ten times a second, showing that
// this is the segment to shoot now. Disabled, the segment is white again.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/sprite_renderer.h"

namespace nuko {

class RandomizeColorColaGusano : public eng::Component {
public:
    float count = 0;  // seconds since the last change
    bool Started = false;

    static constexpr float kPeriodo = 0.1f;
    static constexpr float kMinimo = 0.1f, kMaximo = 0.9f;  // the range of each of r, g and b

    void start() override;
    void update() override;
    void onDisable() override;

    void ActivarRandom() { Started = true; }

    ENG_FIELDS(RandomizeColorColaGusano, count, Started)

private:
    eng::Ref<eng::SpriteRenderer> sprite_;  // an animated sprite counts
};

}  // namespace nuko
