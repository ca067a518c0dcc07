// The command line as a desktop user meets it: help and version on stdout, the debug log only
// when asked for, no silent invisible run without a display, and the frame figures of a bench.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "tests/e2e/run_binary.h"

namespace {

// Each test runs the built binary as a child process and judges it by its exit status and its
// captured text. The redirection that ends a shell command picks the stream under test:
// `2>/dev/null` keeps stdout, `2>&1 >/dev/null` keeps stderr and `2>&1` joins both. The tests
// expect status 0 for a good run, 1 for a script whose taps missed and 2 for a start that is
// refused. Two helpers parse the bench figures out of that same text and return negative numbers
// when nothing matches.
const std::string kNuko = NUKO_BINARY;

TEST(E2eCommandLine, HelpAndVersionGoToStdoutWithStatusZero) {
    auto help = e2e::runCommand(kNuko + " --help 2>/dev/null");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.output.rfind("usage: nuko", 0), 0u) << help.output;
    EXPECT_NE(help.output.find("--version"), std::string::npos);
    EXPECT_NE(help.output.find("--cheats"), std::string::npos);
    // The order matters: stderr is first pointed at the captured stream, and only then is stdout
    // thrown away. The other way round both would go to /dev/null, and the check for silence would
    // pass whatever was printed.
    auto quiet = e2e::runCommand(kNuko + " --help 2>&1 >/dev/null");
    EXPECT_EQ(quiet.output, "") << "nothing on stderr";

    auto version = e2e::runCommand(kNuko + " --version 2>/dev/null");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, std::string("nuko ") + NUKO_VERSION + "\n");
}

TEST(E2eCommandLine, TheDebugLogSpeaksOnlyWithVerbose) {
    const std::string run = " --headless --frames 2 --store :memory: --scene scenes/sample.json";
    auto quiet = e2e::runNuko(run);
    ASSERT_EQ(quiet.status, 0) << quiet.output;
    EXPECT_EQ(quiet.output, "");
    auto verbose = e2e::runNuko(run + " --verbose");
    ASSERT_EQ(verbose.status, 0) << verbose.output;
    EXPECT_NE(verbose.output.find(std::string("nuko ") + NUKO_VERSION + ": scenes from "), std::string::npos)
        << verbose.output;
}

TEST(E2eCommandLine, NoDisplayIsAnErrorUnlessHeadless) {
    // Unset for the child alone, so the outcome does not depend on the desktop the tests run
    // under. The headless run below keeps the same prefix, which shows that it needs no display.
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ";
    auto r = e2e::runCommand(noDisplay + kNuko + " --store :memory: --scene scenes/sample.json 2>&1");
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;

    auto headless = e2e::runCommand(noDisplay + kNuko + " --headless --frames 2 --store :memory: --scene scenes/sample.json 2>&1");
    EXPECT_EQ(headless.status, 0) << headless.output;
}

TEST(E2eCommandLine, AScriptedTapThatFindsNoControlFailsTheRun) {
    auto dir = e2e::tempDir("missed-tap");
    {
        std::ofstream(dir / "run.txt") << "0.1 tap-object NoSuchButton\n0.2 tap 640 360\n0.3 tap-object NorThisOne\n";
    }
    auto r = e2e::runNuko("--headless --frames 30 --store :memory: --scene scenes/sample.json --input " +
                          (dir / "run.txt").string());
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("2 scripted taps found no on-screen control (the first: " + (dir / "run.txt").string() +
                            ":1 NoSuchButton)"),
              std::string::npos)
        << r.output;
}

// The median and worst of a figure in --bench-scene's table; {-1, -1} when it is not there.
std::pair<double, double> benchRow(const std::string& out, const std::string& row) {
    std::smatch m;
    // The newlines on both sides pin the match to a whole table line. `row` goes into the pattern
    // as it is, so it must hold no regex characters. The number groups accept no minus sign, so -1
    // cannot be a printed figure.
    if (!std::regex_search(out, m, std::regex("\n" + row + " +([0-9.]+) +([0-9.]+)\n"))) return {-1, -1};
    return {std::stod(m[1]), std::stod(m[2])};
}

int benchFrames(const std::string& out) {
    std::smatch m;
    return std::regex_search(out, m, std::regex(": ([0-9]+) frames after the first second")) ? std::stoi(m[1]) : -1;
}

TEST(E2eCommandLine, BenchScenePlaysWithThePilotAndPrintsMedianAndWorstOfEachFigure) {
    auto level = e2e::runCommand(kNuko + " --bench-scene Nivel101 --headless --store :memory: --seconds 3 2>&1");
    ASSERT_EQ(level.status, 0) << level.output;
    EXPECT_NE(level.output.find("bench-scene Nivel101: "), std::string::npos) << level.output;
    EXPECT_NE(level.output.find("on the software renderer (headless)"), std::string::npos) << level.output;
    EXPECT_NE(level.output.find("autoplay: Nivel101"), std::string::npos) << "the pilot played" << level.output;
    // Two seconds after the first, at 60 frames a second.
    EXPECT_NEAR(benchFrames(level.output), 120, 1) << level.output;
    for (const char* row : {"fps", "frame ms", "draw ms", "physics ms", "allocations"}) {
        auto [median, worst] = benchRow(level.output, row);
        EXPECT_GE(median, 0) << row << " missing:\n" << level.output;
        if (std::string(row) == "fps") EXPECT_LE(worst, median) << "the slowest frame is the worst";
        else EXPECT_GE(worst, median) << row;
    }
    EXPECT_GT(benchRow(level.output, "draw ms").first, 0) << "every frame is drawn";
    EXPECT_GE(benchRow(level.output, "frame ms").first, benchRow(level.output, "draw ms").first);

    // A scene with nothing to play is still measured, and still exits 0.
    auto menu = e2e::runCommand(kNuko + " --bench-scene MainScene --headless --store :memory: --seconds 2 2>&1");
    EXPECT_EQ(menu.status, 0) << menu.output;
    // One of the two seconds is left out: (2 - 1) * 60 = 60 frames.
    EXPECT_NEAR(benchFrames(menu.output), 60, 1) << menu.output;
    EXPECT_EQ(menu.output.find("autoplay:"), std::string::npos) << menu.output;

    auto bad = e2e::runCommand(kNuko + " --bench-scene NoSuchScene --headless --store :memory: 2>&1");
    EXPECT_EQ(bad.status, 2) << bad.output;
    EXPECT_EQ(bad.output.rfind("nuko: ", 0), 0u) << bad.output;
    EXPECT_EQ(std::count(bad.output.begin(), bad.output.end(), '\n'), 1) << bad.output;
}

}  // namespace
