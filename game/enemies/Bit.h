#pragma once
// Bit, the simplest enemy: it flies left at `speed`, bobbing up and down by `height`, and only
// while it is on screen. It has no attack; its health handler is ManejadorSaludBit.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"

namespace nuko {

class Bit : public eng::Component {
public:
    float speed = 5;
    float height = 2;
    float timingOffset = 0;
    float AuxSpeed = 0;  // the speed it flies at: `speed` on screen, 0 off it
    float push = 0;      // this frame's bob factor times height
    eng::ClipRef ClipStart;

    static constexpr float kTimingOffset = 0.7853982f;  // a quarter of pi

    // Dormant until it first comes into view.
    void awake() override { setEnabled(false); }
    void start() override { timingOffset = kTimingOffset; }
    void update() override;
    void onBecameVisible() override;
    void onBecameInvisible() override;

    ENG_FIELDS(Bit, speed, height, timingOffset, AuxSpeed, push, ClipStart)
};

}  // namespace nuko
