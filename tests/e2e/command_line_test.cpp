// The command line as a desktop user meets it: help and version on stdout, the debug log only
// when asked for, and no silent invisible run without a display.

#include <gtest/gtest.h>

#include "tests/e2e/run_binary.h"

namespace {

const std::string kNuko = NUKO_BINARY;

TEST(E2eCommandLine, HelpAndVersionGoToStdoutWithStatusZero) {
    auto help = e2e::runCommand(kNuko + " --help 2>/dev/null");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.output.rfind("usage: nuko", 0), 0u) << help.output;
    EXPECT_NE(help.output.find("--version"), std::string::npos);
    EXPECT_NE(help.output.find("--cheats"), std::string::npos);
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
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ";
    auto r = e2e::runCommand(noDisplay + kNuko + " --store :memory: --scene scenes/sample.json 2>&1");
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;

    auto headless = e2e::runCommand(noDisplay + kNuko + " --headless --frames 2 --store :memory: --scene scenes/sample.json 2>&1");
    EXPECT_EQ(headless.status, 0) << headless.output;
}

}  // namespace
