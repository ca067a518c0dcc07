#pragma once
// The blink of a new record: while enabled, the text label on the same object takes a new
// random colour every 0.1 s. It counts physics steps (five of 0.02 s), so it stands still while
// the game clock is stopped. The results panels switch it on; it starts disabled in the scenes.

#include "engine/core/component.h"
#include "engine/core/serialize.h"

namespace nuko {

class RandomizeColorLabel : public eng::Component {
public:
    int count = 0;  // physics steps since the last change

    static constexpr int kPasos = 5;                        // 0.1 s of physics steps
    static constexpr float kMinimo = 0.1f, kMaximo = 0.9f;  // the range of each of r, g and b
    static constexpr eng::Color kOroFijo{1.f, 0.82f, 0.25f, 1.f};  // with fewer flashes

    void fixedUpdate() override;

    ENG_FIELDS(RandomizeColorLabel, count)
};

}  // namespace nuko
