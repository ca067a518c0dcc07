// Nuko on foot: the jet pack read from the left half of the screen, the countdown, what his
// contacts cost, and the revive countdown that wakes a boss.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "tests/game/player/player_test_util.h"

namespace nuko::player_test {
namespace {

// About 0.667. The climb speed grows by 40 a second, and the expected values below hold for frames
// of a sixtieth of a second.
constexpr float kClimbStep = 40.f / 60;  // the climb added by one held frame

// ---- the split

struct SplitCase {
    float x;
    bool drives;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << "x " << c.x; }

class JetPackSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(JetPackSplit, OnlyTouchesLeftOfTheSplitDriveTheJetPack) {
    Level level;
    level.go();
    ASSERT_EQ(level.control->PantallaDividida, 640.f);
    // Falling at -5 makes the two outcomes easy to tell apart. A touch that drives resets the
    // climb to 1 in its first frame and adds one step in the second, giving about 1.667; a touch
    // that is ignored leaves the climb at its starting 10.
    level.control->MoverDireccion.y = -5;
    level.press(0, GetParam().x);
    level.frame();  // began
    level.frame();  // held
    EXPECT_NEAR(level.control->VelocidadSalto, GetParam().drives ? 1 + kClimbStep : 10.f, 1e-4f);
    EXPECT_EQ(level.control->Volando, GetParam().drives);
    EXPECT_EQ(level.sprite->currentClip() == "Fly", GetParam().drives);
}

// The split itself belongs to the right half: 639.5 still drives and 640 does not. The half pixel
// also shows that the position is compared without rounding.
INSTANTIATE_TEST_SUITE_P(AtTheEdge, JetPackSplit,
                         ::testing::Values(SplitCase{0, true}, SplitCase{639, true}, SplitCase{639.5f, true},
                                           SplitCase{640, false}, SplitCase{641, false}));

// ---- climbing

TEST(NukoJetPack, ABurstBegunWhileFallingStartsAtOneAndOneBegunWhileRisingKeepsItsSpeed) {
    struct Case {
        float verticalSpeed, climb;
    };
    // Zero counts as not falling, so a burst begun at 0 starts from 0 and not from 1. At -0.01 he
    // is already falling and the burst starts at 1.
    for (Case c : {Case{-30, 1}, Case{-0.01f, 1}, Case{0, 0}, Case{5, 5}, Case{12.5f, 12.5f}}) {
        Level level;
        level.go();
        level.control->MoverDireccion.y = c.verticalSpeed;
        level.press(0, 100);
        // One frame only: it covers the start of the touch, before a held step is added to the
        // climb being checked.
        level.frame();
        EXPECT_FLOAT_EQ(level.control->VelocidadSalto, c.climb) << "vertical speed " << c.verticalSpeed;
    }
}

TEST(NukoJetPack, AHeldTouchNeverClimbsFasterThanTheCapPlusOneStep) {
    Level level;
    level.go();
    level.press(0, 100);
    level.frame();
    float maxClimb = 0, maxRise = 0;
    float y = level.nuko->position().y;
    // Three seconds of holding, while 30 / 40 = 0.75 seconds are enough to reach the cap from
    // rest. Most of the loop therefore watches the behaviour at the cap.
    for (int i = 0; i < 180; ++i) {
        level.frame();
        maxClimb = std::max(maxClimb, level.control->VelocidadSalto);
        float now = level.nuko->position().y;
        // The rise is measured from his real movement, not read from a field. At the peak climb of
        // 30.667, one frame of gravity takes off 24 / 60 = 0.4, which leaves the 30.267 expected
        // below.
        maxRise = std::max(maxRise, (now - y) / kDt);
        y = now;
    }
    EXPECT_LE(maxClimb, 30 + kClimbStep + 1e-4f);
    // The bound above would also pass if he climbed too slowly. This check makes sure the last
    // step over the cap is really reached.
    EXPECT_NEAR(maxClimb, 30 + kClimbStep, 1e-3f);
    // One frame of gravity comes off what he rises by.
    EXPECT_NEAR(maxRise, 30 + 16.f / 60, 0.01f);
}

TEST(NukoJetPack, ReleasingAtTheCapLeavesAnUpwardSpeedOfSixThenGravity) {
    Level level;
    level.go();
    // The flame is stopped first so that finding it on after the press can only be the work of the
    // jet pack.
    level.flame->stop();
    level.press(0, 100);
    level.run(1.5);
    ASSERT_NEAR(level.control->VelocidadSalto, 30 + kClimbStep, 1e-3f);
    EXPECT_TRUE(level.flame->isPlaying() && level.flame->emitting);

    level.release(0);
    level.frame();
    EXPECT_FLOAT_EQ(level.control->VelocidadSalto, 6);
    // Gravity acts in the very frame of the release: 6 - 0.4 = 5.6, then 5.2 one frame later.
    // VelocidadSalto stays at 6 meanwhile, because the fall is carried by MoverDireccion.y alone.
    EXPECT_NEAR(level.control->MoverDireccion.y, 6 - 24.f / 60, 1e-4f);
    EXPECT_FALSE(level.flame->emitting);
    EXPECT_FALSE(level.control->Volando);
    EXPECT_EQ(level.sprite->currentClip(), "Fall");

    level.frame();
    EXPECT_FLOAT_EQ(level.control->VelocidadSalto, 6);
    EXPECT_NEAR(level.control->MoverDireccion.y, 6 - 48.f / 60, 1e-4f);
}

TEST(NukoJetPack, EveryLeftTouchHeldAddsItsOwnStep) {
    Level level;
    level.go();
    level.press(0, 100);
    level.press(1, 500);
    level.press(2, 1000);  // the weapon's half: adds nothing
    level.frame();
    // Read after the frame in which the touches begin, so the difference covers one held frame:
    // two left touches add 2 * 0.667, about 1.333.
    const float before = level.control->VelocidadSalto;
    level.frame();
    EXPECT_NEAR(level.control->VelocidadSalto - before, 2 * kClimbStep, 1e-4f);
}

TEST(NukoJetPack, PausedTouchInputDrivesNothing) {
    Level level;
    level.go();
    level.control->ActivarTactil = false;
    level.control->MoverDireccion.y = -5;
    level.press(0, 100);
    level.run(0.5);
    // The climb keeps its starting 10, so the press was not seen at all. Gravity goes on
    // regardless and takes the vertical speed below the -5 it was given.
    EXPECT_FLOAT_EQ(level.control->VelocidadSalto, 10);
    EXPECT_LT(level.control->MoverDireccion.y, -5);
}

// ---- suits

struct SuitCase {
    const char* suit;
    bool shows;
};

void PrintTo(const SuitCase& c, std::ostream* os) { *os << (*c.suit ? c.suit : "(no suit)"); }

class NukoSuit : public ::testing::TestWithParam<SuitCase> {};

TEST_P(NukoSuit, OnlyTheNormalSuitEverShowsTheFlameAndTheWeapon) {
    Level level(GetParam().suit);
    bool flameSeen = false, weaponSeen = false;
    // Sampled after each frame, since a flame or weapon shown for a single frame would already be
    // wrong for the other suits. Living particles count too, because they can stay visible after
    // the emitter has stopped.
    auto watch = [&] {
        flameSeen = flameSeen || level.flame->isPlaying() || level.flame->particleCount() > 0;
        weaponSeen = weaponSeen || level.weapon->enabled();
    };
    for (int i = 0; i < 600 && !level.control->Started; ++i) {
        level.frame();
        watch();
    }
    ASSERT_TRUE(level.control->Started);
    level.press(0, 100);
    for (int i = 0; i < 60; ++i) {
        level.frame();
        watch();
    }
    level.release(0);
    level.frame();
    watch();
    EXPECT_EQ(flameSeen, GetParam().shows);
    EXPECT_EQ(weaponSeen, GetParam().shows);
    EXPECT_GT(level.control->VelocidadSalto, 1);  // every suit flies
}

INSTANTIATE_TEST_SUITE_P(Suits, NukoSuit,
                         ::testing::Values(SuitCase{"Normal", true}, SuitCase{"Robot", false}, SuitCase{"Mosca", false},
                                           SuitCase{"", false}));

// ---- the opening fade

// Stands in for the shop tutorial under "RootPower": counts the weapon steps it is shown.
class StandInTutorial : public eng::Component {
public:
    int weaponSteps = 0;
    void ActivarWeapon() { ++weaponSteps; }
    ENG_NO_FIELDS(StandInTutorial)
};
// The type exists only in this file, so the player controller cannot name it. Registering the
// method is what lets the controller reach ActivarWeapon.
ENG_REGISTER(StandInTutorial, ENG_METHOD(StandInTutorial, ActivarWeapon));

TEST(NukoFade, TheBlackCoverClearsInAboutASecondThenTheTutorialStepsOpen) {
    struct Case {
        int tutorial;
        bool tutorial2;
        bool panel;
        int weaponSteps;
    };
    // With Tutorial unset nothing opens. With Tutorial alone the panel opens and the weapon step
    // is shown once; with Tutorial2 set as well the panel still opens but the step is left out.
    for (Case c : {Case{0, false, false, 0}, Case{1, false, true, 1}, Case{1, true, true, 0}}) {
        Level level;
        if (c.tutorial) level.save.set(SaveKeys::Tutorial, c.tutorial);
        if (c.tutorial2) level.save.set(SaveKeys::Tutorial2, 1);
        eng::Object* panel = level.world.createObject("PowerUpPanel");
        panel->setActive(false);
        level.control->Prefab = panel;
        eng::Object* root = level.world.createObject("RootPower");
        auto* tutorial = level.world.createObject("Tutorial2", root)->add<StandInTutorial>();

        // The cover loses 1.2 of alpha a second, so after 0.5 / 1.2 = 0.417 seconds half of it is
        // left. A full fade takes 0.833 seconds, which the next run passes at about 0.867.
        level.run(0.5 / 1.2);
        EXPECT_NEAR(level.blackout->color.a, 0.5f, 0.02f);
        EXPECT_EQ(level.blackout->color.r, 0);
        EXPECT_FALSE(panel->activeSelf());
        level.run(0.45);
        EXPECT_EQ(level.blackout->color.a, 0);
        EXPECT_FALSE(level.control->Fundido);
        EXPECT_EQ(panel->activeSelf(), c.panel) << c.tutorial << c.tutorial2;
        EXPECT_EQ(tutorial->weaponSteps, c.weaponSteps) << c.tutorial << c.tutorial2;
        level.run(1);
        EXPECT_EQ(tutorial->weaponSteps, c.weaponSteps);  // once
    }
}

// ---- the countdown

TEST(NukoCountdown, ThreeTwoOneASecondApartAfterOneAndAHalfThenGoForASecond) {
    Level level;
    struct Change {
        double at;
        std::string shown;  // "" while hidden
        bool started;
        float speed;
    };
    std::vector<Change> changes;
    // Matches no sprite name and not the hidden state either, so the first frame is recorded as a
    // change and gives the list its entry at time 0.
    std::string last = "?";
    double begun = -1;
    for (int i = 0; i < 7 * 60; ++i) {
        level.frame();
        // Times are counted from the first frame in which the countdown is on. That has to be the
        // very first frame: otherwise begun would still be -1 when the first entry is stored, and
        // its time would come out near 1 instead of 0.
        if (begun < 0 && level.control->IsCountDown) begun = level.world.time();
        std::string now = level.countdown->enabled() ? level.countdown->sprite.name() : "";
        if (now != last) {
            changes.push_back({level.world.time() - begun, now, level.control->Started, level.control->Velocidad});
            last = now;
        }
    }
    // Nuko is released when "Go" appears at 4.5 and not when it disappears at 5.5: Started and the
    // speed of 15 already belong to the "count_go" entry.
    const std::vector<Change> expected{{0, "", false, 0},           {1.5, "count_3", false, 0}, {2.5, "count_2", false, 0},
                                       {3.5, "count_1", false, 0},  {4.5, "count_go", true, 15}, {5.5, "", true, 15}};
    ASSERT_EQ(changes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(changes[i].at, expected[i].at, kDt * 1.01) << expected[i].shown;
        EXPECT_EQ(changes[i].shown, expected[i].shown);
        EXPECT_EQ(changes[i].started, expected[i].started) << expected[i].shown;
        EXPECT_EQ(changes[i].speed, expected[i].speed) << expected[i].shown;
    }
    EXPECT_FALSE(level.control->IsCountDown);

    // Three ticks a second apart, then the sound of "Go" a second later.
    std::vector<std::pair<std::string, double>> played;
    for (auto& r : level.sounds()) played.push_back({r.clip, r.time});
    // Exactly four, so no other sound may play during these seven seconds. It is an ASSERT because
    // the loop below indexes up to 3.
    ASSERT_EQ(played.size(), 4u);
    const char* names[] = {"countdown", "countdown", "countdown", "go"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(played[i].first, names[i]);
        if (i > 0) {
            EXPECT_NEAR(played[i].second - played[i - 1].second, 1.0, kDt * 1.01);
        }
    }
}

// ---- contacts

struct ContactCase {
    const char* tag;
    bool becomesTrigger;
    int heartsLost;
    bool destroyed;
    bool getsThrough;
};

void PrintTo(const ContactCase& c, std::ostream* os) { *os << c.tag; }

class NukoContacts : public ::testing::TestWithParam<ContactCase> {};

TEST_P(NukoContacts, WhatNukoRunsIntoDecidesWhatItCosts) {
    const ContactCase& c = GetParam();
    Level level;
    level.control->Gravedad = 0;  // straight along, in the air
    level.go();
    const float start = level.nuko->position().x;
    eng::Object* block = level.world.createObject("Block");
    block->setTag(c.tag);
    block->setPosition({start + 5, 0, 0});
    auto* box = block->add<eng::BoxCollider>();
    // Ten units tall and straight in his path, so with gravity off he can pass the block only by
    // going through it.
    box->size = {1, 10, 0};

    bool tinted = false;
    // One second at 15 a second is enough to reach the block and leave it behind. The red tint is
    // brief and has to be caught in the frame where it shows; the half second after the loop lets
    // it fade back to white.
    for (int i = 0; i < 60; ++i) {
        level.frame();
        tinted = tinted || level.weapon->color == eng::Color{0.8666667f, 0, 0, 1};
    }
    level.run(0.5);

    EXPECT_EQ(level.hearts->Indice, c.heartsLost);
    EXPECT_EQ(tinted, c.heartsLost > 0);
    EXPECT_EQ(level.weapon->color, eng::Color::white());  // the flash is over
    // Looked up again by name because some contacts destroy the block. The box pointer may be used
    // only when the block is still found.
    eng::Object* still = level.world.find("Block");
    EXPECT_EQ(still == nullptr, c.destroyed);
    if (still) {
        EXPECT_EQ(box->isTrigger, c.becomesTrigger);
    }
    // The block ends at start + 5.5, so being past start + 6 means that he went through it and was
    // not stopped at its near face.
    EXPECT_EQ(level.nuko->position().x > start + 6, c.getsThrough);
}

// Two ways of letting him through: "Pincho" turns into a trigger and stays, while "ArmaEnemigo" is
// destroyed, and both cost a heart. "Suelo" and "Enemigo" remain solid and hold him back without
// costing one here.
INSTANTIATE_TEST_SUITE_P(Tags, NukoContacts,
                         ::testing::Values(ContactCase{"Pincho", true, 1, false, true},
                                           ContactCase{"ArmaEnemigo", false, 1, true, true},
                                           ContactCase{"Stardust", true, 0, false, true},
                                           ContactCase{"ArmaNuko", true, 0, false, true},
                                           ContactCase{"Suelo", false, 0, false, false},
                                           ContactCase{"Enemigo", false, 0, false, false}));

TEST(NukoContacts, GroundAboveCancelsTheClimbAndAWallInFrontDoesNot) {
    // A held jet pack against a wall climbs on and lifts him over it; under a slab the climb
    // starts again from nothing.
    struct Case {
        const char* what;
        eng::Vec3 at, size;
        bool cancelled, over;
    };
    for (Case c : {Case{"a wall in front", {3, 0, 0}, {1, 6, 0}, false, true},
                   Case{"a slab overhead", {0, 2, 0}, {40, 1, 0}, true, false}}) {
        SCOPED_TRACE(c.what);
        Level level;
        level.control->Gravedad = 0;
        level.go();
        eng::Object* block = level.world.createObject("Block");
        block->setTag("Suelo");
        block->setPosition(level.nuko->position() + c.at);
        block->add<eng::BoxCollider>()->size = c.size;
        level.press(0, 100);
        level.run(0.25);
        // A quarter of a second at 40 a second adds nearly 10 to the climb, so a value under 1 can
        // only mean that the slab keeps resetting it.
        EXPECT_EQ(level.control->VelocidadSalto < 1, c.cancelled) << level.control->VelocidadSalto;
        level.run(1.25);
        EXPECT_EQ(level.nuko->position().y > 2, c.over) << "y " << level.nuko->position().y;
        EXPECT_GT(level.nuko->position().x, 5) << "nothing holds him back";
    }
}

// ---- the revive countdown and the bosses

// A boss of the code it is given, woken as that boss wakes after a revive: what the player
// controller must reach it for, at "Go" and with its behaviour disabled. Code none stands for a
// behaviour that is no boss.
class StandInBoss : public eng::Component, public BossRole {
public:
    BossComportamientoEnum code = BossComportamientoEnum::none;
    // Both flags begin as true so that a wake-up which clears them can be told from one that
    // leaves them alone.
    bool Lock = true;
    bool Die = true;
    int moves = 0;
    void IniciarMovimiento() { ++moves; }
    BossComportamientoEnum bossCode() const override { return code; }
    void freezeAtDeath() override {}
    void wakeAfterRevive() override {
        switch (code) {
            case BossComportamientoEnum::Boss1:
                setEnabled(true);
                IniciarMovimiento();
                // Only the horizontal speed is replaced. The vertical part is kept, which the test
                // checks with the 3 it gives the body beforehand.
                if (auto* rb = get<eng::RigidBody>()) rb->velocity = {15, rb->velocity.y, 0};
                break;
            case BossComportamientoEnum::Boss2:
                Lock = false;
                setEnabled(true);
                break;
            case BossComportamientoEnum::Boss3:
                Die = false;
                Lock = false;
                setEnabled(true);
                break;
            // Code none leaves the component disabled and its flags untouched, which is how the
            // cases for "Boss" and "Enemigo" show that nothing woke them.
            default:
                break;
        }
    }
    ENG_FIELDS(StandInBoss, Lock, Die)
};
ENG_REGISTER(StandInBoss, ENG_METHOD(StandInBoss, IniciarMovimiento));

struct ReviveCase {
    const char* objectName;
    BossComportamientoEnum code;
    int moves;
    bool lock, die, enabled;
    float velocityX;
};

void PrintTo(const ReviveCase& c, std::ostream* os) { *os << c.objectName; }

class NukoRevive : public ::testing::TestWithParam<ReviveCase> {};

TEST_P(NukoRevive, TheCountdownRestartsNukoAndWakesOnlyTheNamedBoss) {
    const ReviveCase& c = GetParam();
    Level level;
    level.go();
    eng::Object* bossObject = level.world.createObject(c.objectName);
    auto* body = bossObject->add<eng::RigidBody>();
    body->velocity = {0, 3, 0};
    auto* boss = bossObject->add<StandInBoss>();
    boss->code = c.code;
    boss->setEnabled(false);

    level.control->setEnabled(false);  // as a death leaves him
    level.control->ComenzarCuentaAtras(true);
    EXPECT_EQ(level.control->Velocidad, 0);
    EXPECT_EQ(level.sprite->currentClip(), "Fly");
    EXPECT_FALSE(level.weapon->enabled());

    // Just past the 1.5 seconds at which the first number appears. The next run ends at 4.4, still
    // short of "Go" at 4.5, and the last one at 4.6. Nuko and the boss must therefore both wake
    // inside that final 0.2 seconds.
    level.run(1.6);
    EXPECT_TRUE(level.weapon->enabled());  // back in his hand with the first number
    level.run(2.8);
    EXPECT_FALSE(level.control->enabled());
    EXPECT_EQ(boss->moves, 0);

    level.run(0.2);
    EXPECT_TRUE(level.control->enabled());
    EXPECT_EQ(level.control->Velocidad, 15);
    EXPECT_EQ(boss->moves, c.moves);
    EXPECT_EQ(boss->Lock, c.lock);
    EXPECT_EQ(boss->Die, c.die);
    EXPECT_EQ(boss->enabled(), c.enabled);
    EXPECT_EQ(body->velocity.x, c.velocityX);
    EXPECT_EQ(body->velocity.y, 3);
}

// Boss1 is set moving once and gets a speed of 15 with its flags kept, Boss2 loses Lock only, and
// Boss3 loses both Lock and Die. The last two rows must come out exactly as they went in.
INSTANTIATE_TEST_SUITE_P(Bosses, NukoRevive,
                         ::testing::Values(ReviveCase{"BOSS", BossComportamientoEnum::Boss1, 1, true, true, true, 15},
                                           ReviveCase{"BOSS2", BossComportamientoEnum::Boss2, 0, false, true, true, 0},
                                           ReviveCase{"BOSS3", BossComportamientoEnum::Boss3, 0, false, false, true, 0},
                                           ReviveCase{"Boss", BossComportamientoEnum::none, 0, true, true, false, 0},
                                           ReviveCase{"Enemigo", BossComportamientoEnum::none, 0, true, true, false, 0}));

}  // namespace
}  // namespace nuko::player_test
