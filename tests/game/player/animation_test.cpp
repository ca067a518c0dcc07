// Nuko's clips per suit, the landing clip in a sandstorm and in the bubble, and the bone-rig
// keyboard tester.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/bone_rig.h"
#include "game/player/CambiarAnimacionSmooth.h"
#include "tests/game/player/player_test_util.h"

namespace nuko::player_test {
namespace {

struct Op {
    const char* name;
    void (AnimationManager::*call)();
    int state;
};

// The order here is a contract with SuitCase: clips[i] is the clip expected from operation i, so
// adding or moving an entry means changing each suit's list in the same way.
const std::vector<Op>& operations() {
    static const std::vector<Op> ops{
        {"Caminar", &AnimationManager::Caminar, 0},      {"Volar", &AnimationManager::Volar, 1},
        {"Morir", &AnimationManager::Morir, 2},          {"Caer", &AnimationManager::Caer, 3},
        {"Quieto", &AnimationManager::Quieto, 4},        {"CaminarArena", &AnimationManager::CaminarArena, 5},
        {"QuietoBurbuja", &AnimationManager::QuietoBurbuja, 8},
    };
    return ops;
}

// A fresh animator showing "Rest" for each operation, so that no clip is already on.
struct SuitCase {
    const char* suit;
    std::vector<std::string> clips;  // in the order of operations(); "Rest": nothing played
};

void PrintTo(const SuitCase& c, std::ostream* os) { *os << (*c.suit ? c.suit : "(no suit)"); }

class NukoSuitClips : public ::testing::TestWithParam<SuitCase> {};

TEST_P(NukoSuitClips, EachOperationPlaysItsSuitsClipAndRecordsItsState) {
    const SuitCase& c = GetParam();
    for (std::size_t i = 0; i < operations().size(); ++i) {
        // A new Level for each operation keeps the clip of one from satisfying or blocking the
        // next, as some operations do nothing when their clip is already on.
        Level level(c.suit);
        ASSERT_EQ(level.anim->TrajeNuko, c.suit);
        const Op& op = operations()[i];
        (level.anim->*op.call)();
        EXPECT_EQ(level.sprite->currentClip(), c.clips[i]) << op.name;
        // The state is expected even where the clip stays at "Rest". For the suit "Pirata", Volar
        // plays nothing and still records 1, so AnimClip tells what was asked for and not what is
        // on screen.
        EXPECT_EQ(level.anim->AnimClip, op.state) << op.name;
    }
}

// Only "Normal" has clips of its own for the sandstorm walk and the bubble idle. "Robot" and
// "Mosca" fall back to their plain walk and idle there, and "Die" is shared by all the suits.
INSTANTIATE_TEST_SUITE_P(
    Suits, NukoSuitClips,
    ::testing::Values(
        SuitCase{"Normal", {"Walk", "Fly", "Die", "Fall", "Idle", "DesiertoWalk", "IdleBurbuja"}},
        SuitCase{"Robot", {"WalkRobot", "FlyRobot", "Die", "FallRobot", "IdleRobot", "WalkRobot", "IdleRobot"}},
        SuitCase{"Mosca", {"WalkMosca", "FlyMosca", "Die", "FallMosca", "IdleMosca", "WalkMosca", "IdleMosca"}},
        // No "TrajeNuko" in the save store: only the die clip ever shows.
        SuitCase{"", {"Rest", "Rest", "Die", "Rest", "Rest", "Rest", "Rest"}},
        SuitCase{"Pirata", {"Rest", "Rest", "Die", "Rest", "Rest", "Rest", "Rest"}}));

TEST(AnimationManager, AnOperationWhoseClipIsAlreadyOnDoesNothing) {
    Level level;
    int completions = 0;
    auto keep = [&](eng::AnimatedSprite&, const std::string&) { ++completions; };

    level.anim->Volar();
    level.sprite->onComplete = keep;
    // No operation in the table records 7, so finding it unchanged after the second Volar proves
    // that the call returned before it wrote a state.
    level.anim->AnimClip = 7;
    level.anim->Volar();  // "Fly" is on: the callback stays, no state is recorded
    EXPECT_TRUE(level.sprite->onComplete);
    EXPECT_EQ(level.anim->AnimClip, 7);

    level.anim->Caminar();
    level.sprite->onComplete = keep;
    level.anim->Caminar();  // walking has no such test
    // A repeated Caminar goes through in full: it drops the callback just installed and writes
    // state 0 over the 7. The completion count stays 0 because the callback is removed without
    // being called.
    EXPECT_FALSE(level.sprite->onComplete);
    EXPECT_EQ(level.anim->AnimClip, 0);
    EXPECT_EQ(completions, 0);
}

// ---- landing

struct LandingCase {
    const char* suit;
    bool storm, bubble;
    const char* clip;
};

void PrintTo(const LandingCase& c, std::ostream* os) {
    *os << c.suit << (c.storm ? " storm" : "") << (c.bubble ? " bubble" : "");
}

class NukoLanding : public ::testing::TestWithParam<LandingCase> {};

TEST_P(NukoLanding, TheGroundClipFollowsTheStormAndTheBubble) {
    const LandingCase& c = GetParam();
    Level level(c.suit);
    level.go();
    level.control->IsTormenta = c.storm;
    level.control->ActivarBurbuja(c.bubble);
    // The dust is started by hand so that the check after the next frame has something to stop.
    // The landing call itself sets the clip, the grounded flag and the speeds, which are read
    // before any frame runs; the dust is judged one frame later.
    level.dust->play();
    level.control->CambiarGround(true);
    EXPECT_EQ(level.sprite->currentClip(), c.clip);
    EXPECT_TRUE(level.control->grounded);
    EXPECT_EQ(level.control->MoverDireccion.y, 0);
    EXPECT_EQ(level.control->MoverDireccion.x, 15);
    level.frame();
    EXPECT_EQ(level.dust->isPlaying(), !c.bubble);  // no dust in the bubble
}

// The bubble outranks the storm: "Normal" with both set shows "IdleBurbuja" and not
// "DesiertoWalk". The suit then picks the variant, so "Mosca" in the bubble shows "IdleMosca".
INSTANTIATE_TEST_SUITE_P(Suits, NukoLanding,
                         ::testing::Values(LandingCase{"Normal", true, false, "DesiertoWalk"},
                                           LandingCase{"Robot", true, false, "WalkRobot"},
                                           LandingCase{"Mosca", true, false, "WalkMosca"},
                                           LandingCase{"Normal", false, false, "Walk"},
                                           LandingCase{"Normal", true, true, "IdleBurbuja"},
                                           LandingCase{"Mosca", false, true, "IdleMosca"}));

// ---- the keyboard tester

TEST(CambiarAnimacionSmooth, KeysPickTheBossClipsAndHeldHKeepsBreaking) {
    eng::World world;
    // The boss is built detached and joins the world through activateNew, after its bones, clips
    // and default clip are filled in, so that nothing starts on a half-made rig.
    eng::Object* boss = world.createDetached("Boss", nullptr);
    auto* rig = boss->add<eng::BoneRig>();
    rig->bones = {eng::BoneDef{.name = "body"}};
    for (const char* n : {"idle", "hide_fly", "hide", "show", "attack_brain", "stand", "break"}) {
        eng::BoneClip c;
        c.name = n;
        // Five seconds is far longer than the few frames this test runs, so a clip cannot run out
        // and be mistaken for one that a key replaced.
        c.length = 5;
        rig->clips.push_back(c);
    }
    rig->defaultClip = "idle";
    boss->add<CambiarAnimacionSmooth>();
    world.activateNew(boss);
    auto& input = world.system<eng::InputSystem>();
    world.frame(kDt);

    struct Case {
        const char* key;
        const char* clip;
    };
    for (Case c : {Case{"a", "hide_fly"}, Case{"s", "hide"}, Case{"d", "show"}, Case{"f", "attack_brain"},
                   Case{"g", "stand"}, Case{"q", "stand"}}) {
        input.keyDown(c.key);
        world.frame(kDt);
        // The key is let go for a frame before the clip is read, which shows that a single press
        // is enough and that the clip outlasts it. The "h" below is left down on purpose, since
        // holding it is what repeats "break".
        input.keyUp(c.key);
        world.frame(kDt);
        EXPECT_EQ(rig->currentClip(), c.clip) << c.key;
    }
    input.keyDown("h");
    world.frame(kDt);
    EXPECT_EQ(rig->currentClip(), "break");
    input.keyDown("g");
    world.frame(kDt);  // "stand" for the press, then "break" again in the same frame
    EXPECT_EQ(rig->currentClip(), "break");
}

}  // namespace
}  // namespace nuko::player_test
