// The boss role as a level plays it: the hearts controller freezes its level's boss when Nuko
// dies, and the countdown after a paid revive wakes every boss at "Go".
#include <gtest/gtest.h>

#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/core/DibujadorCorazones.h"
#include "game/shared/BossRole.h"
#include "tests/game/player/player_test_util.h"

namespace nuko::boss_role_test {

// A boss for the tests, doing what a boss does when frozen (locked, behaviour off) and woken
// (unlocked, on again), and remembering when each happened.
class JefeDePrueba : public eng::Component, public BossRole {
public:
    BossComportamientoEnum codigo = BossComportamientoEnum::Boss2;
    bool Lock = false;
    int congelado = 0, despertado = 0;
    double despertadoEn = -1;  // game time of the last wake

    BossComportamientoEnum bossCode() const override { return codigo; }
    void freezeAtDeath() override {
        ++congelado;
        Lock = true;
        setEnabled(false);
    }
    void wakeAfterRevive() override {
        ++despertado;
        despertadoEn = world().time();
        Lock = false;
        setEnabled(true);
    }
    ENG_NO_FIELDS(JefeDePrueba)
};
ENG_REGISTER(JefeDePrueba);

namespace {

using player_test::Level;

JefeDePrueba* jefe(Level& level, const char* objeto, BossComportamientoEnum codigo) {
    auto* j = level.world.createObject(objeto)->add<JefeDePrueba>();
    j->codigo = codigo;
    return j;
}

// Three hits, each after the last one's window: the third heart is fatal.
void morirPorCorazones(Level& level) {
    level.save.set(SaveKeys::NukoInmune, 1);
    for (int i = 0; i < 3; ++i) {
        level.hearts->QuitarCorazon(true);
        level.run(1.4);
    }
}

TEST(RolJefe, DeathFreezesTheLevelsBossAndGoAfterTheReviveWakesEveryBoss) {
    Level level;
    level.hearts->IsBoss = true;
    level.hearts->BossComportamiento = BossComportamientoEnum::Boss2;
    JefeDePrueba* delNivel = jefe(level, "BOSS2", BossComportamientoEnum::Boss2);
    JefeDePrueba* otro = jefe(level, "BOSS3", BossComportamientoEnum::Boss3);
    level.go();
    EXPECT_EQ(delNivel->despertado, 0) << "the opening countdown wakes nobody";

    morirPorCorazones(level);
    ASSERT_FALSE(level.control->enabled()) << "Nuko is dead";
    EXPECT_EQ(delNivel->congelado, 1);
    EXPECT_TRUE(delNivel->Lock);
    EXPECT_FALSE(delNivel->enabled());
    EXPECT_EQ(otro->congelado, 0) << "only the boss the level names is frozen";
    EXPECT_TRUE(otro->enabled());

    level.run(1.5);  // the death panel, the clock stopped
    level.hearts->Revive();
    const double revivido = level.world.time();
    // The countdown's 4.5 s of game time to "Go" begin with the revive's 0.7 s at half speed
    // (1.4 s of real time): "Go" comes 5.2 s after the revive. Just before and just after it:
    level.run(4.9);
    EXPECT_EQ(delNivel->despertado, 0) << "still counting down";
    EXPECT_FALSE(delNivel->enabled());
    level.run(0.6);
    ASSERT_TRUE(level.control->enabled()) << "Go";
    EXPECT_EQ(delNivel->despertado, 1);
    EXPECT_FALSE(delNivel->Lock);
    EXPECT_TRUE(delNivel->enabled());
    EXPECT_NEAR(delNivel->despertadoEn - revivido, 4.5, 0.05) << "woken at Go, 4.5 s of game time after the revive";
    EXPECT_EQ(otro->despertado, 1) << "every boss is woken, frozen or not";
    EXPECT_EQ(otro->congelado, 0);
}

TEST(RolJefe, ADeathFreezesOnlyInABossLevelAndOnlyTheBossItsCodeNames) {
    struct Case { bool isBoss; BossComportamientoEnum nivel; int congelado; };
    for (const Case& c : {Case{true, BossComportamientoEnum::Boss2, 1}, Case{false, BossComportamientoEnum::Boss2, 0},
                          Case{true, BossComportamientoEnum::none, 0}, Case{true, BossComportamientoEnum::Boss5, 0}}) {
        Level level;
        level.hearts->IsBoss = c.isBoss;
        level.hearts->BossComportamiento = c.nivel;
        JefeDePrueba* j = jefe(level, "BOSS2", BossComportamientoEnum::Boss2);
        level.go();
        level.hearts->Dead();
        EXPECT_EQ(j->congelado, c.congelado) << "boss level " << c.isBoss << ", code " << int(c.nivel);
        EXPECT_EQ(j->enabled(), c.congelado == 0);
    }
}

TEST(RolJefe, ABossOnAnObjectSwitchedOffIsLeftAlone) {
    Level level;
    level.hearts->IsBoss = true;
    level.hearts->BossComportamiento = BossComportamientoEnum::Boss2;
    JefeDePrueba* j = jefe(level, "BOSS2", BossComportamientoEnum::Boss2);
    level.go();
    j->object().setActive(false);
    level.hearts->Dead();
    level.run(1.5);
    level.hearts->Revive();
    level.run(6);
    EXPECT_EQ(j->congelado, 0);
    EXPECT_EQ(j->despertado, 0);
}

}  // namespace
}  // namespace nuko::boss_role_test
