// Keys and pads on the screen UI: which controls take the focus, moving it by the layout,
// pressing and going back, and keys that never press a button through a touch.

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/ui.h"
#include "tests/engine/core/test_probe.h"

namespace eng::test {
namespace {

class Pressed : public Component {
public:
    int taps = 0;
    void onTapped() override { ++taps; }
    ENG_NO_FIELDS(Pressed)
};

class UiFocusTest : public ::testing::Test {
protected:
    World world{fixtureContent()};
    UiSystem& ui = world.system<UiSystem>();
    InputSystem& input = world.system<InputSystem>();

    // A 100 x 100 button at an offset (pixels, y up) from the screen's centre.
    UiButton* button(const std::string& name, Vec2 at, std::function<void(UiButton&)> setup = {},
                     Object* parent = nullptr) {
        Object* o = world.createDetached(name, parent);
        auto* b = o->add<UiButton>();
        b->size = {100, 100};
        b->anchoredPosition = at;
        if (setup) setup(*b);
        o->add<Pressed>();
        world.activateNew(o);
        return b;
    }
    int taps(UiButton* b) { return b->object().get<Pressed>()->taps; }
    void press(const std::string& key) {
        input.keyDown(key);
        input.keyUp(key);
        frames(2);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(1 / 60.f);
    }
};

TEST_F(UiFocusTest, ArrowsFollowTheLayoutAndEnterPresses) {
    // A plus: centre, and one on each side, one far off the row.
    auto* mid = button("Mid", {0, 0}, [](UiButton& b) { b.firstFocus = true; });
    auto* up = button("Up", {0, 200});
    auto* right = button("Right", {300, 0});
    auto* left = button("Left", {-300, 0});
    auto* farRight = button("FarRightHigh", {320, 250});
    frames(1);
    EXPECT_FALSE(ui.focusShown()) << "no ring before a key is used";

    press("down");  // the first press only shows the ring, on the first focus
    EXPECT_TRUE(ui.focusShown());
    EXPECT_EQ(ui.focused(), mid);
    EXPECT_EQ(taps(mid), 0);

    struct Step { const char* key; UiButton* to; };
    for (Step s : {Step{"right", right}, Step{"right", right}, Step{"left", mid}, Step{"left", left},
                   Step{"right", mid}, Step{"up", up}, Step{"right", farRight}, Step{"down", right}}) {
        press(s.key);
        EXPECT_EQ(ui.focused(), s.to) << s.key << " to " << s.to->object().name();
    }
    press("return");
    press("space");
    press("pad a");
    EXPECT_EQ(taps(right), 3) << "Enter, Space and a pad's A press";
    EXPECT_EQ(taps(mid) + taps(up) + taps(left) + taps(farRight), 0);

    input.touchDown(1, {10, 10});  // the pointer puts the ring away
    input.touchUp(1);
    frames(2);
    EXPECT_FALSE(ui.focusShown());
    press("return");
    EXPECT_EQ(taps(right), 3) << "the first key after the pointer shows the ring again";
}

TEST_F(UiFocusTest, AHeldArrowMovesAgainAfterAPauseThenSteadily) {
    std::vector<UiButton*> column;
    for (int i = 0; i < 7; ++i) column.push_back(button("B" + std::to_string(i), {0, 300.f - 100.f * float(i)}));
    frames(1);
    press("down");  // shows the ring on the top one
    ASSERT_EQ(ui.focused(), column[0]);
    auto at = [&] {
        for (std::size_t i = 0; i < column.size(); ++i)
            if (ui.focused() == column[i]) return int(i);
        return -1;
    };
    input.keyDown("down");
    frames(1);
    EXPECT_EQ(at(), 1) << "the press itself moves once";
    frames(18);  // 0.32 s held
    EXPECT_EQ(at(), 1) << "no repeat before the pause is over";
    frames(24);  // 0.72 s held: repeats at 0.4, 0.5, 0.6 and 0.7 s
    EXPECT_EQ(at(), 5);
    input.keyUp("down");
    frames(60);
    EXPECT_EQ(at(), 5) << "a released arrow stops";
    press("down");
    EXPECT_EQ(at(), 6) << "and a fresh press is one step again";
    EXPECT_EQ(taps(column[6]), 0) << "moving presses nothing";
}

TEST_F(UiFocusTest, OnlyWhatAPointerCouldTapTakesTheFocus) {
    auto* open = button("Open", {0, 0});
    auto* hidden = button("Hidden", {200, 0});
    auto* offScreen = button("OffScreen", {1200, 0});
    auto* notNavigable = button("Pause", {-200, 0}, [](UiButton& b) { b.navigable = false; });
    auto* disabled = button("Off", {0, 200}, [](UiButton& b) { b.interactable = false; });
    // A veil over the right half, in front of "Hidden".
    Object* veil = world.createDetached("Veil", nullptr);
    auto* img = veil->add<UiImage>();
    img->size = {400, 720};
    img->anchoredPosition = {200 + 150, 0};
    img->blocksTaps = true;
    img->sortingOrder = 5;
    world.activateNew(veil);
    frames(1);

    EXPECT_TRUE(ui.reachable(open));
    for (UiElement* e : std::initializer_list<UiElement*>{hidden, offScreen, disabled})
        EXPECT_FALSE(ui.reachable(e) && e->takesFocus()) << e->object().name();
    EXPECT_TRUE(ui.reachable(notNavigable)) << "a pointer can tap it";
    EXPECT_FALSE(notNavigable->takesFocus()) << "keys cannot";

    press("right");
    EXPECT_EQ(ui.focused(), open);
    for (const char* k : {"right", "left", "up", "down"}) {
        press(k);
        EXPECT_EQ(ui.focused(), open) << k << ": nothing else is reachable";
    }
}

TEST_F(UiFocusTest, BackPressesTheCancelButtonAndIsTakenFromTheGame) {
    auto* play = button("Play", {0, 0});
    auto* back = button("Back", {-500, 300}, [](UiButton& b) { b.cancel = true; });
    frames(1);
    EXPECT_EQ(ui.firstFocus(), play) << "a cancel button is not where the focus starts";

    bool pauseSeen = false;
    struct Watch : Component {
        bool* seen = nullptr;
        void update() override {
            if (world().system<InputSystem>().pressed(Action::Pause)) *seen = true;
        }
        ENG_NO_FIELDS(Watch)
    };
    world.createObject("Watcher")->add<Watch>()->seen = &pauseSeen;
    press("escape");
    EXPECT_EQ(taps(back), 1);
    EXPECT_FALSE(pauseSeen) << "the Escape the UI took does not pause as well";
    press("pad b");
    EXPECT_EQ(taps(back), 2);

    back->object().setActive(false);
    press("escape");
    EXPECT_TRUE(pauseSeen) << "with no cancel button on screen, Escape is the game's";
}

TEST_F(UiFocusTest, FlyAndFireKeysHoldTouchesThatNeverPressButtons) {
    // A button right under the point where the fly key holds its touch.
    auto* under = button("UnderTheFlyPoint", {-320, 0}, [](UiButton& b) { b.size = {300, 300}; });
    input.keyDown("w");  // fly, not accept
    frames(1);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].id, InputSystem::kFlyTouch);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
    EXPECT_LT(input.touches()[0].position.x, float(kScreenWidth) / 2);
    input.keyUp("w");
    frames(2);
    EXPECT_EQ(taps(under), 0);
    EXPECT_EQ(input.touchCount(), 0);

    Bindings b = Bindings::defaults();
    b[Action::Fire] = {"k"};
    input.setBindings(b);
    input.keyDown("f");
    frames(1);
    EXPECT_EQ(input.touchCount(), 0) << "F is no longer fire";
    input.keyDown("k");
    frames(1);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].id, InputSystem::kFireTouch);
    EXPECT_GT(input.touches()[0].position.x, float(kScreenWidth) / 2);
}

TEST_F(UiFocusTest, ANewScreenTakesTheFocusAndIsNotPressedByAKeyMeantForTheOldOne) {
    auto* a = button("OnScreenA", {0, 0});
    Object* screenB = world.createObject("ScreenB");
    button("B1", {-200, 0}, {}, screenB);
    auto* b2 = button("B2", {200, 0}, [](UiButton& b) { b.firstFocus = true; }, screenB);
    screenB->setActive(false);
    frames(1);
    press("return");
    EXPECT_EQ(ui.focused(), a);

    a->object().setActive(false);
    screenB->setActive(true);
    frames(1);
    EXPECT_EQ(ui.focused(), b2) << "the new screen's first focus";
    press("space");
    EXPECT_EQ(taps(b2), 0) << "a key right after the screen came is not for it";
    frames(40);
    press("space");
    EXPECT_EQ(taps(b2), 1);
}

TEST_F(UiFocusTest, AScreenThatComesBackGetsItsFocusBackWhereItWas) {
    // A map of three planets; the second one opens a list over it, whose back returns.
    Object* map = world.createObject("Map");
    auto* p1 = button("P1", {-300, 0}, [](UiButton& b) { b.firstFocus = true; }, map);
    auto* p2 = button("P2", {0, 0}, {}, map);
    button("P3", {300, 0}, {}, map);
    Object* list = world.createObject("List");
    auto* l1 = button("L1", {0, 100}, [](UiButton& b) { b.firstFocus = true; }, list);
    auto* l2 = button("L2", {0, -100}, {}, list);
    list->setActive(false);
    frames(1);
    press("right");  // shows the ring on P1
    press("right");
    ASSERT_EQ(ui.focused(), p2);

    map->setActive(false);
    list->setActive(true);
    frames(1);
    EXPECT_EQ(ui.focused(), l1) << "a screen never seen starts at its first focus";
    press("down");
    ASSERT_EQ(ui.focused(), l2);

    list->setActive(false);
    map->setActive(true);
    frames(40);
    EXPECT_EQ(ui.focused(), p2) << "back on the map, the planet the list came from";
    map->setActive(false);
    list->setActive(true);
    frames(1);
    EXPECT_EQ(ui.focused(), l2) << "and the list where it was left";

    list->setActive(false);
    p2->object().setActive(false);  // a control that went for good is not brought back
    map->setActive(true);
    frames(1);
    EXPECT_EQ(ui.focused(), p1);
}

TEST_F(UiFocusTest, LeftAndRightChangeAFocusedSlider) {
    Object* o = world.createDetached("Volume", nullptr);
    auto* s = o->add<UiSlider>();
    s->minValue = 0;
    s->maxValue = 100;
    s->wholeNumbers = true;
    s->value = 50;
    world.activateNew(o);
    frames(1);
    press("left");  // shows the ring
    EXPECT_EQ(ui.focused(), s);
    EXPECT_EQ(s->value, 50);
    press("left");
    press("pad dpleft");
    EXPECT_EQ(s->value, 30) << "a tenth of the range a step";
    for (int i = 0; i < 12; ++i) press("right");
    EXPECT_EQ(s->value, 100);
}

TEST_F(UiFocusTest, ACapturedKeyGoesToTheCaptureNotTheGame) {
    auto* b = button("Bind", {0, 0});
    frames(1);
    press("return");  // ring on
    input.captureNextKey(false);
    press("return");
    bool ended = false;
    EXPECT_EQ(input.takeCaptured(&ended), "return");
    EXPECT_TRUE(ended);
    EXPECT_EQ(taps(b), 0) << "the key that was captured pressed nothing";

    input.captureNextKey(true);
    press("x");  // a keyboard key while a pad button is awaited: the wait ends empty
    EXPECT_EQ(input.takeCaptured(&ended), "");
    EXPECT_TRUE(ended);
    EXPECT_FALSE(input.capturing());
}


// A button that has just come onto the screen: what presses it, by key and by touch, and when.
// Each case switches the button on at 0 (off screen until `arrives`) and plays its events at
// their times in seconds (negative: before it was switched on); the ring is not up beforehand,
// as in a level flown with Space, so the first Accept only shows the ring.
TEST_F(UiFocusTest, AControlThatHasJustComeIgnoresPressesForItsFirstMoments) {
    enum Kind { KeyDown, KeyUp, Press, TouchDown, TouchUp };
    struct Event { double at; Kind kind; };
    struct Case { const char* name; double arrives; std::vector<Event> events; int taps; };
    const Case cases[] = {
        {"a key held from before presses nothing", 0, {{-0.2, KeyDown}}, 0},
        {"held from before, let go, then pressed: ring, then press", 0,
         {{-0.2, KeyDown}, {0.5, KeyUp}, {0.6, Press}, {0.7, Press}}, 1},
        {"mashed in the first quarter second", 0, {{0.02, Press}, {0.08, Press}, {0.14, Press}, {0.2, Press}}, 0},
        {"the ring early, the press after the guard", 0, {{0.02, Press}, {0.3, Press}}, 1},
        {"a tap in the first quarter second", 0, {{0.1, TouchDown}, {0.15, TouchUp}}, 0},
        {"a touch begun early and lifted late", 0, {{0.2, TouchDown}, {0.5, TouchUp}}, 0},
        {"a tap after the guard", 0, {{0.3, TouchDown}, {0.35, TouchUp}}, 1},
        {"off screen until 1 s: a tap soon after it slides in", 1, {{1.1, TouchDown}, {1.15, TouchUp}}, 0},
        {"off screen until 1 s: mashed as it slides in", 1, {{1.02, Press}, {1.1, Press}, {1.2, Press}}, 0},
        {"off screen until 1 s: a tap after its guard", 1, {{1.35, TouchDown}, {1.4, TouchUp}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w{fixtureContent()};
        InputSystem& in = w.system<InputSystem>();
        Object* panel = w.createObject("Panel");
        panel->setLocalPosition({c.arrives > 0 ? 2000.f : 0.f, 0, 0});
        Object* o = w.createObject("Next", panel);
        auto* b = o->add<UiButton>();
        b->size = {200, 100};
        b->anchoredPosition = {300, -200};  // clear of the points the fly key holds
        auto* pressed = o->add<Pressed>();
        panel->setActive(false);
        std::vector<Event> events = c.events;
        std::size_t next = 0;
        const double dt = 1 / 60.0;
        // From 0.3 s before the switch to 1.5 s after it.
        for (int f = -18; f <= 90; ++f) {
            const double t = f * dt;
            if (f == 0) panel->setActive(true);
            if (t >= c.arrives && panel->localPosition().x != 0) panel->setLocalPosition({0, 0, 0});
            for (; next < events.size() && events[next].at <= t + 1e-9; ++next) {
                Vec2 centre;
                switch (events[next].kind) {
                    case KeyDown: in.keyDown("space"); break;
                    case KeyUp: in.keyUp("space"); break;
                    case Press: in.keyDown("space"); in.keyUp("space"); break;
                    case TouchDown:
                        ASSERT_TRUE(b->screenCentre(centre));
                        in.touchDown(1, centre);
                        break;
                    case TouchUp: in.touchUp(1); break;
                }
            }
            w.frame(float(dt));
        }
        EXPECT_EQ(pressed->taps, c.taps);
    }
}

}  // namespace
}  // namespace eng::test
