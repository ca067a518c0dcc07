// The first tutorial: a trigger stops the game and shows its panel, the panel takes Nuko's
// touches and the pause button, its continue button comes a second later and closes the panel
// on a tap of the side it teaches; the last page's right half finishes the tutorial for good.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/character_controller.h"
#include "engine/render/ui.h"
#include "game/shared/SaveData.h"
#include "game/tutorial/Tutorial.h"
#include "tests/game/player/player_test_util.h"

namespace nuko::tutorial_test {

namespace {

using player_test::Level;

// The smallest scene the tutorial runs in: a root holding the panel, with the continue button
// under it, and the trigger that shows the panel. Panel and button start switched off, so the
// trigger has to bring up the first and the panel's own second of waiting the other. The raw
// pointers belong to the level's world and hold only while their objects live.
struct Tut {
    Level level;
    eng::Object* root = nullptr;
    eng::Object* panel = nullptr;
    eng::Object* boton = nullptr;
    TriggerTutorial* trigger = nullptr;
    eng::UiImage* pause = nullptr;

    // The stored value goes into the save before the tutorial exists, because a finished tutorial
    // has to find it when it comes up. The tree is built detached and activated once its
    // references are set; the level starts last.
    explicit Tut(bool tutorial3, bool gui2 = false, int stored = 0) {
        level.save.set(SaveKeys::Tutorial, stored);
        eng::World& w = level.world;
        pause = w.createObject("Pause")->add<eng::UiImage>();
        root = w.createDetached("Tutorial", nullptr);
        root->add<Tutorial>();
        panel = w.createDetached("Panel", root);
        panel->setActive(false);
        auto* animar = panel->add<AnimarTutorial>();
        animar->GUI2 = gui2;
        boton = w.createDetached("Continuar", panel);
        boton->setActive(false);
        auto* continuar = boton->add<ContinuarTutorial>();
        continuar->GuiTutorial = panel;
        continuar->IsTutorial3 = tutorial3;
        animar->BotonContinuar = boton;
        eng::Object* t = w.createDetached("Trigger", root);
        trigger = t->add<TriggerTutorial>();
        trigger->GuiTutorial = panel;
        w.activateNew(root);
        level.go();
    }
    // Calls the trigger's handler directly with Nuko's controller, so no physics step is needed
    // and the effect can be read before the next frame.
    void enter() { trigger->onTriggerEnter(*level.cc); }
    void tap(float x) {
        level.press(5, x);
        level.frame();
        level.release(5);
        level.frame();
    }
    bool touchesOn() const { return level.control->ActivarTactil; }
};

}  // namespace

TEST(Tutorial, ThePanelStopsTheGameAndItsButtonComesASecondLater) {
    Tut t(false);
    ASSERT_TRUE(t.touchesOn());
    t.enter();
    EXPECT_EQ(t.level.world.timeScale(), 0.f);
    t.level.frame();
    EXPECT_TRUE(t.panel->activeInHierarchy());
    EXPECT_FALSE(t.touchesOn()) << "the panel takes Nuko's touches";
    EXPECT_FALSE(t.pause->enabled()) << "and hides the pause button";
    EXPECT_FALSE(t.boton->activeSelf());
    t.tap(200);  // too early: there is nothing to tap yet
    EXPECT_EQ(t.level.world.timeScale(), 0.f);
    // The game clock stands still here, so the button can only come if its second is counted on
    // unscaled time.
    t.level.run(1.05);
    EXPECT_TRUE(t.boton->activeInHierarchy()) << "the continue button, a second of real time later";
    t.enter();  // entering again while it shows changes nothing
    t.tap(200);
    EXPECT_EQ(t.level.world.timeScale(), 1.f);
    EXPECT_TRUE(t.touchesOn());
    EXPECT_TRUE(t.pause->enabled());
    t.level.frame();
    // The root began with two children, the panel and the trigger; the one left is the trigger.
    EXPECT_TRUE(t.root->children().size() == 1) << "the panel is gone";
    t.enter();  // the trigger has nothing left to show
    EXPECT_EQ(t.level.world.timeScale(), 1.f);
}

TEST(Tutorial, TheLastPageFinishesOnTheRightHalfAndOnlyClosesOnTheLeft) {
    // A plain page closes on the left half only. The last page closes on either half but stores 1
    // only from the right: x 200 closes it and leaves 0, x 1000 closes it and stores 1. The exact
    // middle, 640, belongs to neither half.
    struct Case {
        bool tutorial3;
        float x;
        bool closes;
        int stored;
    };
    for (const Case& c : {Case{true, 1000, true, 1}, Case{true, 200, true, 0}, Case{true, 640, false, 0},
                          Case{false, 1000, false, 0}, Case{false, 200, true, 0}}) {
        Tut t(c.tutorial3);
        t.enter();
        t.level.run(1.1);
        t.tap(c.x);
        EXPECT_EQ(t.level.world.timeScale(), c.closes ? 1.f : 0.f) << c.tutorial3 << " at x " << c.x;
        EXPECT_EQ(t.level.save.get(SaveKeys::Tutorial), c.stored) << c.tutorial3 << " at x " << c.x;
        EXPECT_EQ(t.touchesOn(), c.closes);
    }
}

TEST(Tutorial, ASecondPanelClosesAtAnyTouchOrSpace) {
    for (bool space : {false, true}) {
        Tut t(false, true);
        t.enter();
        // Half a second, the two frames of the tap and 0.6 s more make about 1.13 s, so the first
        // tap falls before the panel's second is over and the next one after it.
        t.level.run(0.5);
        t.tap(900);
        EXPECT_EQ(t.level.world.timeScale(), 0.f) << "not before its second";
        t.level.run(0.6);
        if (space) {
            t.level.input().keyDown("space");
            t.level.frame();
            t.level.input().keyUp("space");
            t.level.frame();
        } else {
            t.tap(900);
        }
        EXPECT_EQ(t.level.world.timeScale(), 1.f);
        EXPECT_FALSE(t.panel->activeSelf());
        EXPECT_TRUE(t.pause->enabled());
        EXPECT_FALSE(t.boton->activeSelf()) << "a second panel shows no continue button";
    }
}

TEST(Tutorial, APlayerWhoFinishedItNeverSeesItAgain) {
    Tut t(true, false, 1);
    EXPECT_FALSE(t.root->activeSelf());
    Tut fresh(true, false, 0);
    EXPECT_TRUE(fresh.root->activeSelf());
}

}  // namespace nuko::tutorial_test
