#pragma once
// The diamond bursts, on "PoolDiamantes": the diamond enemies and the worm's tail burst from
// here.

#include "game/pickups/PoolStardust.h"

namespace nuko {

class PoolDiamantes : public PoolEfecto {
public:
    static constexpr int kPreload = 8;
    PoolDiamantes() : PoolEfecto(PoolNames::ExplosionDiamante, kPreload) {}
    ENG_FIELDS(PoolDiamantes, Explosion)
};

}  // namespace nuko
