// Named paths: finding them on an object, where their points lie, and reading them from scene
// data into a path tween.

#include "engine/tween/tween_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"

namespace eng {
namespace {

// Checks how a TweenPath is found on an object, where its nodes end up in local and world space,
// and how an object flies along them. A test puts a path on an object, through addPath or from
// JSON, and reads it back with findPath; where the waking position matters, the object is created
// detached and activated only after it is set up. expectPoints compares x and y only. Loop names
// are tested last, on plain text without a world.
void expectPoints(const std::vector<Vec3>& got, const std::vector<Vec3>& want) {
    // Ends this helper on a size mismatch, since the loop indexes both vectors.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-4) << "point " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-4) << "point " << i;
    }
}

// The object holds the component and the caller only borrows the pointer. The order of calls
// matters: findPath without a name returns the path added first.
TweenPath* addPath(Object& o, std::string name, std::vector<Vec3> nodes) {
    auto* p = o.add<TweenPath>();
    p->pathName = std::move(name);
    p->nodes = std::move(nodes);
    return p;
}

TEST(TweenPathFind, ByExactNameOrTheFirstForAnEmptyName) {
    World world;
    Object* o = world.createObject("Meteor");
    const TweenPath* a = addPath(*o, "Ida", {{1, 0, 0}});
    const TweenPath* b = addPath(*o, "Vuelta", {{-1, 0, 0}});
    EXPECT_EQ(findPath(*o, "Vuelta"), b);
    EXPECT_EQ(findPath(*o, "Ida"), a);
    EXPECT_EQ(findPath(*o), a);
    EXPECT_EQ(findPath(*o, "vuelta"), nullptr) << "names are exact";
    EXPECT_EQ(findPath(*world.createObject("Plain")), nullptr);
}

struct Anchoring {
    const char* what;
    bool parented;
    std::vector<Vec3> world;  // the world points of nodes (0, 0) and (2, 0) from local (3, 1)
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Anchoring. Without it a failing case would be printed as raw bytes.
void PrintTo(const Anchoring& a, std::ostream* os) { *os << a.what; }

class TweenPathAnchor : public ::testing::TestWithParam<Anchoring> {};

TEST_P(TweenPathAnchor, NodesAreOffsetsFromWhereTheObjectWokeInItsParentsSpace) {
    World world;
    Object* parent = nullptr;
    if (GetParam().parented) {
        parent = world.createObject("Group");
        // The parent scales, then turns, then shifts. Local (3, 1) becomes (6, 2), then (-2, 6),
        // then (98, 16); local (5, 1) becomes (10, 2), (-2, 10) and (98, 20).
        parent->setPosition({100, 10, 0});
        parent->setLocalEulerAngles({0, 0, 90});
        parent->setLocalScale({2, 2, 1});
    }
    // A detached object does not wake until activateNew, so the position set in between is the one
    // the path is anchored to.
    Object* o = world.createDetached("Stardust", parent);
    o->setLocalPosition({3, 1, 0});
    addPath(*o, "Vuelo", {{0, 0, 0}, {2, 0, 0}});
    world.activateNew(o);
    o->setLocalPosition({-40, 7, 0});  // it has moved on since it woke
    const TweenPath* p = findPath(*o, "Vuelo");
    ASSERT_NE(p, nullptr);
    // Had the path followed the object, the first point would now be (-40, 7).
    expectPoints(p->localPoints(), {{3, 1, 0}, {5, 1, 0}});
    expectPoints(p->worldPoints(), GetParam().world);
}

INSTANTIATE_TEST_SUITE_P(TweenPath, TweenPathAnchor,
                         ::testing::Values(Anchoring{"root", false, {{3, 1, 0}, {5, 1, 0}}},
                                           // turned a quarter left and doubled: (x, y) -> (-2y, 2x)
                                           Anchoring{"under a turned, scaled parent", true, {{98, 16, 0}, {98, 20, 0}}}));

TEST(TweenPathScene, ReadFromSceneDataAnObjectFliesItToItsLastNode) {
    World world;
    const ClassInfo* cls = Registry::instance().find("TweenPath");
    ASSERT_NE(cls, nullptr);
    Object* o = world.createDetached("Meteor", nullptr);
    o->setPosition({1, 1, 0});
    Component* c = o->addComponent(*cls);
    // A node may be written with two numbers or with three.
    cls->readFields(Json::parse(R"({"pathName": "Vuelo", "nodes": [[0, 0], [4, 2], [8, 0, 0]]})"), *c);
    world.activateNew(o);
    const TweenPath* p = findPath(*o, "Vuelo");
    ASSERT_NE(p, nullptr);
    // The nodes are offsets from (1, 1), so the world points are (1, 1), (5, 3) and (9, 1).
    ASSERT_TRUE(moveAlongPath(*o, p->worldPoints(), true, {.time = 1, .easing = "linear"}));
    world.frame(0.5f);
    EXPECT_GT(o->position().y, 1.5f) << "on its way over the middle node";
    // Brings the total to 1.1 s, past the one second the flight takes, so the object must rest on
    // the last node.
    world.frame(0.6f);
    EXPECT_NEAR(o->position().x, 9, 1e-4);
    EXPECT_NEAR(o->position().y, 1, 1e-4);
}

struct LoopName {
    const char* name;
    const char* loop;
};

TEST(TweenPathLoop, KnownLoopNamesStandAndAnyOtherTextPlaysOnce) {
    // Accepted spellings come back in one standard form, so ping-pong gives pingPong and LOOP
    // gives loop.
    for (auto [name, loop] : {LoopName{"pingPong", "pingPong"}, LoopName{"ping-pong", "pingPong"}, LoopName{"LOOP", "loop"},
                              LoopName{"none", "none"}, LoopName{"Default", "none"}, LoopName{"nothing", "none"},
                              LoopName{"", "none"}})
        EXPECT_EQ(loopOrOnce(name), loop) << name;
}

}  // namespace
}  // namespace eng
