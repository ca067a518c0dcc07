#pragma once
// The small effect pools: each registers one named pool of copies of its `Explosion` template
// when created, preloads it, takes every copy back when the scene starts, and hands out one
// burst at a position on request. PoolStardust serves the stardust and heart pickups.

#include <memory>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "game/shared/Breed.h"

namespace nuko {

// What the effect pools share; each member names its pool and preload count.
class PoolEfecto : public eng::Component {
public:
    eng::ObjectRef Explosion;                   // the template (scene data)
    std::shared_ptr<BreedPool> ExplosionPool;  // the registered pool

    void awake() override;
    void start() override;
    // One burst at the position, with no rotation.
    void CrearExplosion(eng::Vec3 PosicionExplosion);

protected:
    PoolEfecto(std::string_view poolName, int preload) : poolName_(poolName), preload_(preload) {}

private:
    std::string_view poolName_;
    int preload_;
};

// On "PoolMuerteStardust".
class PoolStardust : public PoolEfecto {
public:
    static constexpr int kPreload = 10;
    PoolStardust() : PoolEfecto(PoolNames::ExplosionStardust, kPreload) {}
    ENG_FIELDS(PoolStardust, Explosion)
};

}  // namespace nuko
