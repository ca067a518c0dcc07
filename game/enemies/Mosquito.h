#pragma once
// Mosquito: a fly that buzzes left once on screen, half a second straight, half a second
// diagonally up or down (by a height picked from `randomY`), and so on. On the ground it flies
// straight.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"

namespace nuko {

class Mosquito : public eng::Component {
public:
    float speed = 4;
    std::vector<int> randomY{-5, 5};  // the vertical speeds of a diagonal leg
    int ValorY = 0;
    bool Recto = true;         // flying straight
    bool CambiarRecto = false;  // the next change goes diagonal
    bool Isboos = false;       // a boss's mosquito: no start sound
    eng::ClipRef ClipStart;

    static constexpr double kPeriodo = 0.5;

    void awake() override { setEnabled(false); }
    void fixedUpdate() override;
    void onTriggerStay(eng::Collider& other) override;
    void onBecameVisible() override;
    void onBecameInvisible() override;

    // Straight to diagonal or back.
    void CambiarSentido();

    ENG_FIELDS(Mosquito, speed, randomY, ValorY, Recto, CambiarRecto, Isboos, ClipStart)
};

}  // namespace nuko
