#pragma once
// A plain pooled shot: flies right at 70 units per second and goes back to its pool after
// 0.6 s or as soon as it runs into something (see detieneDisparoNuko).

#include <memory>

#include "engine/core/serialize.h"
#include "game/weapons/ProyectilNuko.h"

namespace nuko {

class BalaNuko : public ProyectilNuko {
public:
    static constexpr float kVelocidad = 70;
    static constexpr double kVida = 0.6;

    void OnSpawn(std::shared_ptr<BreedPool> pmp) override;
    void onTriggerEnter(eng::Collider& other) override;

    ENG_NO_FIELDS(BalaNuko)
};

}  // namespace nuko
