#pragma once
// A boss as Nuko's death and revive see it. When Nuko dies in a boss level, the hearts
// controller freezes the boss that its BossComportamiento names; when the countdown after a
// revive says "Go", the player controller wakes every boss there is. What freezing and waking
// do is each boss's own business (its Lock flags, its helpers, its body's speed):
//
//     class BossWorld2 : public eng::Component, public BossRole {
//         BossComportamientoEnum bossCode() const override { return BossComportamientoEnum::Boss2; }
//         void freezeAtDeath() override { Lock = true; setEnabled(false); }
//         void wakeAfterRevive() override { Lock = false; setEnabled(true); }
//     };
//
// Both calls reach a boss whose behaviour is disabled (a frozen one is), on an active object.

namespace nuko {

// Which boss a boss level holds: the hearts controller's BossComportamiento.
enum class BossComportamientoEnum { none, Boss1, Boss2, Boss3, Boss4, Boss5 };

class BossRole {
public:
    // The code under which the hearts controller of its level knows this boss.
    virtual BossComportamientoEnum bossCode() const = 0;
    // Nuko died: the boss (and whatever fights for it) stops moving and attacking.
    virtual void freezeAtDeath() = 0;
    // The revive countdown said "Go": the boss fights on, keeping pace with Nuko again.
    virtual void wakeAfterRevive() = 0;

protected:
    ~BossRole() = default;
};

}  // namespace nuko
