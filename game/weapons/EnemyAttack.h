#pragma once
// A development melee attacker against the PlayerHealth bar: every `CoolDown` seconds it
// strikes, and the strike lands on a target less than 2.5 units away in front of it (its own x
// axis is its front) for 10 health.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"

namespace nuko {

class EnemyAttack : public eng::Component {
public:
    eng::ObjectRef Target;
    float AttackTimer = 0;
    float CoolDown = 2;

    static constexpr float kAlcance = 2.5f;
    static constexpr int kDanyo = 10;

    void start() override;
    void update() override;

    ENG_FIELDS(EnemyAttack, Target, AttackTimer, CoolDown)

private:
    void atacar();
};

}  // namespace nuko
