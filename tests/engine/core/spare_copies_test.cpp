// Destroyed copies of templates kept and made again: a copy made from a spare starts exactly as a
// fresh build (fields, children, references into itself, tweens, routines, physics), and it is a
// new life that nothing aimed at the earlier one reaches.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/scene_loader.h"
#include "engine/tween/tween_system.h"
#include "tests/engine/core/copy_state.h"
#include "tests/engine/core/test_probe.h"
#include "tests/temp_content.h"

namespace eng::test {

// Hops up by a tween when it starts and counts a routine's ticks; its fields point into its copy.
class SpareHopper : public Component {
public:
    float height = 2;
    int ticks = 0;
    std::vector<float> trail;  // grows as it plays: a kept copy must not bring it along
    ObjectRef tip;
    Ref<Probe> tipProbe;

    void start() override {
        TweenOptions opts;
        opts.time = 0.5f;
        opts.easing = "linear";
        world().system<TweenSystem>().moveBy(object(), {0, height, 0}, opts);
        startRoutine("Tick", Tick());
    }
    void update() override { trail.push_back(object().position().y); }
    Routine Tick() {
        for (;;) {
            co_await Seconds(0.1f);
            ++ticks;
        }
    }
    ENG_FIELDS(SpareHopper, height, ticks, tip, tipProbe)
};
ENG_REGISTER(SpareHopper);

namespace {

using testing_content::TempContent;

constexpr const char* kHopper = R"({
  "name": "Hopper", "tag": "Salto",
  "components": [
    {"type": "SpareHopper", "height": 3, "tip": "Tip", "tipProbe": "Tip"},
    {"type": "CircleCollider", "radius": 0.4, "isTrigger": true},
    {"type": "RigidBody", "useGravity": true, "velocity": [2, 0, 0]}
  ],
  "children": [
    {"name": "Tip", "position": [1, 0], "components": [{"type": "Probe", "label": "tip", "speed": 4}],
     "children": [{"name": "Spark", "active": false, "scale": [2, 2, 1]}]}
  ]
})";

class SpareCopiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        hookLog().clear();
        content.scene("Level", R"({"name": "Hub"})").file("templates/Hopper.json", kHopper);
        ASSERT_TRUE(world.loadBuildList()) << world.lastError();
        ASSERT_TRUE(world.loadSceneNow(0)) << world.lastError();
        hopper = TemplateRef("Hopper", world.assets().findTemplate("Hopper"));
        ASSERT_TRUE(hopper);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(1.f / 60);
    }
    // Two copies stand the same, relative to where each was put, at `steps` checks `every` frames
    // apart.
    void expectPlayAlike(Object& a, Vec3 atA, Object& b, Vec3 atB, int steps, int every) {
        for (int step = 0; step < steps; ++step) {
            SCOPED_TRACE("after " + std::to_string(step * every) + " frames");
            EXPECT_EQ(copyState(a, atA), copyState(b, atB));
            EXPECT_EQ(a.get<SpareHopper>()->trail, b.get<SpareHopper>()->trail);
            frames(every);
        }
    }
    // A copy played for a while, then destroyed and kept.
    Object* playAndDestroy() {
        Object* a = world.instantiate(hopper, {0, 0, 0});
        frames(40);
        world.destroy(a);
        frames(1);
        return a;
    }

    TempContent content{"spares"};
    World world{content.root()};
    TemplateRef hopper;
};

TEST_F(SpareCopiesTest, AMadeAgainCopyPlaysExactlyAsAFreshBuild) {
    Object* first = playAndDestroy();
    ASSERT_EQ(world.spareCopies(hopper), 1u);
    const std::uint64_t firstId = first->id();
    Object* again = world.instantiate(hopper, {0, 0, 0});
    EXPECT_EQ(again, first) << "the destroyed copy is made again";
    EXPECT_EQ(world.spareCopies(hopper), 0u);
    EXPECT_NE(again->id(), firstId);
    Object* fresh = world.instantiate(hopper, {50, 0, 0});
    ASSERT_NE(fresh, again);
    // The same from the start (awake and enable have run, nothing else yet) and frame by
    // frame: the tween, the routine, the falling body, the trigger.
    expectPlayAlike(*again, {0, 0, 0}, *fresh, {50, 0, 0}, 6, 7);
    EXPECT_GT(again->get<SpareHopper>()->ticks, 0) << "its routine runs";
    EXPECT_EQ(again->get<SpareHopper>()->tip.get(), again->findChild("Tip"));
    EXPECT_EQ(again->get<SpareHopper>()->tipProbe.get(), again->findChild("Tip")->get<Probe>());
    EXPECT_EQ(world.find("Hopper(Clone)"), again) << "found by name again, in creation order";
    EXPECT_EQ(world.findWithTag("Salto"), again);
}

TEST_F(SpareCopiesTest, NothingAimedAtTheEarlierLifeReachesTheNewOne) {
    Object* a = world.instantiate(hopper, {0, 0, 0});
    ObjectRef earlier = a;
    Ref<Probe> earlierTip = a->findChild("Tip")->get<Probe>();
    world.destroy(a, 0.5);  // a destroy due later, for the earlier life
    frames(2);
    world.destroy(a);
    frames(1);
    EXPECT_FALSE(earlier);
    Object* b = world.instantiate(hopper, {0, 0, 0});
    ASSERT_EQ(b, a);
    EXPECT_FALSE(earlier) << "a reference to the earlier life stays missing";
    EXPECT_FALSE(earlierTip);
    frames(45);  // past the earlier life's delayed destroy
    EXPECT_EQ(world.find("Hopper(Clone)"), b);
    EXPECT_FALSE(b->isDestroyed());
}

TEST_F(SpareCopiesTest, CopiesThatChangedOrAreHeldAreNotKept) {
    // Given a component of its own while it played.
    Object* a = world.instantiate(hopper, {0, 0, 0});
    a->add<Probe>();
    world.destroy(a);
    frames(1);
    EXPECT_EQ(world.spareCopies(hopper), 0u);
    // A child taken away.
    Object* b = world.instantiate(hopper, {0, 0, 0});
    world.destroy(b->findChild("Tip"));
    frames(1);
    world.destroy(b);
    frames(1);
    EXPECT_EQ(world.spareCopies(hopper), 0u);
    // Held by someone: it waits, destroyed, and is not made again while they hold it.
    Object* c = world.instantiate(hopper, {0, 0, 0});
    std::shared_ptr<Object> held = c->shared_from_this();
    world.destroy(c);
    frames(1);
    EXPECT_EQ(world.spareCopies(hopper), 1u);
    Object* d = world.instantiate(hopper, {0, 0, 0});
    EXPECT_NE(d, c);
    EXPECT_TRUE(held->isDestroyed());
    world.destroy(d);
    frames(1);
    held.reset();
    EXPECT_EQ(world.instantiate(hopper, {0, 0, 0}), d) << "the copy kept last comes first";
    EXPECT_EQ(world.instantiate(hopper, {0, 0, 0}), c) << "let go, it is made again";
    EXPECT_EQ(world.spareCopies(hopper), 0u);
    // And at most so many of a template wait.
    std::vector<Object*> many;
    for (std::size_t i = 0; i < World::kSparesPerTemplate + 3; ++i) many.push_back(world.instantiate(hopper, {0, 0, 0}));
    for (Object* o : many) world.destroy(o);
    frames(1);
    EXPECT_EQ(world.spareCopies(hopper), World::kSparesPerTemplate);
}

TEST_F(SpareCopiesTest, HooksRunForEveryLife) {
    Object* a = playAndDestroy();
    hookLog().clear();
    Object* b = world.instantiate(hopper, {0, 0, 0});
    ASSERT_EQ(b, a);
    EXPECT_EQ(hookLog(), (std::vector<std::string>{"tip:awake", "tip:enable"}));
    frames(1);
    EXPECT_EQ(only("start"), std::vector<std::string>{"tip:start"});
    world.destroy(b);
    frames(1);
    EXPECT_EQ(only("destroy"), std::vector<std::string>{"tip:destroy"});
}

// Copies of a live object kept switched off as a pattern (never woken) are kept as well, and made
// again from the pattern as it is at that time.
TEST_F(SpareCopiesTest, CopiesOfASwitchedOffPatternAreKeptAndPlayAsFreshCopies) {
    Object* shelf = world.createObject("Shelf");
    shelf->setActive(false);
    Object* pattern = world.instantiate(hopper, {0, 0, 0}, {}, shelf);
    ASSERT_NE(pattern, nullptr);
    Object* first = world.clone(*pattern, {0, 0, 0});
    frames(20);
    world.destroy(first);
    frames(1);
    ASSERT_EQ(world.spareCopies(*pattern), 1u);
    pattern->get<SpareHopper>()->height = 5;  // what the next copies are made from
    Object* again = world.clone(*pattern, {0, 0, 0});
    EXPECT_EQ(again, first) << "the destroyed copy is made again";
    Object* fresh = world.clone(*pattern, {50, 0, 0});
    ASSERT_NE(fresh, again);
    expectPlayAlike(*again, {0, 0, 0}, *fresh, {50, 0, 0}, 5, 9);
    EXPECT_EQ(again->get<SpareHopper>()->height, 5.f);
    EXPECT_EQ(again->name(), "Hopper(Clone)(Clone)");
    EXPECT_EQ(again->get<SpareHopper>()->tip.get(), again->findChild("Tip"));
    EXPECT_EQ(pattern->get<SpareHopper>()->tip.get(), pattern->findChild("Tip")) << "the pattern keeps its own";

    // A pattern whose make-up changed lets its kept copies go; one that has run hooks keeps none.
    world.destroy(again);
    frames(1);
    ASSERT_EQ(world.spareCopies(*pattern), 1u);
    pattern->add<Probe>();
    Object* changed = world.clone(*pattern, {0, 0, 0});
    EXPECT_NE(changed, again);
    EXPECT_NE(changed->get<Probe>(), nullptr);
    EXPECT_EQ(world.spareCopies(*pattern), 0u);
    Object* awake = world.instantiate(hopper, {0, 0, 0});
    Object* ofAwake = world.clone(*awake, {0, 0, 0});
    world.destroy(ofAwake);
    frames(1);
    EXPECT_EQ(world.spareCopies(*awake), 0u);
}

TEST(SpareCopiesSceneTest, ASceneLoadPreparesTheTemplatesItsFieldsName) {
    TempContent content("spares-scene");
    content.file("templates/Hopper.json", kHopper)
        .file("templates/Plain.json", R"({"name": "Plain", "components": [{"type": "Probe", "label": "plain"}]})")
        .scene("Level", R"({"name": "Thrower", "components": [{"type": "SpareThrower", "shot": "Hopper", "other": "Plain"}]},
                           {"name": "Thrower2", "components": [{"type": "SpareThrower", "shot": "Hopper"}]})");
    World world(content.root());
    ASSERT_TRUE(world.loadBuildList());
    hookLog().clear();
    ASSERT_TRUE(world.loadSceneNow(0)) << world.lastError();
    TemplateRef hopper("Hopper", world.assets().findTemplate("Hopper"));
    TemplateRef plain("Plain", world.assets().findTemplate("Plain"));
    EXPECT_EQ(world.spareCopies(hopper), 2 * World::kPreparedPerUse) << "two fields name it";
    EXPECT_EQ(world.spareCopies(plain), World::kPreparedPerUse);
    EXPECT_TRUE(only("awake").empty()) << "prepared copies are not woken";
    EXPECT_EQ(world.find("Hopper(Clone)"), nullptr) << "nor found";
    EXPECT_EQ(world.findIncludingInactive("Tip"), nullptr);
    Object* shot = world.instantiate(hopper, {0, 0, 0});
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(world.spareCopies(hopper), 2 * World::kPreparedPerUse - 1);
    EXPECT_EQ(shot->get<SpareHopper>()->tip.get(), shot->findChild("Tip"));
    EXPECT_EQ(only("awake"), std::vector<std::string>{"tip:awake"});
}

// The copies a scene load prepares are made from the template's model, not read again: every one
// of them out at once, and more built past them, each plays as a fresh build, and the world's
// lists (names, tags, creation order) hold them all.
TEST(SpareCopiesSceneTest, EveryPreparedCopyOutAtOnceAndMorePlayAsFreshBuilds) {
    TempContent content("spares-all-out");
    content.file("templates/Hopper.json", kHopper)
        .scene("Level", R"({"name": "Thrower", "components": [{"type": "SpareThrower", "shot": "Hopper"}]})");
    World world(content.root());
    ASSERT_TRUE(world.loadBuildList());
    ASSERT_TRUE(world.loadSceneNow(0)) << world.lastError();
    TemplateRef hopper("Hopper", world.assets().findTemplate("Hopper"));
    ASSERT_EQ(world.spareCopies(hopper), World::kPreparedPerUse);
    const std::size_t n = World::kPreparedPerUse + 2;
    std::vector<Object*> copies;
    auto at = [](std::size_t i) { return Vec3{10.f * float(i), 0, 0}; };
    for (std::size_t i = 0; i < n; ++i) copies.push_back(world.instantiate(hopper, at(i)));
    EXPECT_EQ(world.spareCopies(hopper), 0u);
    const Object* last = copies.back();  // built past the prepared ones
    for (int step = 0; step < 5; ++step) {
        SCOPED_TRACE("after " + std::to_string(step * 8) + " frames");
        for (std::size_t i = 0; i + 1 < n; ++i) {
            SCOPED_TRACE("copy " + std::to_string(i));
            EXPECT_EQ(copyState(*copies[i], at(i)), copyState(*copies.back(), at(n - 1)));
            EXPECT_EQ(copies[i]->get<SpareHopper>()->trail, last->get<SpareHopper>()->trail);
        }
        for (int f = 0; f < 8; ++f) world.frame(1.f / 60);
    }
    for (Object* c : copies) {
        EXPECT_EQ(c->get<SpareHopper>()->tip.get(), c->findChild("Tip"));
        EXPECT_EQ(c->findChild("Tip")->findChild("Spark")->localScale(), (Vec3{2, 2, 1}));
        EXPECT_FALSE(c->findChild("Tip")->findChild("Spark")->activeSelf());
    }
    EXPECT_EQ(world.find("Hopper(Clone)"), copies.front()) << "the first made is found first";
    EXPECT_EQ(world.findAllWithTag("Salto"), copies);
    for (Object* c : copies) world.destroy(c);
    world.frame(1.f / 60);
    EXPECT_EQ(world.spareCopies(hopper), n) << "all of them kept for the next time";
    EXPECT_EQ(world.find("Hopper(Clone)"), nullptr);
}

}  // namespace

class SpareThrower : public Component {
public:
    TemplateRef shot;
    TemplateRef other;
    ENG_FIELDS(SpareThrower, shot, other)
};
ENG_REGISTER(SpareThrower);

}  // namespace eng::test
