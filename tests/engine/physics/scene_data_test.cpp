// Colliders, bodies and controllers written in scene files: their fields, and the messages for
// values that are wrong.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "tests/engine/physics/physics_test_util.h"

namespace eng::physics_test {
namespace {

// Writes scene JSON to a temporary folder, loads it through the world and checks what comes out.
// Good data is checked field by field and then by ray casts and contacts, so that a value that was
// read but not used would still fail. Bad data has to fail the load with a message that names the
// place in the JSON. The last test skips the files and sets impossible sizes in code, which
// stepping the world must survive.
std::string writeScene(const std::string& name, const std::string& text) {
    auto dir = std::filesystem::temp_directory_path() / "nuko-physics-scenes";
    std::filesystem::create_directories(dir);
    auto file = dir / (name + ".json");
    // The unnamed stream is closed at the end of this statement, so the text is fully written
    // before the path is handed out. An older file of the same name is overwritten.
    std::ofstream(file) << text;
    return file.string();
}

TEST(PhysicsSceneData, FieldsComeFromTheSceneAndTakePart) {
    std::string file = writeScene("level", R"({"objects": [
        {"name": "Gate", "position": [4, 0], "components": [
            {"type": "BoxCollider", "size": [0.5, 3, 0], "offset": [0, 1, 0], "isTrigger": true}]},
        {"name": "Shot", "position": [0, 0], "components": [
            {"type": "CircleCollider", "radius": 0.25, "isTrigger": true},
            {"type": "RigidBody", "velocity": [20, 0], "mass": 0.5}]},
        {"name": "Post", "position": [-3, 0], "rotation": [0, 0, 90], "components": [
            {"type": "CapsuleCollider", "radius": 0.2, "height": 3, "direction": "horizontal"}]},
        {"name": "Hero", "position": [0, 6], "components": [
            {"type": "CharacterController", "radius": 0.4, "height": 1.5, "center": [0, 0.75], "skinWidth": 0.01}]}
    ]})");
    World world(contentRoot());
    ASSERT_TRUE(world.loadSceneNow(file)) << world.lastError();
    auto* gate = world.find("Gate")->get<BoxCollider>();
    EXPECT_EQ(gate->size, Vec3(0.5f, 3, 0));
    EXPECT_EQ(gate->offset, Vec3(0, 1, 0));
    EXPECT_TRUE(gate->isTrigger);
    auto* post = world.find("Post")->get<CapsuleCollider>();
    EXPECT_EQ(post->direction, CapsuleDirection::Horizontal);
    auto* hero = world.find("Hero")->get<CharacterController>();
    EXPECT_FLOAT_EQ(hero->radius, 0.4f);
    // Written with two numbers in the scene; the third component becomes 0.
    EXPECT_EQ(hero->center, Vec3(0, 0.75f, 0));
    auto* rb = world.find("Shot")->get<RigidBody>();
    EXPECT_FLOAT_EQ(rb->mass, 0.5f);
    // Not given in the scene, so this is the default. It also keeps the shot level on its way to
    // the gate.
    EXPECT_FALSE(rb->useGravity);

    // A horizontal capsule turned a quarter stands upright: 3 tall, 0.4 wide.
    auto& physics = world.system<PhysicsSystem>();
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast({-3, 5, 0}, {0, -1, 0}, 10, &hit));
    EXPECT_EQ(hit.collider, post);
    EXPECT_NEAR(hit.point.y, 1.5f, 2e-3f);
    // The controller's capsule sits on its centre offset: its bottom at 6 + 0.75 - 0.75.
    ASSERT_TRUE(physics.raycast({0, 3, 0}, {0, 1, 0}, 10, &hit));
    EXPECT_EQ(hit.collider, hero);
    EXPECT_NEAR(hit.point.y, 6.f, 2e-3f);

    // The shot flies into the gate (which spans y -0.5..2.5 from its offset).
    std::vector<std::string> log;
    logOn(world.find("Gate"), log);
    // The shot covers 20 * 0.02 = 0.4 a step. Its edge starts at 0.25 and the gate's face is at
    // 3.75, so they meet in the ninth step, well within the 15.
    for (int i = 0; i < 15; ++i) world.frame(World::kFixedDeltaTime);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "Gate:enter:Shot");
}

struct BadValue {
    // Serves as the test's name and as the scene's file name, so it must be unique and use only
    // letters, digits and underscores.
    const char* name;
    // Pasted unchanged into the components array, so it has to be one complete JSON object.
    const char* component;  // the component's JSON
    const char* expected;   // part of the message
};

void PrintTo(const BadValue& b, std::ostream* os) { *os << b.name; }

class PhysicsBadSceneData : public ::testing::TestWithParam<BadValue> {};

TEST_P(PhysicsBadSceneData, RefusesTheSceneWithOneClearMessage) {
    std::string file = writeScene(GetParam().name, std::string(R"({"objects": [{"name": "A", "components": [)") +
                                                       GetParam().component + "]}]}");
    World world(contentRoot());
    EXPECT_FALSE(world.loadSceneNow(file));
    // Only a part is looked for, so the message may carry more text around it. The part begins
    // with the path to the field, which ties the message to the value at fault.
    EXPECT_NE(world.lastError().find(GetParam().expected), std::string::npos) << world.lastError();
    // A refused scene leaves nothing behind, not even the object whose component was wrong.
    EXPECT_EQ(world.objectCount(), 0u);
}

// One case for each kind of mistake: text for a number, a name outside the allowed set, too few
// elements, a number for a boolean (1 does not pass as true) and a field the component does not
// have.
INSTANTIATE_TEST_SUITE_P(
    Values, PhysicsBadSceneData,
    ::testing::Values(
        BadValue{"radius_text", R"({"type": "CircleCollider", "radius": "big"})", "/objects/0/components/0/radius: expected a number"},
        BadValue{"direction_name", R"({"type": "CapsuleCollider", "direction": "diagonal"})",
                 "/objects/0/components/0/direction: expected one of \"vertical\" \"horizontal\""},
        BadValue{"size_short", R"({"type": "BoxCollider", "size": [1]})", "/objects/0/components/0/size: expected a vector"},
        BadValue{"trigger_number", R"({"type": "BoxCollider", "isTrigger": 1})", "/objects/0/components/0/isTrigger: expected true or false"},
        BadValue{"unknown_field", R"({"type": "RigidBody", "gravity": true})", "/objects/0/components/0/gravity: expected a field of RigidBody"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsSceneData, ImpossibleSizesAtRunTimeWarnOnceAndDoNotBreakTheStep) {
    World world(contentRoot());
    // Both numbers of the size are bad, yet they count as one warning, as the size is one field.
    Object* o = boxAt(world, "Flat", {0, 0, 0}, {-2, 0});
    Object* ball = circleAt(world, "Ball", {0, 0, 0}, -1);
    ball->add<RigidBody>()->mass = 0;
    for (int i = 0; i < 3; ++i) world.frame(World::kFixedDeltaTime);
    int about = 0;
    // Adds one for each warning that names either object. Three steps run, so a warning repeated
    // in every step would push the count past 3.
    for (auto& w : world.warnings()) about += w.find("\"Flat\"") != std::string::npos || w.find("\"Ball\"") != std::string::npos;
    EXPECT_EQ(about, 3) << "size, radius and mass, each once";
    // The width of -2 is used as 2, so the box reaches x = 1 and covers the probe at 0.9. The
    // height of 0 does not keep the box from being found.
    EXPECT_EQ(world.system<PhysicsSystem>().overlapCircle({0.9f, 0, 0}, 0.01f).size(), 1u) << "the box keeps its width of 2";
    (void)o;
}

}  // namespace
}  // namespace eng::physics_test
