// Screen UI: layout from anchors, tap hit-testing front to back, sliders.

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "engine/assets/scene_loader.h"
#include "engine/render/ui.h"
#include "tests/engine/core/test_probe.h"

namespace eng::test {

// Counts taps and the click messages it is sent.
class TapRecorder : public Component {
public:
    // onTapped raises taps, while clicks and values collect the arguments of messages sent by
    // method name, in the order they arrive, so a test can tell a tap hook from a message.
    int taps = 0;
    std::vector<int> clicks;
    std::vector<float> values;
    void onTapped() override { ++taps; }
    void Clicked(int n) { clicks.push_back(n); }
    void Changed(float v) { values.push_back(v); }
    ENG_NO_FIELDS(TapRecorder)
};
// The tests name Clicked and Changed as strings in onClickMethod and onValueChangedMethod, so a
// rename here has to be made in those strings as well.
ENG_REGISTER(TapRecorder, ENG_METHOD(TapRecorder, Clicked), ENG_METHOD(TapRecorder, Changed));

namespace {

// Serves both the y-up rect() and the y-down screenRect(): it compares bare numbers, so the caller
// has to give the corners in the matching convention.
void expectRect(const Rect2& r, Vec2 min, Vec2 max) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, min.y, 1e-3f);
    EXPECT_NEAR(r.max.x, max.x, 1e-3f);
    EXPECT_NEAR(r.max.y, max.y, 1e-3f);
}

class UiTest : public ::testing::Test {
protected:
    // Declared before ui and input because members are built in this order and both references are
    // taken from the world.
    World world{fixtureContent()};
    UiSystem& ui = world.system<UiSystem>();
    InputSystem& input = world.system<InputSystem>();

    // An element configured before its awake, as scene data would be.
    template <class T>
    T* element(const std::string& name, std::function<void(T&)> setup = {}, Object* parent = nullptr) {
        // Created detached and activated last, so what setup writes is in place when activateNew
        // runs. Fields set after this call would miss that first pass, in which, for example, a
        // slider puts an inverted range right.
        Object* o = world.createDetached(name, parent);
        T* e = o->add<T>();
        // setup may be left out, and calling an empty std::function would throw.
        if (setup) setup(*e);
        world.activateNew(o);
        return e;
    }
    TapRecorder* recorder(UiElement* e) { return e->object().add<TapRecorder>(); }

    // Frames for as long as a control that has just come ignores touches (UiSystem::kArrivalGuard):
    // a finger lands once the controls have been on screen a moment, as a person's would.
    void settle() {
        // The margin of 0.02 is a little more than one frame (1/60 = 0.0167), so the simulated
        // time has passed the guard when the loop ends.
        for (double t = 0; t < UiSystem::kArrivalGuard + 0.02; t += 1 / 60.0) world.frame(1 / 60.f);
    }
    // A touch down and up at a screen point (y down), as a scripted tap does, on settled
    // controls; two frames after settling.
    void tap(Vec2 yDown, int id = 1) {
        settle();
        // Down and up both come before the next frame, so this touch never spans a frame boundary.
        // Tests of longer touches drive the input system themselves after settle().
        input.touchDown(id, yDown);
        input.touchUp(id);
        world.frame(1 / 60.f);
        world.frame(1 / 60.f);
    }
};

// anchorJson is JSON text, which lets one field hold either a quoted preset name or a pair of
// fractions.
struct AnchorCase {
    const char* anchorJson;
    Vec2 anchoredPosition, pivot;
    Vec2 min, max;  // expected screen rectangle, y down
};

class UiAnchorTest : public UiTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(UiAnchorTest, AnchorAndOffsetGiveTheScreenRect) {
    const AnchorCase& c = GetParam();
    auto* img = element<UiImage>("Img", [&](UiImage& e) {
        from_json(Json::parse(c.anchorJson), e.anchor);
        e.anchoredPosition = c.anchoredPosition;
        e.pivot = c.pivot;
        e.size = {100, 50};
    });
    // No frame has run since activation, so the rectangle has to be right without a frame's
    // update.
    expectRect(img->screenRect(), c.min, c.max);
}

// The numbers are for a 1280 x 720 screen, with anchors and offsets y up and results y down. For
// topRight the anchor point (1280, 720) plus (-10, -20) is (1270, 700); pivot (1, 1) makes that
// the top right corner, so x runs 1170 to 1270 and y 650 to 700, which is 20 to 70 from the top.
INSTANTIATE_TEST_SUITE_P(
    Corners, UiAnchorTest,
    ::testing::Values(AnchorCase{R"("topLeft")", {10, -20}, {0, 1}, {10, 20}, {110, 70}},
                      AnchorCase{R"("topRight")", {-10, -20}, {1, 1}, {1170, 20}, {1270, 70}},
                      AnchorCase{R"("bottomLeft")", {10, 20}, {0, 0}, {10, 650}, {110, 700}},
                      AnchorCase{R"("bottomRight")", {-10, 10}, {1, 0}, {1170, 660}, {1270, 710}},
                      AnchorCase{R"("centre")", {0, 0}, {0.5f, 0.5f}, {590, 335}, {690, 385}},
                      AnchorCase{R"("top")", {0, -40}, {0.5f, 1}, {590, 40}, {690, 90}},
                      AnchorCase{R"([0.25, 0.75])", {0, 0}, {0.5f, 0.5f}, {270, 155}, {370, 205}}));

TEST_F(UiTest, AnchorDataRefusesUnknownPresets) {
    UiAnchor a;
    // An unknown word and a wrong JSON type both have to throw, so that a mistake in the data is
    // not taken for some default anchor.
    EXPECT_THROW(from_json(Json("middleish"), a), DataError);
    EXPECT_THROW(from_json(Json(3), a), DataError);
    Json j;
    // Written back, a preset gives its name, a form that from_json reads again.
    to_json(j, UiAnchor{UiAnchor::kBottomRight});
    EXPECT_EQ(j, "bottomRight");
}

TEST_F(UiTest, ChildIsPlacedInItsParentsRectAndScale) {
    auto* panel = element<UiImage>("Panel", [](UiImage& e) { e.size = {200, 100}; });
    panel->object().setLocalScale({2, 2, 1});
    auto* child = element<UiButton>("Close", [](UiButton& e) {
        from_json(Json("topRight"), e.anchor);
        // The panel's top right corner is (840, 460). Twice the offset brings the child's corner
        // to (820, 440), and twice its size of 20 puts the opposite corner at (780, 400).
        e.anchoredPosition = {-10, -10};
        e.pivot = {1, 1};
        e.size = {20, 20};
    }, &panel->object());
    // Panel: 400 x 200 about the centre, y up (440, 260)-(840, 460); the child's offset and size double.
    expectRect(child->rect(), {780, 400}, {820, 440});
    // The same rectangle flipped in the 720 high screen: 720 - 440 = 280 and 720 - 400 = 320.
    expectRect(child->screenRect(), {780, 280}, {820, 320});
}

TEST_F(UiTest, APanelSlidesWithItsPlainRootAndTapsFollowIt) {
    // A panel slide moves the panel's plain root object; every element under it follows, the
    // elements' own local positions add too, and taps land where the button is drawn.
    Object* root = world.createObject("Panel");
    auto* button = element<UiButton>("Revive", [](UiButton& e) { e.size = {100, 50}; }, root);
    button->object().setLocalPosition({0, 20, 0});
    expectRect(button->rect(), {590, 355}, {690, 405});
    root->setLocalPosition({-300, 0, 0});
    expectRect(button->rect(), {290, 355}, {390, 405});
    auto* r = recorder(button);
    // The centre of the moved button is (640 - 300, 360 + 20) = (340, 380) y up; touches are y
    // down, hence the subtraction from 720.
    tap({340, 720 - 380});
    EXPECT_EQ(r->taps, 1);
}

TEST_F(UiTest, ScreenCentreIsWhereAScriptedTapLands) {
    auto* b = element<UiButton>("Play", [](UiButton& e) {
        from_json(Json("bottomLeft"), e.anchor);
        e.anchoredPosition = {100, 50};
    });
    auto* rec = recorder(b);
    const ScreenTarget* target = dynamic_cast<const ScreenTarget*>(b);
    ASSERT_NE(target, nullptr);
    Vec2 c;
    // The point comes back through c and the result says whether there is one. It is y down, so
    // tap() below takes it without conversion: 50 above the bottom edge is 720 - 50 = 670.
    ASSERT_TRUE(target->screenCentre(c));
    EXPECT_NEAR(c.x, 100, 1e-3f);
    EXPECT_NEAR(c.y, 670, 1e-3f);
    tap(c);
    EXPECT_EQ(rec->taps, 1);
    // An inactive button has no place on screen, so a script asking for its centre gets false and
    // not an old position.
    b->object().setActive(false);
    EXPECT_FALSE(target->screenCentre(c));
}

// Two overlapping controls: which one a tap on the overlap reaches.
struct OverlapCase {
    const char* name;
    int backSorting, frontSorting;
    // frontInteractable is read just for a button and frontBlocks just for an image; in each row
    // the flag of the other kind has no effect.
    bool frontIsButton, frontInteractable, frontBlocks;
    int expectBack, expectFront;  // taps each gets
};

class UiOverlapTest : public UiTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(UiOverlapTest, OnlyTheFrontmostCatchingControlIsTapped) {
    const OverlapCase& c = GetParam();
    auto* back = element<UiButton>("Back", [&](UiButton& e) {
        e.sortingOrder = c.backSorting;
        e.size = {200, 100};
    });
    UiElement* front;
    if (c.frontIsButton)
        front = element<UiButton>("Front", [&](UiButton& e) {
            e.sortingOrder = c.frontSorting;
            e.size = {200, 100};
            // The shift of 50 leaves a strip of the back control uncovered: the back spans x 540
            // to 740 and the front 590 to 790, so x = 660 is in both and x = 560 in the back
            // alone.
            e.anchoredPosition = {50, 0};
            e.interactable = c.frontInteractable;
        });
    else
        front = element<UiImage>("Front", [&](UiImage& e) {
            e.sortingOrder = c.frontSorting;
            e.size = {200, 100};
            e.anchoredPosition = {50, 0};
            e.blocksTaps = c.frontBlocks;
        });
    auto* backRec = recorder(back);
    auto* frontRec = recorder(front);
    tap({660, 360});  // inside both
    EXPECT_EQ(backRec->taps, c.expectBack);
    EXPECT_EQ(frontRec->taps, c.expectFront);
    tap({560, 360});  // the back one only
    // One more tap whatever the case says, which shows that the back control does work where
    // nothing covers it.
    EXPECT_EQ(backRec->taps, c.expectBack + 1);
}

// With equal sorting orders the control created later is in front; in the second row order 5 lifts
// the first-created one over it. A blocking image swallows the tap, so neither control counts one.
INSTANTIATE_TEST_SUITE_P(
    Order, UiOverlapTest,
    ::testing::Values(OverlapCase{"LaterCreatedIsInFront", 0, 0, true, true, false, 0, 1},
                      OverlapCase{"HigherSortingOrderIsInFront", 5, 0, true, true, false, 1, 0},
                      OverlapCase{"NonInteractableLetsTheTapThrough", 0, 0, true, false, false, 1, 0},
                      OverlapCase{"BlockingImageStopsIt", 0, 0, false, false, true, 0, 0},
                      OverlapCase{"PlainImageLetsItThrough", 0, 0, false, false, false, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, TapMustBeginAndEndInsideTheSameButton) {
    auto* b = element<UiButton>("B", [](UiButton& e) { e.size = {200, 100}; });  // (540, 310)-(740, 410) y down
    auto* other = element<UiButton>("Other", [](UiButton& e) {
        e.size = {100, 100};
        e.anchoredPosition = {300, 0};
    });
    auto* rec = recorder(b);
    auto* otherRec = recorder(other);
    // The touches below do not go through tap(), so the arrival guard has to be waited out here.
    settle();

    input.touchDown(1, {640, 360});
    world.frame(1 / 60.f);
    EXPECT_TRUE(b->isPressed());
    // x = 940 is the middle of the other button, which spans 890 to 990, and well outside the
    // first, which ends at 740.
    input.touchMove(1, {940, 360});  // slides onto the other button
    world.frame(1 / 60.f);
    EXPECT_FALSE(b->isPressed());
    input.touchUp(1);
    world.frame(1 / 60.f);
    EXPECT_EQ(rec->taps, 0);
    EXPECT_EQ(otherRec->taps, 0) << "it began elsewhere";

    input.touchDown(2, {640, 360});
    world.frame(1 / 60.f);
    input.touchCancel(2);
    world.frame(1 / 60.f);
    EXPECT_EQ(rec->taps, 0) << "a cancelled touch is no tap";

    input.touchDown(3, {640, 360});
    world.frame(1 / 60.f);
    input.touchMove(3, {700, 380});  // moves but stays inside
    world.frame(1 / 60.f);
    input.touchUp(3);
    world.frame(1 / 60.f);
    EXPECT_EQ(rec->taps, 1);
    EXPECT_FALSE(b->isPressed());
}

TEST_F(UiTest, TapReachesEveryComponentAndSendsTheClickMessage) {
    Object* listener = world.createObject("Listener");
    auto* got = listener->add<TapRecorder>();
    auto* b = element<UiButton>("B", [&](UiButton& e) {
        e.target = listener;
        e.onClickMethod = "Clicked";
        e.onClickArgument = 3;
    });
    // Two recorders on one object show that the tap hook is not given to just the first component
    // found.
    auto* first = recorder(b);
    auto* second = recorder(b);
    second->setEnabled(false);  // tap hooks reach disabled components too
    tap({640, 360});
    EXPECT_EQ(first->taps, 1);
    EXPECT_EQ(second->taps, 1);
    EXPECT_EQ(got->clicks, std::vector<int>{3});
    // With a target set, the message goes to the target's object and the button's own recorders
    // get none.
    EXPECT_TRUE(first->clicks.empty());

    b->target = ObjectRef();  // no target: the message goes to the button's own object
    tap({640, 360});
    EXPECT_EQ(first->clicks, std::vector<int>{3});
}

struct SliderCase {
    float min, max;
    bool whole;
    float input, expected;
};

class UiSliderClampTest : public UiTest, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(UiSliderClampTest, ValueStaysInRangeFromCodeAndFromSceneData) {
    const SliderCase& c = GetParam();
    auto* s = element<UiSlider>("S", [&](UiSlider& e) {
        e.minValue = c.min;
        e.maxValue = c.max;
        e.wholeNumbers = c.whole;
    });
    // This is the path from code; the scene built below takes the same raw numbers in as component
    // fields, where the test makes no call to setValue.
    s->setValue(c.input);
    EXPECT_FLOAT_EQ(s->value, c.expected);

    SceneData scene;
    ObjectData od;
    od.name = "FromData";
    ComponentData cd;
    cd.cls = Registry::instance().find("UiSlider");
    ASSERT_NE(cd.cls, nullptr);
    cd.fields = {{"minValue", c.min}, {"maxValue", c.max}, {"wholeNumbers", c.whole}, {"value", c.input}};
    od.components.push_back(cd);
    scene.objects.push_back(od);
    buildScene(world, scene);
    auto* fromData = world.find("FromData")->get<UiSlider>();
    EXPECT_FLOAT_EQ(fromData->value, c.expected);
}

// In the last two rows the ends are not whole numbers, so the result has to be a whole number
// inside 0.5 to 3.5, which means 1 to 3: clamping 0.2 gives 0.5, but the slider must show 1.
INSTANTIATE_TEST_SUITE_P(Cases, UiSliderClampTest,
                         ::testing::Values(SliderCase{0, 1, false, -0.5f, 0}, SliderCase{0, 1, false, 1.5f, 1},
                                           SliderCase{0, 1, false, 0.25f, 0.25f}, SliderCase{-10, 10, false, -20, -10},
                                           SliderCase{0, 10, true, 2.6f, 3}, SliderCase{0, 10, true, 12.4f, 10},
                                           SliderCase{0.5f, 3.5f, true, 0.2f, 1}, SliderCase{0.5f, 3.5f, true, 3.4f, 3}));

TEST_F(UiTest, SliderSwapsAnInvertedRangeFromDataWithOneWarning) {
    auto* s = element<UiSlider>("S", [](UiSlider& e) {
        e.minValue = 5;
        e.maxValue = 1;
        e.value = 9;
    });
    EXPECT_FLOAT_EQ(s->minValue, 1);
    EXPECT_FLOAT_EQ(s->maxValue, 5);
    // The value 9 lies above both ends as given and must end on 5, the top of the range after the
    // swap.
    EXPECT_FLOAT_EQ(s->value, 5);
    EXPECT_EQ(std::count_if(world.warnings().begin(), world.warnings().end(),
                            [](const std::string& w) { return w.find("minValue") != std::string::npos; }),
              1);
}

TEST_F(UiTest, SliderFollowsADragAndReportsChanges) {
    // Track (440, 344)-(840, 376) y down, values 0..10 in whole steps.
    auto* s = element<UiSlider>("Volume", [](UiSlider& e) {
        e.maxValue = 10;
        e.wholeNumbers = true;
        e.onValueChangedMethod = "Changed";
    });
    auto* rec = recorder(s);
    settle();
    input.touchDown(1, {540, 360});  // a quarter along
    world.frame(1 / 60.f);
    EXPECT_FLOAT_EQ(s->value, 3);  // 2.5 rounds to the nearest whole number away from zero
    EXPECT_TRUE(s->isDragging());
    // 1000 is 560 past the track's start at 440 on a track 400 long, so the fraction 1.4 has to be
    // held at 1, giving 10.
    input.touchMove(1, {1000, 500});  // far past the end, and off the track: the drag goes on
    world.frame(1 / 60.f);
    EXPECT_FLOAT_EQ(s->value, 10);
    // Still past the end, so the value stays 10 and no further message may be sent.
    input.touchMove(1, {1100, 500});
    world.frame(1 / 60.f);
    input.touchUp(1);
    world.frame(1 / 60.f);
    EXPECT_FALSE(s->isDragging());
    EXPECT_EQ(rec->values, (std::vector<float>{3, 10})) << "one message per change";
    EXPECT_EQ(rec->taps, 0) << "sliders are dragged, not tapped";

    s->interactable = false;
    // The track's start would mean 0 if the slider took this touch, so an unchanged 10 shows that
    // it was ignored.
    input.touchDown(2, {440, 360});
    world.frame(1 / 60.f);
    EXPECT_FLOAT_EQ(s->value, 10);
}

}  // namespace
}  // namespace eng::test
