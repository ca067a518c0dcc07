// The score keeper, its labels, and the level timer.
#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/text_label.h"
#include "game/core/Contadores.h"
#include "game/core/Cronometro.h"
#include "game/core/DibujadorCorazones.h"
#include "game/core/ManejadorNiveles.h"
#include "game/shared/SaveData.h"

namespace nuko {
namespace {

// Runs the score keeper, the counters that write labels and the level timer against a fresh world
// and its save data. The tests store their values first and then add the component under test,
// since several components read the save as soon as they are added; results are read back from the
// label texts, the component's fields and the save. The derived timer fixture adds a hearts
// controller and counts played sounds, which is how it sees countdown ticks and deaths.
class Level : public ::testing::Test {
protected:
    eng::World world;
    SaveData save{world};

    eng::TextLabel* label(const char* name) { return world.createObject(name)->add<eng::TextLabel>(); }
    // Makes the two labels before the keeper, so that they exist when it first shows the score.
    // Saved values must be set before this call. Tests that add ManejadorNiveles directly run it
    // without labels.
    ManejadorNiveles* keeper() {
        label("GuiScore");
        label("GuiStardust");
        return world.createObject("ManejadorNiveles")->add<ManejadorNiveles>();
    }
    // Looks the label up by its object's name and does not check the result, so the object must
    // exist and carry a TextLabel.
    std::string text(const char* name) { return world.find(name)->get<eng::TextLabel>()->text; }
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product that falls just under a whole
        // number does not lose one: 0.05 s gives int(3.5), 3 frames.
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) world.frame(1 / 60.f);
    }
};

TEST_F(Level, KeeperStartsFromTheCarriedScoreAndShowsItOnTwoLines) {
    save.set(SaveKeys::ScoreAcumulado, 1200);
    save.set(SaveKeys::DatosScore, 5000);
    auto* k = keeper();
    EXPECT_EQ(k->ScoreAcumulado, 1200);
    EXPECT_EQ(k->HighScore, 5000);
    EXPECT_EQ(text("GuiScore"), "Score \n1200");
    EXPECT_EQ(eng::TextLabel::splitLines(text("GuiScore")).size(), 2u);
    k->SubirPuntuacion(300);
    EXPECT_EQ(text("GuiScore"), "Score \n1500");
    // The award reaches the save in the same call, with no frame in between: 1200 + 300 = 1500.
    EXPECT_EQ(save.get(SaveKeys::ScoreAcumulado), 1500);
}

TEST_F(Level, BestScoreIsWrittenOnlyWhenPassed) {
    save.set(SaveKeys::DatosScore, 1000);
    auto* k = keeper();
    k->SubirPuntuacion(1000);  // equal to the best: not written
    save.set(SaveKeys::DatosScore, 7);  // a marker that an unwanted write would overwrite
    // The total is still 1000 and the stored best is now 7. The 7 survives only if the keeper
    // compares with the best it remembers, 1000, and not with the store.
    k->SubirPuntuacion(0);
    EXPECT_EQ(save.get(SaveKeys::DatosScore), 7);
    k->SubirPuntuacion(1);
    EXPECT_EQ(save.get(SaveKeys::DatosScore), 1001);
    EXPECT_EQ(k->HighScore, 1001);
}

TEST_F(Level, AchievementsNeedANewBestAndFollowEachOther) {
    struct Case { int best, award; bool l2, l3, l4; };
    // The first case reaches 160000, enough for Logro2 from a best of 0, but stays under the best
    // of 300000 and earns nothing. The last stops one point short of the 150000 that earns Logro2.
    for (Case c : {Case{300000, 160000, false, false, false}, Case{300000, 300001, true, true, true},
                   Case{0, 150000, true, false, false}, Case{0, 210000, true, true, false},
                   Case{0, 149999, false, false, false}}) {
        // A new world for each case, so that neither the score nor the achievements carry over
        // from the one before.
        eng::World w;
        SaveData(w).set(SaveKeys::DatosScore, c.best);
        auto* k = w.createObject("ManejadorNiveles")->add<ManejadorNiveles>();
        k->SubirPuntuacion(c.award);
        EXPECT_EQ(k->Logro2, c.l2) << c.best << " " << c.award;
        EXPECT_EQ(k->Logro3, c.l3) << c.best << " " << c.award;
        EXPECT_EQ(k->Logro4, c.l4) << c.best << " " << c.award;
    }
}

TEST_F(Level, StardustCountsOnceOrTwiceAndFeedsTheWallet) {
    for (int doble : {0, 1}) {
        eng::World w;
        SaveData s(w);
        s.set(SaveKeys::DobleValor, doble);
        s.set(SaveKeys::TotalStardusts, 100);
        auto* k = w.createObject("ManejadorNiveles")->add<ManejadorNiveles>();
        for (int i = 0; i < 10; ++i) k->SubirStardust();
        // Ten pickups from a wallet of 100 end at 110 with single value and at 120 with double;
        // the level's own count ends at 10 or 20.
        int step = doble ? 2 : 1;
        EXPECT_EQ(k->Stardust, 10 * step);
        EXPECT_EQ(s.wallet(), 100 + 10 * step);
    }
}

TEST_F(Level, PickupWithTheWalletMissingWritesTheLastKnownValuePlusTheStep) {
    auto* k = keeper();
    k->SubirStardust();
    EXPECT_EQ(save.wallet(), 1);
    EXPECT_EQ(text("GuiStardust"), "1");
    // Empties the store behind the keeper's back. The next pickup must write 1 + 1 = 2; counting
    // again from an empty store, as the first pickup did, would give 1.
    save.store().deleteAll();
    k->SubirStardust();
    EXPECT_EQ(save.wallet(), 2) << "the keeper remembers 1, the store had nothing";
    EXPECT_EQ(text("GuiStardust"), "2") << "the label shows the level's count";
}

TEST_F(Level, WalletCounterSeedsANewGameOnceAndShowsTheWallet) {
    auto* l = label("Wallet");
    l->object().add<ContadorStardust>();
    run(0.05);
    EXPECT_EQ(l->text, "1500");
    EXPECT_EQ(save.get(SaveKeys::TrajeNuko), "Normal");
    EXPECT_EQ(save.get(SaveKeys::TrajeComprado), std::vector<bool>(2, false));
    // Any amount other than the 1500 of a new game will do: a second seeding would put 1500 back
    // and show it in the new label.
    save.set(SaveKeys::TotalStardusts, 20);
    auto* again = label("Wallet2");
    again->object().add<ContadorStardust>();
    run(0.05);
    EXPECT_EQ(again->text, "20") << "seeded once only";
}

TEST_F(Level, StarCounterAddsClassesAndDailyStars) {
    std::vector<std::string> ranking(kLevelSlots, "SC");
    ranking[0] = "A+";
    ranking[1] = "B";
    ranking[3] = "what";
    save.set(SaveKeys::DatosRanking, ranking);
    save.set(SaveKeys::EstrellasDaily, 2);
    auto* l = label("Stars");
    l->object().add<ContadorEstrellas>();
    // The 2 daily stars and 4 from the list of classes. The label is filled as the counter is
    // added, without a frame.
    EXPECT_EQ(l->text, "6");
}

TEST_F(Level, BestScoreLabel) {
    save.set(SaveKeys::DatosScore, 4321);
    auto* l = label("Best");
    auto* c = l->object().add<ContarScoreTotal>();
    run(0.05);
    EXPECT_EQ(l->text, "BEST SCORE \n4321");
    EXPECT_EQ(c->ListaScore, 4321);
}

class Timer : public Level {
protected:
    eng::TextLabel* lbl = nullptr;
    Cronometro* crono = nullptr;
    DibujadorCorazones* hearts = nullptr;
    // Must come first in every timer test. The seconds and the clips are set after the components
    // are added but before any frame runs, and the audio system is opened so that plays can be
    // counted.
    void make(float seconds) {
        world.system<eng::AudioSystem>().open(true);
        hearts = world.createObject("DibujadorCorazones")->add<DibujadorCorazones>();
        hearts->DieSound = eng::ClipRef("die");
        lbl = label("Crono");
        crono = lbl->object().add<Cronometro>();
        crono->seconds = seconds;
        crono->CuentaAtras = eng::ClipRef("countdown");
    }
    // The key is the clip name given in make(); the two must stay the same.
    int ticks() { return world.system<eng::AudioSystem>().engine().playCounts()["countdown"]; }
    // Each death the hearts controller runs plays its death sound once.
    int deaths() { return world.system<eng::AudioSystem>().engine().playCounts()["die"]; }
};

TEST_F(Timer, LastTenTicksTurnRedAndZeroKills) {
    make(12);
    // The half second keeps every later check midway between two ticks: 0.5 s shows 12, 1.5 s
    // shows 11, 2.5 s shows 10 and 12.5 s shows 0.
    run(0.5);
    EXPECT_EQ(lbl->text, "12");
    run(1.0);
    EXPECT_EQ(lbl->text, "11");
    EXPECT_EQ(lbl->color, eng::Color::white());
    EXPECT_EQ(ticks(), 0);
    run(1.0);
    EXPECT_EQ(lbl->text, "10");
    EXPECT_EQ(lbl->color, (eng::Color{1, 0, 0, 1}));
    EXPECT_EQ(ticks(), 1);
    run(10.0);
    EXPECT_EQ(lbl->text, "0");
    EXPECT_EQ(ticks(), 11) << "10, 9, ... 0";
    EXPECT_EQ(deaths(), 1);
    EXPECT_FALSE(crono->isInvoking(&Cronometro::Countdown)) << "the death stops the clock; the timer stopped itself";
    run(3.0);
    EXPECT_EQ(lbl->text, "0") << "the repetition stopped at 0";
    EXPECT_EQ(deaths(), 1);
}

TEST_F(Timer, CancelledItStaysAndNeverKills) {
    make(8);
    run(3.5);
    EXPECT_EQ(lbl->text, "5");
    crono->CancelarCuentaAtras();
    // Twice the 5 s left on the clock, so a timer that was still running would have reached 0 and
    // killed.
    run(10);
    EXPECT_EQ(lbl->text, "5");
    EXPECT_EQ(deaths(), 0);
}

TEST_F(Timer, StandsStillWhileTheGameIsPaused) {
    make(70);
    run(0.5);
    world.setTimeScale(0);
    // Had these 5 s counted, the label would show 65. Afterwards 0.5 + 1 s of game time makes one
    // tick, from 70 to 69.
    run(5);
    EXPECT_EQ(lbl->text, "70");
    world.setTimeScale(1);
    run(1);
    EXPECT_EQ(lbl->text, "69");
}

}  // namespace
}  // namespace nuko
