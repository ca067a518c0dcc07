/*
 * Hands out death effects from shared pools and returns each one after a fixed time. PoolEnemigos
 * creates and preloads the pools, picks one by level type and spawns copies where enemies die.
 * PoolMuerteEnemigo, on the copy, keeps the pool passed to OnSpawn, restarts its animation and
 * gives the object back through that same pool.
 */
#include "game/enemies/PoolEnemigos.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/animated_sprite.h"

namespace nuko {

// ---- PoolEnemigos

void PoolEnemigos::awake() {
    // After the first scene, Get gives back the pool (and the copies) of the first scene.
    Breed::Instance(world()).Create(std::string(PoolNames::ExplosionEnemigo), Explosion);
    ExplosionPool = Breed::Instance(world()).Get(PoolNames::ExplosionEnemigo);
    if (ExplosionPool) ExplosionPool->Preload(kPreload);
}

void PoolEnemigos::onSceneLoaded(int buildIndex, const std::string&) {
    if (!enabled()) return;  // it listens only while enabled
    if (std::ranges::find(kNivelesRobot, buildIndex) != kNivelesRobot.end()) {
        IsRobot = true;
        Breed::Instance(world()).Create(std::string(PoolNames::ExplosionRobot), ExplosionRobot);
        ExplosionPoolRobot = Breed::Instance(world()).Get(PoolNames::ExplosionRobot);
        if (ExplosionPoolRobot) ExplosionPoolRobot->Preload(kPreloadRobot);
    }
    // Copies outlive a scene load, so those still out from the scene before are taken back before
    // this one uses the pools.
    if (ExplosionPool) ExplosionPool->UnspawnAll();
    if (ExplosionPoolRobot) ExplosionPoolRobot->UnspawnAll();
}

void PoolEnemigos::CrearExplosion(eng::Vec3 PosicionExplosion) {
    // With IsRobot set, a missing robot pool means no effect; there is no fallback to the ordinary
    // one.
    const std::shared_ptr<BreedPool>& pool = IsRobot ? ExplosionPoolRobot : ExplosionPool;
    if (pool) pool->Spawn(PosicionExplosion, {});
}

// ---- PoolMuerteEnemigo

void PoolMuerteEnemigo::OnSpawn(std::shared_ptr<BreedPool> pmp) {
    pool = std::move(pmp);
    // A copy handed out again plays its effect from the start.
    if (auto* sprite = get<eng::AnimatedSprite>()) {
        // The default clip wins, then the first in the list; a sprite without clips gives an empty
        // name and is not restarted.
        const std::string clip = !sprite->defaultClip.empty() ? sprite->defaultClip
                                 : sprite->clips.empty()      ? std::string()
                                                              : sprite->clips.front().name;
        if (!clip.empty()) sprite->restart(clip);
    }
    // Each handout starts its own countdown to the return.
    startRoutine(&PoolMuerteEnemigo::HacerOnUnspawn);
}

eng::Routine PoolMuerteEnemigo::HacerOnUnspawn() {
    co_await eng::Seconds(kVida);
    if (pool) pool->Unspawn(&object());
}

ENG_REGISTER(PoolEnemigos, ENG_METHOD(PoolEnemigos, CrearExplosion));
ENG_REGISTER(PoolMuerteEnemigo, ENG_METHOD(PoolMuerteEnemigo, HacerOnUnspawn));

}  // namespace nuko
