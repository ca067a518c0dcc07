/*
 * Counts a cooldown down each frame and, at zero, tests a strike against the target and reloads
 * the cooldown whether or not it landed.
 */
#include "game/weapons/EnemyAttack.h"

#include "engine/core/world.h"
#include "game/core/PlayerHealth.h"

namespace nuko {

void EnemyAttack::start() {
    AttackTimer = 0;
    CoolDown = 2;
}

void EnemyAttack::update() {
    if (AttackTimer > 0) AttackTimer -= world().deltaTime();
    if (AttackTimer < 0) AttackTimer = 0;
    if (AttackTimer == 0) {
        atacar();
        AttackTimer = CoolDown;
    }
}

void EnemyAttack::atacar() {
    eng::Object* t = Target.get();
    if (!t) return;
    const eng::Vec3 hacia = t->position() - object().position();
    // A target at right angles or behind gives a dot product of 0 or less and is missed.
    if (hacia.length() >= kAlcance || hacia.normalized().dot(object().right()) <= 0) return;
    if (auto* salud = t->get<PlayerHealth>()) salud->curHealth -= kDanyo;
}

ENG_REGISTER(EnemyAttack);

}  // namespace nuko
