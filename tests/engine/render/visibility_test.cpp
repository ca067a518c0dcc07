// Visibility: which renderers each camera sees, tested after LateUpdate every frame, headless.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/line_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "tests/engine/core/test_probe.h"

namespace eng::test {
namespace {

// One log shared by the watchers of every world in these tests. SetUp and frame() empty it; a test
// that runs a world of its own has to clear it itself.
std::vector<std::string>& visLog() {
    static std::vector<std::string> log;
    return log;
}

// Records visibility hooks as "<label>+@<frame>" and "<label>-@<frame>".
class VisWatcher : public Component {
public:
    std::string label;
    // The frame number is taken when the hook runs, which lets frame() prove that the hook belongs
    // to the frame just run.
    void onBecameVisible() override { visLog().push_back(label + "+@" + std::to_string(world().frameCount())); }
    void onBecameInvisible() override { visLog().push_back(label + "-@" + std::to_string(world().frameCount())); }
};

constexpr float kDt = 1.f / 60.f;

struct VisibilityTest : ::testing::Test {
    World world{fixtureContent()};
    Object* camera = nullptr;

    void SetUp() override {
        visLog().clear();
        camera = world.createObject("Camera");
        camera->setPosition({0, 0, -10});
        // The size is half the view's height, so the half width is 5 * 16 / 9 = 8.89.
        camera->add<Camera>()->orthographicSize = 5;  // sees x -8.9..8.9, y -5..5
    }

    // An object with a 1 x 1 sprite and a watcher labelled like the object.
    Object* sprite(const std::string& name, Vec2 at, Object* parent = nullptr) {
        Object* o = world.createObject(name, parent);
        o->setPosition({at.x, at.y, 0});
        auto* r = o->add<SpriteRenderer>();
        r->sprite = SpriteRef("white");
        // Half a unit on each side of the centre: with the camera at x = 0 the sprite is in view
        // while its own x is within about 8.89 + 0.5 = 9.39.
        r->size = {1, 1};
        o->add<VisWatcher>()->label = name;
        return o;
    }

    // Runs a frame; the hooks it delivered, each checked to come from this frame's test.
    std::vector<std::string> frame() {
        // Whatever was logged between frames is dropped here, so a test that cares about hooks
        // outside a frame must look at visLog() before calling this.
        visLog().clear();
        world.frame(kDt);
        std::vector<std::string> out;
        // Read after the frame has run, so the check relies on the counter still holding the
        // number the hooks saw.
        const std::string now = "@" + std::to_string(world.frameCount());
        for (auto& e : visLog()) {
            auto at = e.rfind('@');
            EXPECT_EQ(e.substr(at), now) << e;
            out.push_back(e.substr(0, at));
        }
        return out;
    }
};

using Log = std::vector<std::string>;

TEST_F(VisibilityTest, CameraMovingPastObjectsFiresEachTransitionOnce) {
    sprite("A", {0, 0});
    sprite("B", {20, 0});
    sprite("C", {40, 3});
    struct Step {
        float cameraX;
        Log expected;
    };
    // The view reaches 8.89 to each side of the camera. At x = 10 it covers 1.11 to 18.89, past
    // A's right edge at 0.5 and short of B's left edge at 19.5, so A leaves and nothing enters. In
    // the last step two hooks fall in one frame, and the list fixes their order as well.
    const std::vector<Step> steps = {
        {0, {"A+"}},   {0, {}},       {10, {"A-"}},        {20, {"B+"}}, {30, {"B-"}},
        {40, {"C+"}},  {60, {"C-"}},  {60, {}},            {30, {}},     {20.f + 8.8f, {"B+"}},  // B's right edge just in
        {-5, {"A+", "B-"}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        camera->setPosition({steps[i].cameraX, 0, -10});
        EXPECT_EQ(frame(), steps[i].expected) << "step " << i << ", camera at x = " << steps[i].cameraX;
    }
}

TEST_F(VisibilityTest, HiddenRendererKeepsItsVisibilityAndStillLeavesTheScreen) {
    Object* a = sprite("A", {0, 0});
    auto* r = a->get<SpriteRenderer>();
    EXPECT_EQ(frame(), Log{"A+"});
    // Disabling the renderer stops neither the test nor the hooks: it stays disabled to the end,
    // yet A still leaves and comes back as the camera moves.
    r->setEnabled(false);
    EXPECT_EQ(frame(), Log{});
    EXPECT_TRUE(r->isVisible());
    camera->setPosition({30, 0, -10});
    EXPECT_EQ(frame(), Log{"A-"}) << "a hidden renderer is still tested";
    camera->setPosition({0, 0, -10});
    EXPECT_EQ(frame(), Log{"A+"});
}

TEST_F(VisibilityTest, DeactivatedObjectLosesVisibilitySilentlyAndBecomesVisibleAfresh) {
    struct Case {
        const char* name;
        // Switching off the parent has to act on the sprite just as switching off the sprite's own
        // object does.
        bool viaParent;
        bool rendererEnabled;
    };
    for (const Case& c : std::vector<Case>{{"self", false, true},
                                           {"parent", true, true},
                                           {"self, hidden renderer", false, false},
                                           {"parent, hidden renderer", true, false}}) {
        SCOPED_TRACE(c.name);
        Object* parent = world.createObject(std::string("P ") + c.name);
        Object* a = sprite("A", {0, 0}, parent);
        auto* r = a->get<SpriteRenderer>();
        r->setEnabled(c.rendererEnabled);
        Object* toggled = c.viaParent ? parent : a;
        EXPECT_EQ(frame(), Log{"A+"});
        toggled->setActive(false);
        EXPECT_EQ(frame(), Log{});
        EXPECT_FALSE(r->isVisible());
        // A second quiet frame shows that the missing hook is not merely a frame late.
        EXPECT_EQ(frame(), Log{});
        toggled->setActive(true);
        // The frame() call above emptied the log before running and found nothing, so an entry
        // here could come just from setActive.
        EXPECT_TRUE(visLog().empty()) << "no hook inside setActive";
        EXPECT_EQ(frame(), Log{"A+"}) << "visible afresh on the next test";
        // Takes the child sprite with it. Left alive, this row's A would add its hooks to the next
        // row's frames.
        world.destroy(parent);
        EXPECT_EQ(frame(), Log{}) << "destroying is silent too";
    }
}

// A behaviour that creates a watched sprite from a chosen point of the frame.
class Spawner : public Component {
public:
    // Says which callback does the creating. Update and EndOfFrame also wait for spawnFrame, while
    // VisibilityHook acts when the host itself comes into view.
    enum class When { Update, EndOfFrame, VisibilityHook } when = When::Update;
    std::uint64_t spawnFrame = 0;  // the frame to create it in
    std::function<Object*()> make;
    Object* made = nullptr;
    bool visibleInLateUpdate = false;

    void update() override {
        if (world().frameCount() != spawnFrame) return;
        if (when == When::Update) made = make();
        // The routine is started in Update but creates nothing until it resumes at the end of the
        // same frame, after the visibility test.
        if (when == When::EndOfFrame) startRoutine(spawnAtEnd());
    }
    void lateUpdate() override {
        // made is still null here when the object is created later in the frame, hence the check
        // before using it.
        if (made && world().frameCount() == spawnFrame) visibleInLateUpdate = made->get<SpriteRenderer>()->isVisible();
    }
    void onBecameVisible() override {
        // The check on made keeps it to one object even if the host were to come into view again.
        if (when == When::VisibilityHook && !made) made = make();
    }
    Routine spawnAtEnd() {
        co_await EndOfFrame();
        made = make();
    }
};

TEST_F(VisibilityTest, CreatedInViewBecomesVisibleAtTheFirstTestAfterItsCreation) {
    struct Case {
        const char* name;
        int when;             // -1: between frames; else Spawner::When
        std::uint64_t frame;  // the frame whose code creates it
        std::uint64_t hook;   // the frame whose visibility test sees it
    };
    // Frame 1 makes the spawner visible (its own sprite), frame 2 is quiet; creation in frame 3.
    for (const Case& c : std::vector<Case>{{"between frames 2 and 3", -1, 2, 3},
                                           {"in Update", int(Spawner::When::Update), 3, 3},
                                           {"at the end of the frame", int(Spawner::When::EndOfFrame), 3, 4},
                                           {"in a visibility hook", int(Spawner::When::VisibilityHook), 1, 2}}) {
        SCOPED_TRACE(c.name);
        // Each case needs frame numbers counted from 1, so it gets a new world and not the
        // fixture's.
        World w(fixtureContent());
        visLog().clear();
        w.createObject("Camera")->add<Camera>();
        Object* host = w.createObject("Host");
        auto* hostSprite = host->add<SpriteRenderer>();
        hostSprite->sprite = SpriteRef("white");
        hostSprite->size = {1, 1};
        // Sits beside the host's sprite so that it hears the host become visible. The host has no
        // watcher, which leaves the log to the new object.
        auto* sp = host->add<Spawner>();
        if (c.when >= 0) sp->when = Spawner::When(c.when);
        sp->spawnFrame = c.frame;
        sp->make = [&w] {
            Object* o = w.createObject("New");
            auto* r = o->add<SpriteRenderer>();
            r->sprite = SpriteRef("white");
            r->size = {1, 1};
            o->add<VisWatcher>()->label = "New";
            return o;
        };
        if (c.when < 0) sp->spawnFrame = 0;  // never from Update
        for (int f = 1; f <= 5; ++f) {
            // Runs before frame(), with the counter still at 2, so the object is made between
            // frames 2 and 3.
            if (c.when < 0 && w.frameCount() == c.frame) sp->made = sp->make();
            w.frame(kDt);
        }
        ASSERT_NE(sp->made, nullptr);
        // The log covers all five frames, so this also rules out a second hook later on.
        EXPECT_EQ(visLog(), Log{"New+@" + std::to_string(c.hook)});
        EXPECT_FALSE(sp->visibleInLateUpdate) << "not yet visible in the LateUpdate of its frame";
    }
}

TEST_F(VisibilityTest, EveryComponentOfTheObjectHearsItDisabledOnesTooButNotChildren) {
    Object* a = sprite("A", {0, 0});
    auto* off = a->add<VisWatcher>();
    off->label = "A(disabled)";
    off->setEnabled(false);
    // The child has a watcher but no renderer, so it could log something just by hooks being
    // handed down from its parent.
    Object* child = world.createObject("Child", a);
    child->add<VisWatcher>()->label = "Child";
    EXPECT_EQ(frame(), (Log{"A+", "A(disabled)+"}));
    camera->setPosition({50, 0, -10});
    EXPECT_EQ(frame(), (Log{"A-", "A(disabled)-"}));
}

TEST_F(VisibilityTest, ObjectsWithNothingToShowNeverBecomeVisible) {
    world.createObject("Bare")->add<VisWatcher>()->label = "Bare";  // no renderer at all
    Object* blank = world.createObject("Blank");
    // Without a sprite there is nothing to measure, and an object without bounds must not count as
    // a point at its position, which here is in view.
    blank->add<SpriteRenderer>();  // no sprite: no bounds
    blank->add<VisWatcher>()->label = "Blank";
    Object* hud = world.createObject("Hud");
    auto* label = hud->add<TextLabel>();
    label->text = "Score";
    // Text laid out on the screen is not in the world the cameras look at, so it takes no part in
    // the test.
    label->screenSpace = true;
    hud->add<VisWatcher>()->label = "Hud";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(frame(), Log{});
    EXPECT_FALSE(label->isVisible());
}

TEST_F(VisibilityTest, OnlyEnabledCamerasOnActiveObjectsCount) {
    // At x = 30 the sprite is far outside the first camera's view, so what happens to it depends
    // on the second camera alone.
    sprite("A", {30, 0});
    Object* second = world.createObject("Second camera");
    second->setPosition({30, 0, -10});
    auto* cam2 = second->add<Camera>();
    cam2->setEnabled(false);
    EXPECT_EQ(frame(), Log{});
    cam2->setEnabled(true);
    EXPECT_EQ(frame(), Log{"A+"}) << "seen by either camera";
    second->setActive(false);
    EXPECT_EQ(frame(), Log{"A-"});
    // With the first camera off, the hook below shows that the second one is enough once its
    // object is active again.
    camera->get<Camera>()->setEnabled(false);
    second->setActive(true);
    EXPECT_EQ(frame(), Log{"A+"});
}

TEST_F(VisibilityTest, EachKindOfWorldRendererUsesItsOwnBounds) {
    Object* line = world.createObject("Line");
    auto* lr = line->add<LineRenderer>();
    lr->points = {{20, 0, 0}, {30, 0, 0}};
    lr->width = 0.2f;
    line->add<VisWatcher>()->label = "Line";
    Object* text = world.createObject("Text");
    text->setPosition({20, 0, 0});
    auto* tl = text->add<TextLabel>();
    tl->text = "A wide line of text";
    tl->sizeInWorld = true;
    tl->size = 1;
    // The text runs left from x = 20, and the quiet frame below needs it to stop short of the
    // view's edge at 8.89.
    tl->align = TextAlign::Right;  // the block ends at x = 20
    text->add<VisWatcher>()->label = "Text";
    EXPECT_EQ(frame(), Log{});
    // The other end stays at 30, so the line now crosses the edge of the view without lying inside
    // it.
    lr->points.front() = {5, 0, 0};  // the line reaches into the view
    EXPECT_EQ(frame(), Log{"Line+"});
    tl->align = TextAlign::Left;
    text->setPosition({8.8f, 0, 0});  // its left end is just inside the view
    EXPECT_EQ(frame(), Log{"Text+"});
    // While the points were in world space, moving the object would have changed nothing. Read as
    // local points they move up to y = 20, above the view's top at 5.
    lr->useWorldSpace = false;
    line->setPosition({0, 20, 0});  // local points now follow the object out of view
    EXPECT_EQ(frame(), Log{"Line-"});
}

}  // namespace
}  // namespace eng::test
