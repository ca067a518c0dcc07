// Bone rigs: bone transforms, clips, cross-fades, flashes and bad names.

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/render/bone_rig.h"
#include "tests/engine/core/test_probe.h"
#include "tests/engine/render/expect_color.h"

namespace eng::test {
namespace {

// A body with an arm and a hand, and three clips, read from data as a scene gives it.
const char* kRig = R"({
  "bones": [
    {"name": "body", "position": [1, 0], "rotation": 90, "scale": [2, 2], "sprite": "particle_soft", "size": [2, 2]},
    {"name": "arm", "parent": "body", "position": [1, 0], "rotation": 30, "order": 2},
    {"name": "hand", "parent": "arm", "position": [0.5, 0]}
  ],
  "clips": [
    {"name": "still", "tracks": [{"bone": "arm", "keys": [{"time": 0, "rotation": 0}]}]},
    {"name": "raise", "tracks": [{"bone": "arm", "keys": [{"time": 0, "rotation": 90}]}]},
    {"name": "swing", "loop": true, "tracks": [
      {"bone": "arm", "keys": [{"time": 1, "rotation": 100, "position": [3, 0]}, {"time": 0, "rotation": 0}]}]},
    {"name": "once", "loop": false, "tracks": [{"bone": "arm", "keys": [{"time": 0, "rotation": 0}, {"time": 1, "rotation": 100}]}]}
  ]
})";

class BoneRigTest : public ::testing::Test {
protected:
    World world{fixtureContent()};
    BoneRig* rig = nullptr;
    void SetUp() override {
        Object* o = world.createDetached("Boss", nullptr);
        o->setPosition({10, 5, 0});
        rig = o->add<BoneRig>();
        rig->classInfo()->readFields(Json::parse(kRig), *rig);
        world.activateNew(o);
    }
    int warningsAbout(const std::string& s) const {
        return int(std::count_if(world.warnings().begin(), world.warnings().end(),
                                 [&](const std::string& w) { return w.find(s) != std::string::npos; }));
    }
};

TEST_F(BoneRigTest, ChildBonesFollowTheirParents) {
    // body at (11, 5) turned 90 and doubled; the arm one body unit (two world units) along the
    // body's x, which points up: (11, 7); the hand half an arm unit (one world unit) along the arm,
    // turned 120 in all.
    Vec3 body = rig->boneWorldPosition("body"), arm = rig->boneWorldPosition("arm"), hand = rig->boneWorldPosition("hand");
    EXPECT_NEAR(body.x, 11, 1e-4f);
    EXPECT_NEAR(body.y, 5, 1e-4f);
    EXPECT_NEAR(arm.x, 11, 1e-4f);
    EXPECT_NEAR(arm.y, 7, 1e-4f);
    EXPECT_NEAR(hand.x, 11 + std::cos(120 * kDegToRad), 1e-4f);
    EXPECT_NEAR(hand.y, 7 + std::sin(120 * kDegToRad), 1e-4f);
    EXPECT_NEAR(rig->boneWorldRotation("hand"), 120, 1e-3f);

    rig->object().setPosition({0, 0, 0});
    EXPECT_NEAR(rig->boneWorldPosition("arm").y, 2, 1e-4f) << "bones move with the rig's object";
    // The sprite of the body (2 x 2 at scale 2, centred on the bone) bounds the rig.
    Rect2 b = rig->worldBounds();
    EXPECT_NEAR(b.min.x, -1, 1e-4f);
    EXPECT_NEAR(b.max.x, 3, 1e-4f);
}

TEST_F(BoneRigTest, ClipsInterpolateLoopAndEnd) {
    rig->play("swing");
    rig->advance(0.25f);
    EXPECT_NEAR(rig->localPose("arm").rotation, 25, 1e-3f);
    // Only rotation is keyed at 0: position runs from the first position key it has.
    EXPECT_NEAR(rig->localPose("arm").position.x, 3, 1e-4f);
    EXPECT_NEAR(rig->localPose("body").rotation, 90, 1e-4f) << "unkeyed bones keep their rest pose";
    rig->advance(1.0f);
    EXPECT_NEAR(rig->localPose("arm").rotation, 25, 1e-3f) << "looped";
    EXPECT_TRUE(rig->isPlaying());

    rig->play("once");
    rig->advance(1.5f);
    EXPECT_NEAR(rig->localPose("arm").rotation, 100, 1e-3f);
    EXPECT_FALSE(rig->isPlaying());
    rig->play("once");
    EXPECT_NEAR(rig->localPose("arm").rotation, 0, 1e-3f) << "a finished clip plays again from its start";
}

TEST_F(BoneRigTest, CrossFadeBlendsFromThePoseOfTheMoment) {
    rig->play("still");
    rig->crossFade("raise", 1);
    EXPECT_FLOAT_EQ(rig->crossFadeWeight(), 0);
    EXPECT_EQ(rig->currentClip(), "raise");
    rig->advance(0.5f);
    EXPECT_FLOAT_EQ(rig->crossFadeWeight(), 0.5f);
    EXPECT_NEAR(rig->localPose("arm").rotation, 45, 1e-3f);
    rig->advance(0.5f);
    EXPECT_FLOAT_EQ(rig->crossFadeWeight(), 1);
    EXPECT_NEAR(rig->localPose("arm").rotation, 90, 1e-3f);
}

struct FlashCase {
    const char* name;
    float at;  // seconds after the flash began
    bool reset;
    Color expected;
};

constexpr Color kBlue{0, 0, 1, 1}, kRed{1, 0, 0, 1}, kWhite{1, 1, 1, 1};
// Weight 0.2 -> 1 from red to white over 0.4 s, twice.
constexpr Color kAtStart{1, 0.2f, 0.2f, 1}, kAtMiddle{1, 0.6f, 0.6f, 1};

class BoneFlashTest : public BoneRigTest, public ::testing::WithParamInterface<FlashCase> {};

TEST_P(BoneFlashTest, TintRunsBetweenTheColoursAndEndsAsAsked) {
    const FlashCase& c = GetParam();
    rig->setBoneColor("arm", kBlue);
    rig->flash("arm", kRed, kWhite, 0.2f, 1, 0.4f, 2, c.reset);
    float left = c.at;
    while (left > 1e-6f) {  // in frame-sized steps, as the game runs it
        float dt = std::min(left, 1 / 60.f);
        rig->advance(dt);
        left -= dt;
    }
    expectColor(rig->boneColor("arm"), c.expected, 2e-3f);
    expectColor(rig->boneColor("body"), kWhite);
}

INSTANTIATE_TEST_SUITE_P(
    Times, BoneFlashTest,
    ::testing::Values(FlashCase{"Start", 0, true, kAtStart}, FlashCase{"Middle", 0.2f, true, kAtMiddle},
                      FlashCase{"NearTheEndOfARun", 0.3999f, true, kWhite},
                      FlashCase{"SecondRunStartsAgain", 0.6f, true, kAtMiddle},
                      FlashCase{"AfterWithReset", 0.85f, true, kBlue}, FlashCase{"AfterWithoutReset", 0.85f, false, kWhite}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoneRigTest, SettingABoneColourEndsItsFlash) {
    rig->flash("arm", kRed, kWhite, 0, 1, 1, 1, true);
    EXPECT_TRUE(rig->isFlashing("arm"));
    rig->setBoneColor("arm", kBlue);
    EXPECT_FALSE(rig->isFlashing("arm"));
    rig->advance(0.5f);
    expectColor(rig->boneColor("arm"), kBlue);
}

TEST_F(BoneRigTest, UnknownNamesWarnOnceAndChangeNothing) {
    rig->play("swing");
    rig->advance(0.25f);
    for (int i = 0; i < 3; ++i) {
        rig->play("dance");
        rig->crossFade("dance", 0.5f);
        rig->flash("tail", kRed, kWhite, 0, 1, 1, 1, true);
        rig->setBoneColor("tail", kRed);
    }
    EXPECT_EQ(warningsAbout("\"dance\""), 1);
    EXPECT_EQ(warningsAbout("\"tail\""), 1);
    EXPECT_EQ(rig->currentClip(), "swing");
    EXPECT_FLOAT_EQ(rig->clipTime(), 0.25f);
    EXPECT_FALSE(rig->hasBone("tail"));
}

TEST(BoneRigData, FaultsAreNamedAndBadLinksAreCut) {
    BoneDef b;
    EXPECT_THROW(from_json(Json::parse(R"({"name": "a", "pivto": [0, 0]})"), b), DataError);
    EXPECT_THROW(from_json(Json::parse(R"({"parent": "a"})"), b), DataError);
    BoneKey k;
    EXPECT_THROW(from_json(Json::parse(R"({"time": 0, "rotation": "up"})"), k), DataError);
    BoneClip c;
    EXPECT_THROW(from_json(Json::parse(R"({"name": "x", "tracks": [{"bone": "a", "keys": [{"rotation": 3}]}]})"), c), DataError);

    // A loop of parents and a missing parent: both become root bones, with a warning each.
    World world{fixtureContent()};
    Object* o = world.createDetached("Rig", nullptr);
    auto* rig = o->add<BoneRig>();
    rig->classInfo()->readFields(Json::parse(R"({"bones": [
        {"name": "a", "parent": "b", "position": [1, 0]}, {"name": "b", "parent": "a", "position": [1, 0]},
        {"name": "c", "parent": "nobody", "position": [0, 4]}]})"),
                                 *rig);
    world.activateNew(o);
    EXPECT_EQ(std::count_if(world.warnings().begin(), world.warnings().end(),
                            [](const std::string& w) { return w.find("BoneRig on \"Rig\"") != std::string::npos; }),
              2);
    Vec3 a = rig->boneWorldPosition("a"), bb = rig->boneWorldPosition("b");
    EXPECT_NEAR(std::max(a.x, bb.x), 2, 1e-4f);
    EXPECT_NEAR(std::min(a.x, bb.x), 1, 1e-4f);
    EXPECT_NEAR(rig->boneWorldPosition("c").y, 4, 1e-4f);

    // The data form survives a round trip (copies of live objects go through it).
    Json j = rig->classInfo()->writeFields(*rig);
    auto* copy = o->add<BoneRig>();
    copy->classInfo()->readFields(j, *copy);
    ASSERT_EQ(copy->bones.size(), 3u);
    EXPECT_EQ(copy->bones[1].parent, "a");
    EXPECT_EQ(copy->bones[2].position, Vec2(0, 4));
}

}  // namespace
}  // namespace eng::test
