#include "game/pickups/PoolStardust.h"

#include <string>

namespace nuko {

void PoolEfecto::awake() {
    // In every scene after the first, Get gives the pool the first scene made (and its copies).
    Breed::Instance(world()).Create(std::string(poolName_), Explosion);
    ExplosionPool = Breed::Instance(world()).Get(poolName_);
    if (ExplosionPool) ExplosionPool->Preload(preload_);
}

void PoolEfecto::start() {
    if (ExplosionPool) ExplosionPool->UnspawnAll();
}

void PoolEfecto::CrearExplosion(eng::Vec3 PosicionExplosion) {
    if (ExplosionPool) ExplosionPool->Spawn(PosicionExplosion, {});
}

ENG_REGISTER(PoolStardust, ENG_METHOD(PoolStardust, CrearExplosion));

}  // namespace nuko
