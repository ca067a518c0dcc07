#pragma once
// Where enemies die: PoolEnemigos (on the level's object "PoolMuerteEnemigo") owns the pools of
// death effects and hands one out where an enemy dies; PoolMuerteEnemigo sits on each death
// effect (and on the meteor and diamond bursts) and gives itself back 0.8 s after it was
// handed out.

#include <array>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "game/shared/Breed.h"

namespace nuko {

class PoolEnemigos : public eng::Component {
public:
    eng::ObjectRef Explosion;       // the ordinary death effect (scene data, switched off)
    eng::ObjectRef ExplosionRobot;  // the one of the robot levels (scene data, switched off)
    bool IsRobot = false;
    std::shared_ptr<BreedPool> ExplosionPool, ExplosionPoolRobot;

    static constexpr int kPreload = 20;
    static constexpr int kPreloadRobot = 8;
    // The robot levels, by build index.
    static constexpr std::array<int, 3> kNivelesRobot{15, 16, 18};

    void awake() override;
    void onSceneLoaded(int buildIndex, const std::string& sceneName) override;

    // One death effect at the position, with no rotation: the robot one in robot levels.
    void CrearExplosion(eng::Vec3 PosicionExplosion);

    ENG_FIELDS(PoolEnemigos, Explosion, ExplosionRobot, IsRobot)
};

class PoolMuerteEnemigo : public eng::Component, public Pooled {
public:
    std::shared_ptr<BreedPool> pool;  // the pool that handed this object out last

    static constexpr double kVida = 0.8;

    // The copies it rides on survive scene loads: the pool keeps every copy it makes.
    void OnSpawn(std::shared_ptr<BreedPool> pmp) override;
    void OnUnspawn() override {}
    eng::Routine HacerOnUnspawn();

    ENG_NO_FIELDS(PoolMuerteEnemigo)
};

}  // namespace nuko
