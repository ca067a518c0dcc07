// The command line and the input script: good forms are read, bad ones named in one line.

#include <gtest/gtest.h>

#include "app/input_script.h"
#include "app/options.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace nukoapp {
namespace {

TEST(AppOptions, ReadsEveryOption) {
    // The options are passed in one call, so the test also shows that flags without a value do not
    // swallow the option after them.
    Options o = parseOptions({"--headless", "--autoplay", "--dt", "0.02", "--scene", "Nivel101", "--seconds", "2.5", "--seed", "7",
                              "--store", ":memory:", "--size", "1920x1080", "--input", "in.txt", "--report", "r.json",
                              "--watch", "Nuko,CamaraNuko", "--screenshot", "a.png", "--screenshot-at", "1.5:b.png",
                              "--now", "2026-12-27 09:00:00"});
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.autoplay);
    EXPECT_DOUBLE_EQ(o.dt, 0.02);
    EXPECT_EQ(o.scene, "Nivel101");
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.store, ":memory:");
    EXPECT_EQ(o.width, 1920);
    EXPECT_EQ(o.height, 1080);
    // The comma separates names, so one argument gives two entries.
    EXPECT_EQ(o.watch, (std::vector<std::string>{"Nuko", "CamaraNuko"}));
    EXPECT_EQ(o.now, "2026-12-27 09:00:00");
    ASSERT_EQ(o.screenshotsAt.size(), 1u);
    // The text before the colon is the time and the text after it is the file.
    EXPECT_DOUBLE_EQ(o.screenshotsAt[0].time, 1.5);
    EXPECT_EQ(o.screenshotsAt[0].file, "b.png");
    // The first word that is not an option starts the command. What follows is kept for it in
    // order, including --kind, which is not rejected as an unknown option.
    Options s = parseOptions({"--store", "x.db", "store", "set", "K", "1", "--kind", "int"});
    EXPECT_EQ(s.store, "x.db");
    EXPECT_EQ(s.command, (std::vector<std::string>{"store", "set", "K", "1", "--kind", "int"}));
}

TEST(AppOptions, BenchSceneNamesOneSceneAndIsBoundedLikeAPilotsRun) {
    Options o = parseOptions({"--bench-scene", "Nivel102", "--headless", "--size", "1920x1080"});
    EXPECT_EQ(o.benchScene, "Nivel102");
    EXPECT_TRUE(o.scene.empty());
    // No run length is stored, although the last row below shows that the frame bound still counts
    // 600 seconds for such a run.
    EXPECT_FALSE(o.seconds);
    // Each row pairs arguments with a part of the expected message. In the last, 600 s at 1e-5 s a
    // frame makes 60,000,000 frames, over the bound of 10,000,000.
    for (const auto& [args, message] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"--bench-scene"}, "--bench-scene needs a value"},
             {{"--bench-scene", ""}, "--bench-scene takes a scene"},
             {{"--bench-scene", "Nivel101", "--scene", "Nivel102"}, "--bench-scene and --scene both name a scene"},
             {{"--bench-scene", "Nivel101", "--headless", "--dt", "1e-5"}, "--seconds 600 at --dt 1e-05 would be more than"},
         }) {
        try {
            parseOptions(args);
            // Reached only when parseOptions did not throw, which is the failure being tested for.
            ADD_FAILURE() << message << ": accepted";
        } catch (const OptionError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST(AppOptions, BadOptionsAreNamed) {
    struct Case { std::vector<std::string> args; const char* message; };
    // The messages are matched as parts, so a row may give just the telling words. In the --seed
    // row, -1 is read as the option's value and not as another option. The --store rows show that
    // an empty path is refused both before and after a command. For the frame bound, 11 s at 1e-6
    // s makes 11,000,000 frames, just over the limit; the row without --seconds counts 10 s, and
    // the autoplay row 600 s.
    for (const Case& c : std::vector<Case>{
             {{"--bogus"}, "unknown option \"--bogus\""},
             {{"--seconds"}, "--seconds needs a value"},
             {{"--seconds", "soon"}, "--seconds takes a number"},
             {{"--frames", "1.5"}, "--frames takes a whole number"},
             {{"--dt", "0"}, "--dt takes a frame time"},
             {{"--size", "big"}, "--size takes WIDTHxHEIGHT"},
             {{"--size", "10x10"}, "--size must be between"},
             {{"--screenshot-at", "3"}, "--screenshot-at takes TIME:FILE"},
             {{"--seed", "-1"}, "--seed takes a whole number of 0 or more"},
             {{"--now", "2026-02-30 10:00:00"}, "--now takes \"YYYY-MM-DD HH:MM:SS\", got \"2026-02-30 10:00:00\""},
             {{"--now", "tomorrow"}, "--now takes"},
             {{"--store", ""}, "--store takes a file path or :memory:"},
             {{"--store", "", "store", "dump"}, "--store takes a file path or :memory:"},
             {{"store", "dump", "--store", ""}, "--store takes a file path or :memory:"},
             // A fixed frame time too short for the run would step for ever.
             {{"--headless", "--dt", "1e-300"}, "--seconds 10 at --dt 1e-300 would be more than 10000000 frames"},
             {{"--headless", "--seconds", "1e300"}, "would be more than 10000000 frames"},
             {{"--headless", "--dt", "1e-6", "--seconds", "11"}, "would be more than"},
             // A pilot's run goes on until the level is over, within its own bound.
             {{"--headless", "--autoplay", "--dt", "1e-5"}, "--seconds 600 at --dt 1e-05 would be more than"},
         }) {
        try {
            parseOptions(c.args);
            ADD_FAILURE() << c.args[0] << " was accepted";
        } catch (const OptionError& e) {
            // Prints the whole message on a mismatch, since the row holds only a part of it.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(AppOptions, LongRunsWithinTheFrameBoundAreFine) {
    // Explicit frames, a window's real frame time and a run just inside the bound all pass.
    EXPECT_EQ(*parseOptions({"--headless", "--dt", "1e-300", "--frames", "5"}).frames, 5);
    // Without --headless the same tiny frame time is accepted, because the bound is not applied to
    // it.
    EXPECT_NO_THROW(parseOptions({"--dt", "1e-300"}));
    // 10 s at 1e-6 s is 10,000,000 frames, exactly the bound, so the limit itself is allowed.
    EXPECT_NO_THROW(parseOptions({"--headless", "--dt", "1e-6", "--seconds", "10"}));
    // Ten hours at the default frame time; this stays within the bound as long as that default is
    // at least 0.0036 s.
    EXPECT_NO_THROW(parseOptions({"--headless", "--seconds", "36000"}));
}

// The folder must raise a ScriptError that says what it is, and not pass for a script without
// events.
TEST(AppInputScript, AFolderIsNoScript) {
    try {
        InputScript::load(::testing::TempDir());
        ADD_FAILURE() << "a folder was read as a script";
    } catch (const ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("is a folder, not an input script"), std::string::npos) << e.what();
    }
}

TEST(AppInputScript, ReadsEventsInTimeOrder) {
    // The lines are out of order on purpose: the release at 1.0 is written before the press at
    // 0.5. Two pairs share a time, at 4 and at 6.
    auto s = InputScript::parse("# a comment\n1.0 up 0\n0.5 down 0 100 200\n0.7 move 0 120 200\n2 tap 900 360\n"
                                "3 tap-object Pause\n4 key space\n4 key-down F\n5 key-up F\n6 tap-object Main  Camera\n"
                                "6 key left shift\n",
                                "t.txt");
    // Twelve fields of text would be easy to miscount: the comment line yields nothing, and each
    // remaining line yields one event.
    ASSERT_EQ(s.events().size(), 10u);
    EXPECT_EQ(s.events()[0].kind, ScriptEvent::Down);
    EXPECT_EQ(s.events()[1].kind, ScriptEvent::Move);
    EXPECT_EQ(s.events()[2].kind, ScriptEvent::Up);
    EXPECT_EQ(s.events()[4].name, "Pause");
    // The script says F, so key names are lowered to small letters.
    EXPECT_EQ(s.events()[6].name, "f");
    // The two spaces in the script come back as one. This event and the next share time 6 and keep
    // the order in which they were written.
    EXPECT_EQ(s.events()[8].name, "Main Camera") << "names run to the end of the line";
    EXPECT_EQ(s.events()[9].name, "left shift");
}

TEST(AppInputScript, BadLinesNameFileAndLine) {
    struct Case { const char* text; const char* message; };
    for (const Case& c : std::vector<Case>{
             {"0 jump", "t.txt:1: unknown event \"jump\""},
             {"\n\nsoon down 0 1 1", "t.txt:3: expected a time"},
             {"1 down 0 1", "t.txt:1: expected \"T down|move ID X Y\""},
             {"1 down 0 2000 10", "t.txt:1: the position is off the 1280x720 screen"},
             {"1 up x", "t.txt:1: expected a touch id"},
             {"1 key", "t.txt:1: expected \"T key|key-down|key-up NAME\""},
             {"after", "t.txt:1: expected \"after SCENE\""},
             {"0 key space\n1 key spcae", "t.txt:2: unknown key \"spcae\""},
             {"1 key-down left shfit", "t.txt:1: unknown key \"left shfit\""},
             {"1 key-up app backgrund", "t.txt:1: unknown key"},
         }) {
        try {
            InputScript::parse(c.text, "t.txt");
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(AppInputScript, TouchPhasesFollowTheScript) {
    eng::World world;
    auto& input = world.system<eng::InputSystem>();
    auto s = InputScript::parse("0 down 3 100 700\n0.02 move 3 200 700\n0.04 up 3\n0.06 tap 640 360\n", "t.txt");
    std::vector<eng::TouchPhase> phases;
    for (int f = 1; f <= 6; ++f) {
        // The script is applied before the frame that shows its events. The six passes use times 0
        // to 0.05, so the tap at 0.06 stays out of this loop.
        s.apply(f * 0.01 - 0.01, world, input);
        world.frame(0.01f);
        if (f == 1) {
            ASSERT_EQ(input.touchCount(), 1);
            EXPECT_EQ(input.touches()[0].id, 3);
            // The script counts y down from the top of a 720-high screen: 720 - 700 = 20.
            EXPECT_FLOAT_EQ(input.touches()[0].position.y, 20) << "y counts up from the bottom";
        }
        // Cancelled marks a frame without a touch here; the script itself cancels nothing.
        phases.push_back(input.touchCount() ? input.touches()[0].phase : eng::TouchPhase::Cancelled);
    }
    using P = eng::TouchPhase;
    // Down at 0, move at 0.02 and up at 0.04 fall on passes 1, 3 and 5. The passes between them
    // are stationary, and the sixth has no touch left.
    EXPECT_EQ(phases, (std::vector<P>{P::Began, P::Stationary, P::Moved, P::Stationary, P::Ended, P::Cancelled}));
    // A tap shows as began on one frame and ended on the next.
    s.apply(0.06, world, input);
    world.frame(0.01f);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].phase, P::Began);
    // Nothing is applied between the two frames, so the one call above has already arranged for
    // the tap's release.
    world.frame(0.01f);
    EXPECT_EQ(input.touches()[0].phase, P::Ended);
}

TEST(AppInputScript, AfterASceneLoadsItsTimesCountFromThatLoad) {
    eng::World world(std::string(NUKO_SOURCE_DIR) + "/tests/fixtures/content");
    // The build list must be loaded first, because the scenes below are loaded by their index.
    ASSERT_TRUE(world.loadBuildList());
    auto& input = world.system<eng::InputSystem>();
    auto s = InputScript::parse("0.1 key-down a\nafter Second\n0.2 key-down b\nafter First\n0 key-down c\n", "t.txt");
    // The two "after" lines open sections and are not events themselves.
    ASSERT_EQ(s.events().size(), 3u);
    double t = 0;
    auto step = [&](double until) {
        // t carries on from one call to the next. The 1e-9 keeps rounding in the summed 0.05 steps
        // from adding an extra frame.
        for (; t < until - 1e-9; t += 0.05) {
            s.apply(t, world, input);
            world.frame(0.05f);
        }
    };
    ASSERT_TRUE(world.loadSceneNow(0));
    step(1.0);
    EXPECT_TRUE(input.key("a"));
    EXPECT_FALSE(input.key("b")) << "waits for Second, however late";
    // Second loads when t is 1.0, so b is due at 1.2: the steps up to 1.15 come too early, and
    // those up to 1.25 include it.
    ASSERT_TRUE(world.loadSceneNow(1));
    step(1.15);
    EXPECT_FALSE(input.key("b"));
    step(1.25);
    EXPECT_TRUE(input.key("b")) << "0.2 s after Second loaded";
    EXPECT_FALSE(input.key("c")) << "First loaded before that section began: it waits for the next load";
    // The section after First has time 0, so c goes down as soon as this second load is noticed.
    ASSERT_TRUE(world.loadSceneNow(0));
    step(1.35);
    EXPECT_TRUE(input.key("c"));
    // With c played, no event or section is left waiting.
    EXPECT_TRUE(s.finished());
}

}  // namespace
}  // namespace nukoapp
