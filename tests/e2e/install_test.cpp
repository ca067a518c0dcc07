// An install that works anywhere: `cmake --install` into a temporary prefix, then the installed
// game run headless from another folder finds its scenes, sprites and sounds under the prefix,
// with no help from the source tree or the environment.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/e2e/run_binary.h"

namespace {

namespace fs = std::filesystem;

// The two tests cover both ways the game finds its data. With no variable set, a copy installed
// under a temporary prefix and started from an unrelated folder must find everything under that
// prefix. With NUKO_DATA pointing at an empty folder, the game must stop with one line naming that
// folder and not fall back on data from elsewhere.
TEST(E2eInstall, TheInstalledGameRunsFromAnotherFolderWithItsSounds) {
    // `cmake --install` wants the build tree, taken here as the folder that holds the binary, so
    // the binary must stay at the top of that tree.
    const fs::path build = fs::path(NUKO_BINARY).parent_path();
    const fs::path prefix = e2e::tempDir("install") / "prefix";
    auto installed = e2e::runCommand("cmake --install " + build.string() + " --prefix " + prefix.string() + " 2>&1");
    ASSERT_EQ(installed.status, 0) << installed.output;
    for (const char* file : {"bin/nuko", "share/nuko/content/build.json", "share/nuko/assets/sounds",
                             "share/applications/studio.nuko.Nuko.desktop", "share/metainfo/studio.nuko.Nuko.metainfo.xml",
                             "share/icons/hicolor/scalable/apps/studio.nuko.Nuko.svg", "share/man/man6/nuko.6"})
        EXPECT_TRUE(fs::exists(prefix / file)) << file;

    const fs::path elsewhere = e2e::tempDir("install-elsewhere");
    const fs::path report = elsewhere / "r.json";
    auto r = e2e::runCommand("cd " + elsewhere.string() + " && env -u NUKO_DATA -u NUKO_CONTENT -u NUKO_ASSETS " +
                             (prefix / "bin/nuko").string() + " --headless --verbose --store :memory: --seconds 5 --report " +
                             report.string() + " 2>&1");
    ASSERT_EQ(r.status, 0) << r.output;
    // The paths are compared as text inside the log, so this one is put in its normal form first;
    // no symbolic link is resolved.
    const std::string data = (prefix / "share/nuko").lexically_normal().string();
    EXPECT_NE(r.output.find("scenes from " + data + "/content"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("sprites and sounds from " + data + "/assets"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find(NUKO_SOURCE_DIR), std::string::npos) << "nothing read from the source tree:\n" << r.output;

    auto j = e2e::readJson(report);
    EXPECT_GE(j["scenes"].size(), 2u) << "the loading scene went on";
    EXPECT_GT(j["audio"]["total"].get<int>(), 0) << "sounds played";
    // Only warnings that mention audio fail the test; others are let through.
    for (const auto& w : j["warnings"]) EXPECT_EQ(w.get<std::string>().find("audio:"), std::string::npos) << w;
}

TEST(E2eInstall, NukoDataMovesScenesSpritesAndSoundsAlike) {
    const fs::path empty = e2e::tempDir("no-data");
    // The two narrower variables are cleared so that a value inherited from the shell cannot
    // supply the scenes or the assets in place of NUKO_DATA.
    auto r = e2e::runCommand("env -u NUKO_CONTENT -u NUKO_ASSETS NUKO_DATA=" + empty.string() + " " + NUKO_BINARY +
                             " --headless --store :memory: --frames 2 2>&1");
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find(empty.string()), std::string::npos) << "the message names the folder asked for:\n" << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
}

}  // namespace
