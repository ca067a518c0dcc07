// The weapon controller: the split of the screen, triggers and rates, the ammunition bar and its
// jam, the shop's weapon and side guns, and the side-gun sprite of each suit.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "tests/game/weapons/weapons_test_util.h"

namespace nuko::weapons_test {
namespace {

// The side guns' shots come from this pool too, so with one side gun a single tap leaves two
// active here.
constexpr std::string_view kBalas = PoolNames::BalasNuko;

// Every weapon fires as fast as the frames allow (one shot a frame: the gate is strict).
void sinEspera(Nivel& n) {
    for (int i = 0; i < kNumeroArmas; ++i) n.arma(i).RatioDisparo = 0;
}

// ---- the split

struct SplitCase {
    // A touch position in screen units. The split is at 640 and the comparison is strict: 640 does
    // not fire and 640.5 does, which would fail if the position were rounded down or the middle
    // counted as right.
    float x;
    bool fires;
};
void PrintTo(const SplitCase& c, std::ostream* os) { *os << "x " << c.x; }

class WeaponSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(WeaponSplit, OnlyTouchesRightOfTheMiddleFire) {
    Nivel n;
    n.frame();
    // Read after one frame, since the controller needs to have started before its split can be
    // relied on.
    ASSERT_EQ(n.armas->PantallaDividida, 640);
    n.tap(0, GetParam().x);
    EXPECT_EQ(n.activos(kBalas), GetParam().fires ? 1 : 0);
    EXPECT_EQ(n.played("shot"), GetParam().fires ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(AtTheEdge, WeaponSplit,
                         ::testing::Values(SplitCase{0, false}, SplitCase{639, false}, SplitCase{640, false},
                                           SplitCase{640.5f, true}, SplitCase{641, true}, SplitCase{1279, true}));

TEST(WeaponTouch, NothingFiresBeforeGoAndTheGunFiresAfterIt) {
    Nivel n({.conControl = true});
    n.frame();
    EXPECT_FALSE(n.armas->ActivarTactil);
    n.tap(0);
    EXPECT_EQ(n.played("shot"), 0);
    // At most 600 frames, about 10 s, so a countdown that never ends fails the assertion below
    // instead of hanging the test.
    for (int i = 0; i < 600 && !n.control->Started; ++i) n.frame();
    ASSERT_TRUE(n.control->Started);
    EXPECT_TRUE(n.armas->ActivarTactil);
    n.tap(1);
    EXPECT_EQ(n.played("shot"), 1);
}

// ---- triggers and rates

struct HeldCase {
    // One weapon held down for a second. Weapon 4 is left out because its sound is a loop rather
    // than one record a shot; the flame has its own test below.
    int weapon;
    const char* sound;
    bool automatic;
};
void PrintTo(const HeldCase& c, std::ostream* os) { *os << "weapon " << c.weapon; }

class HeldTouch : public ::testing::TestWithParam<HeldCase> {};

TEST_P(HeldTouch, TapWeaponsFireOnceAndAutomaticOnesKeepTheirRate) {
    const HeldCase& c = GetParam();
    Nivel n;
    n.frame();
    n.armas->CambiarArma(c.weapon);
    n.press(0);
    n.run(1.0);
    std::vector<double> at;
    for (const eng::PlayRecord& r : n.sounds())
        if (r.clip == c.sound) at.push_back(r.time);
    if (!c.automatic) {
        EXPECT_EQ(at.size(), 1u);
        return;
    }
    const float ratio = n.arma(c.weapon).RatioDisparo;
    // A shot can come up to a frame late, and the bound allows two frames for each. With a ratio
    // of 0.1 s that is 1 / (0.1 + 0.033), or 7.5, so at least 7 shots in the second.
    ASSERT_GE(at.size(), std::size_t(1.0 / (ratio + 2 * kDt)));
    // The gate is strict and is looked at once a frame: a gap has to exceed the ratio and can
    // overshoot it by one frame at most. The 1e-6 only absorbs rounding.
    for (std::size_t i = 1; i < at.size(); ++i) {
        EXPECT_GT(at[i] - at[i - 1], ratio - 1e-6) << "shot " << i;
        EXPECT_LE(at[i] - at[i - 1], ratio + kDt + 1e-6) << "shot " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Weapons, HeldTouch,
                         ::testing::Values(HeldCase{0, "shot", false}, HeldCase{1, "shot", false},
                                           HeldCase{2, "shot_machine", true}, HeldCase{3, "shot_spike", true},
                                           HeldCase{5, "shot_ball", false}));

TEST(WeaponTouch, SeveralTouchesInOneFramePassTheRateGateOnce) {
    Nivel n;
    n.frame();
    // The touches land at 700, 800, 900 and 1000, all on the firing side. The first one to pass
    // the gate uses up the frame, as no time has gone by for the other three.
    for (int id = 0; id < 4; ++id) n.press(id, 700.f + 100.f * float(id));
    n.frame();
    EXPECT_EQ(n.activos(kBalas), 1);
}

TEST(FlameThrower, HeldFlameLoopsOnTheOwnSourceAndReleaseStopsIt) {
    Nivel n;
    n.frame();
    n.armas->CambiarArma(int(TiposDisparo::Lanzallamas));
    n.press(0);
    n.run(0.5);
    eng::AudioSource* own = n.nuko->get<eng::AudioSource>();
    EXPECT_TRUE(own->isPlaying());
    EXPECT_EQ(own->clip.name(), "shot_flame");
    // The flame's shots are pooled and appear while the loop plays, so the sound is checked
    // together with real fire.
    EXPECT_GT(n.activos(PoolNames::BalaLanzallamas), 5);
    EXPECT_FALSE(n.flash->isPlaying()) << "no muzzle flash for the flame";
    n.release(0);
    n.frame();
    EXPECT_FALSE(own->isPlaying());
    // Stopping is not enough: release also has to put back the basic clip and clear the loop flag,
    // or the source would stay set up for the flame.
    EXPECT_EQ(own->clip.name(), "shot");
    EXPECT_FALSE(own->loop);
}

// ---- the bar and the jam

TEST(AmmoBar, TwentyThreeBasicShotsEmptyItAndTheGunJamsForOneAndAHalfSeconds) {
    Nivel n;
    sinEspera(n);
    // Refills come every 0.2 s. The 23 frames of 1 ms below end near 1.123 s, before the one due
    // at 1.2 s, so the bar moves only through shots.
    n.run(1.1);  // the shop's weapon (none) is in hand; the next refill is due at 1.2 s
    ASSERT_FLOAT_EQ(n.slider->value, 1);
    // 22 shots leave a sliver; the 23rd empties it, with short frames so that no refill comes.
    for (int id = 0; id < 23; ++id) {
        // The basic gun fires once for each touch, so every shot needs a new id; the earlier
        // fingers simply stay down. That 22 shots leave something and 23 leave nothing puts the
        // cost of one between 1/23 and 1/22 of the bar, about 0.0435 to 0.0455.
        n.press(id);
        n.frame(0.001f);
        if (id == 21) {
            EXPECT_GT(n.slider->value, 0) << "22 shots";
        }
    }
    EXPECT_EQ(n.slider->value, 0);
    EXPECT_EQ(n.activos(kBalas), 23);
    // The jam is noticed in the frame after the bar reaches zero, so the checks below need this
    // extra step.
    n.frame(0.001f);  // the bar reads empty
    const double dry = n.world.time();
    ASSERT_TRUE(n.armas->Bloqueo);
    EXPECT_TRUE(n.empty->enabled());
    EXPECT_EQ(n.played("dry"), 1);

    const int shots = n.played("shot");
    // Each tap takes two frames, so one begun just under 1.45 s ends by about 1.483 s, still
    // inside the jam of 1.5 s. The 0.1 s run afterwards carries the clock past its end.
    while (n.world.time() < dry + 1.45) {
        n.tap(40);
        EXPECT_TRUE(n.armas->Bloqueo);
    }
    EXPECT_EQ(n.played("shot"), shots) << "no shot while jammed";
    EXPECT_GT(n.played("empty"), 5);
    EXPECT_EQ(n.played("dry"), 1) << "the dry sound plays once per jam";

    n.run(0.1);
    EXPECT_FALSE(n.armas->Bloqueo);
    EXPECT_FALSE(n.empty->enabled());
    n.tap(41);
    EXPECT_EQ(n.played("shot"), shots + 1);
}

TEST(AmmoBar, RefillsWithTheBasicGunAndNotWithASpecialWeapon) {
    for (int weapon : {0, 2}) {
        Nivel n;
        n.run(1.1);
        n.armas->CambiarArma(weapon);
        n.slider->setValue(0.5f);
        // Starting at 1.1 s, the run covers the refills due at 1.2, 1.4, 1.6, 1.8 and 2.0 s, which
        // take the bar from 0.5 to 0.6665. A special weapon has to leave it at 0.5.
        n.run(1.0);  // five refills of 0.0333
        if (weapon == 0) EXPECT_NEAR(n.slider->value, 0.5f + 5 * 0.0333f, 1e-4f);
        else EXPECT_FLOAT_EQ(n.slider->value, 0.5f) << "weapon " << weapon;
    }
}

// ---- special weapons run out

struct LastShotCase {
    // How long a full bar lasts with one special weapon. Five shots for weapon 5 means a fifth of
    // the bar each, which the side-gun test further down uses to leave exactly one ball.
    int weapon;
    int shots;  // shots that empty a full bar
};
void PrintTo(const LastShotCase& c, std::ostream* os) { *os << "weapon " << c.weapon; }

class LastShot : public ::testing::TestWithParam<LastShotCase> {};

TEST_P(LastShot, TheLastShotBringsBackTheBasicGunWithAFullBar) {
    const LastShotCase& c = GetParam();
    Nivel n;
    sinEspera(n);
    n.run(1.1);  // past the shop's weapon
    n.armas->CambiarArma(c.weapon);
    // A real weapon name is stored first, so the "none" read at the end must have been written by
    // the weapon running out.
    n.save.set(SaveKeys::ShopWeapon, kWeaponNames[std::size_t(c.weapon)]);
    // Weapons 2 to 4 are automatic and keep firing on one held touch; 1 and 5 fire once for each
    // touch and need a new one every frame.
    const bool held = c.weapon >= 2 && c.weapon <= 4;
    int shots = 0;
    if (held) n.press(0);
    // With no wait between shots a frame can give one shot, so 400 frames leave room for the
    // longest case, 250.
    for (int f = 0; f < 400 && n.armas->NumeroDeArma == c.weapon; ++f) {
        if (!held) n.press(1 + f);
        const float before = n.slider->value;
        n.frame();
        // A shot is counted by the bar moving. The last one counts as well, because the bar jumps
        // from its remainder to full: for weapon 5, from about 0.2 to 1.
        if (n.slider->value != before) ++shots;
    }
    EXPECT_EQ(shots, c.shots);
    EXPECT_EQ(n.armas->NumeroDeArma, 0);
    EXPECT_FLOAT_EQ(n.slider->value, 1);
    EXPECT_FALSE(n.bar->ArmaEspecial);
    EXPECT_EQ(n.save.get(SaveKeys::ShopWeapon), "none");
    // An empty bar turns into a jam one frame later, so the check is worth nothing without this
    // frame.
    n.frame();
    EXPECT_FALSE(n.armas->Bloqueo) << "running out of a special weapon is no jam";
}

INSTANTIATE_TEST_SUITE_P(Weapons, LastShot,
                         ::testing::Values(LastShotCase{1, 34}, LastShotCase{2, 56}, LastShotCase{3, 100},
                                           LastShotCase{4, 250}, LastShotCase{5, 5}));

// ---- the shop's weapon

struct ShopCase {
    // A stored name, the weapon held before reading it and the one expected after. A key that is
    // absent and the name "none" both give the basic gun, while a name that is not recognised
    // leaves the weapon alone. Those cases start from a weapon other than 0, so that keeping it
    // and resetting it look different.
    const char* stored;  // nullptr: no key
    int before, after;
};
void PrintTo(const ShopCase& c, std::ostream* os) { *os << (c.stored ? c.stored : "(missing)"); }

class ShopWeapon : public ::testing::TestWithParam<ShopCase> {};

TEST_P(ShopWeapon, ActivarArmaActualTakesTheStoredName) {
    const ShopCase& c = GetParam();
    Nivel n;
    n.frame();
    n.armas->CambiarArma(c.before);
    if (c.stored) n.save.set(SaveKeys::ShopWeapon, c.stored);
    n.armas->ActivarArmaActual();
    EXPECT_EQ(n.armas->NumeroDeArma, c.after);
    EXPECT_EQ(n.armas->PropArmas.get(), &n.arma(c.after));
    EXPECT_EQ(n.hand->sprite.name(), "hand_" + std::to_string(c.after));
    // Each weapon has its own scale, one more than its number: weapon 5 has to leave the hand at
    // 6.
    EXPECT_EQ(n.nuko->findChild("ArmaNukoMano")->localScale().x, 1.f + float(c.after));
    EXPECT_EQ(n.icon->sprite.name(), "icon_" + std::to_string(c.after));
}

INSTANTIATE_TEST_SUITE_P(Names, ShopWeapon,
                         ::testing::Values(ShopCase{"Triple", 0, 1}, ShopCase{"Machine", 0, 2}, ShopCase{"Spike", 0, 3},
                                           ShopCase{"FlameThrower", 0, 4}, ShopCase{"Ball", 0, 5},
                                           ShopCase{"none", 3, 0}, ShopCase{nullptr, 3, 0},
                                           ShopCase{"Laser", 3, 3}, ShopCase{"triple", 2, 2}, ShopCase{"", 4, 4}));

TEST(ShopWeapon, TheBoughtWeaponIsInHandOneSecondIntoTheLevel) {
    Nivel n({}, [](SaveData& s) { s.set(SaveKeys::ShopWeapon, "Ball"); });
    // The two runs read the weapon at 0.95 and 1.05 s, on either side of the change at one second.
    n.run(0.95);
    EXPECT_EQ(n.armas->NumeroDeArma, 0);
    n.run(0.1);
    EXPECT_EQ(n.armas->NumeroDeArma, 5);
    EXPECT_TRUE(n.bar->ArmaEspecial);
}

// ---- side guns

struct BulletCase {
    // The stored count wins whenever the key exists, even at 0: stored 0 with scene 2 gives no
    // side gun, while no key with scene 2 gives both.
    int stored;  // -1: no key
    int scene;
    bool gun1, gun2;
};
void PrintTo(const BulletCase& c, std::ostream* os) { *os << "stored " << c.stored << " scene " << c.scene; }

class ShopBullet : public ::testing::TestWithParam<BulletCase> {};

TEST_P(ShopBullet, TheSideGunsComeFromTheStoreAndTheFirstShotUsesThemUp) {
    const BulletCase& c = GetParam();
    Nivel n({.cantidadBullets = c.scene}, [&](SaveData& s) {
        if (c.stored >= 0) s.set(SaveKeys::ShopBullet, c.stored);
    });
    EXPECT_EQ(n.armas->ArmaCompl2, c.gun1);
    EXPECT_EQ(n.armas->ArmaCompl3, c.gun2);
    n.run(1.1);
    n.tap(0);
    EXPECT_EQ(n.activos(kBalas), 1 + int(c.gun1) + int(c.gun2));
    // The shot writes a 0 even where there was no key. From then on the stored count applies and
    // the scene's own count no longer does.
    EXPECT_TRUE(n.save.has(SaveKeys::ShopBullet));
    EXPECT_EQ(n.save.get(SaveKeys::ShopBullet), 0);
    EXPECT_EQ(n.compl_->enabled(), c.gun1 || c.gun2);
}

INSTANTIATE_TEST_SUITE_P(Counts, ShopBullet,
                         ::testing::Values(BulletCase{1, 0, true, false}, BulletCase{2, 0, true, true},
                                           BulletCase{0, 2, false, false}, BulletCase{-1, 2, true, true},
                                           BulletCase{-1, 1, true, false}, BulletCase{-1, 0, false, false}));

TEST(SideGuns, TheRobotSuitNeverShowsTheSideGunSpriteThoughTheSideGunsFire) {
    for (const char* traje : {"Normal", "Robot"}) {
        const bool normal = std::string(traje) == "Normal";
        Nivel n({.traje = traje, .cantidadBullets = 1});
        n.run(1.1);
        // Collects the sprite's state at three moments; a set holding a single value at the end
        // proves that it was the same at all three.
        std::set<bool> shown;
        n.tap(0);
        EXPECT_EQ(n.activos(kBalas), 2) << traje;
        shown.insert(n.compl_->enabled());
        n.armas->PintarSpriteCompl();
        shown.insert(n.compl_->enabled());
        // A special weapon hides it; running out of it shows it again (for the normal suit).
        n.armas->CambiarArma(5);
        EXPECT_FALSE(n.compl_->enabled());
        // One ball costs a fifth of the bar, so this leaves a single shot and the tap below brings
        // back the basic gun.
        n.slider->setValue(0.2f);
        n.run(1.0);
        n.tap(1);
        ASSERT_EQ(n.armas->NumeroDeArma, 0);
        shown.insert(n.compl_->enabled());
        EXPECT_EQ(shown, normal ? std::set<bool>{true} : std::set<bool>{false}) << traje;
    }
}

// ---- cheat keys

TEST(CheatKeys, AreDeadWithoutTheCheatsOption) {
    Nivel n;
    n.frame();
    for (const char* k : {"4", "tab"}) {
        n.input().keyDown(k);
        n.frame();
        n.input().keyUp(k);
        n.frame();
    }
    EXPECT_EQ(n.armas->NumeroDeArma, 0);
}

TEST(CheatKeys, NumberKeysPickAWeaponAndTabCyclesThroughAll) {
    Nivel n;
    n.input().setCheatKeys(true);
    n.frame();
    // The keys count from one and the weapons from zero, so "4" picks weapon 3.
    n.input().keyDown("4");
    n.frame();
    n.input().keyUp("4");
    EXPECT_EQ(n.armas->NumeroDeArma, 3);
    std::vector<int> seen;
    // Six steps starting from weapon 3 go past the last weapon, wrap round to 0 and end where they
    // began.
    for (int i = 0; i < kNumeroArmas; ++i) {
        n.input().keyDown("tab");
        n.frame();
        n.input().keyUp("tab");
        n.frame();
        seen.push_back(n.armas->NumeroDeArma);
    }
    EXPECT_EQ(seen, (std::vector<int>{4, 5, 0, 1, 2, 3}));
}

}  // namespace
}  // namespace nuko::weapons_test
