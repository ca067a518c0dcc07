#pragma once
// The meteor bursts, on "PoolMuerteMeteorito": the flight meteors and the shootable meteors of
// the on-foot levels burst from here.

#include "game/pickups/PoolStardust.h"

namespace nuko {

class PoolMeteorito : public PoolEfecto {
public:
    static constexpr int kPreload = 8;
    PoolMeteorito() : PoolEfecto(PoolNames::ExplosionMeteorito, kPreload) {}
    ENG_FIELDS(PoolMeteorito, Explosion)
};

}  // namespace nuko
