#pragma once
// The colour blink: while enabled, a new random colour every 0.1 s (r, g and b each in
// [0.1, 0.9], alpha 1) on what the derived class paints (a label, a sprite). It counts physics
// steps (five of 0.02 s), so it stands still while the game clock is stopped. With fewer
// flashes (the player's setting) it glows a steady gold instead of strobing.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace nuko {

class ColorAleatorio : public eng::Component {
public:
    int count = 0;  // physics steps since the last change

    static constexpr int kPasos = 5;                        // 0.1 s of physics steps
    static constexpr float kMinimo = 0.1f, kMaximo = 0.9f;  // the range of each of r, g and b
    static constexpr eng::Color kOroFijo{1.f, 0.82f, 0.25f, 1.f};  // with fewer flashes

    void fixedUpdate() override;

protected:
    // Puts the colour on what it paints; false when there is nothing to paint (the count then
    // waits).
    virtual bool pintar(eng::Color c) = 0;
};

}  // namespace nuko
