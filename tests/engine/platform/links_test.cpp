// Opening links: which addresses are refused, the argument vector the opener gets, what a
// failing opener and a run without a desktop do. No browser is started here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/platform/links.h"

namespace {

// Checks how an address passes through eng::Links: refusal() judges it, open() hands an accepted
// one to the launcher, and the result shows in the return value, opened() and the world's
// warnings. The tests that need an opener replace it through setLauncher() before the first
// open(), so they see the exact arguments and choose whether it starts. spawnDetached() is tried
// on its own, with a harmless program in place of a browser.
TEST(Links, OnlyPlainHttpsAddressesAreOpened) {
    struct Case { std::string url; bool ok; };
    // The case with an embedded NUL gives its length, 21: 20 characters and the NUL. Without the
    // length the string would stop at the NUL and equal the accepted first case. The last case is
    // 20 characters longer than kLongitudMaxima.
    for (const Case& c : {
             Case{"https://nuko.studio/", true},
             Case{"HTTPS://nuko.studio/rate?app=nuko&from=menu#top", true},
             Case{"https://user@nuko.studio:8443/a", true},
             Case{"http://nuko.studio/", false},
             Case{"ftp://nuko.studio/", false},
             Case{"javascript:alert(1)", false},
             Case{"file:///etc/passwd", false},
             Case{"nuko.studio", false},
             Case{"--help", false},
             Case{"", false},
             Case{"https://", false},
             Case{"https:///path", false},
             Case{"https://user@/x", false},
             Case{"https://nuko.studio/a b", false},
             Case{"https://nuko.studio/\n--new-window", false},
             Case{std::string("https://nuko.studio/\0x", 21), false},
             Case{"https://n\xC3\xBCko.studio/", false},
             Case{"https://nuko.studio/" + std::string(eng::Links::kLongitudMaxima, 'a'), false},
         }) {
        SCOPED_TRACE(c.url);
        // refusal() returns a reason or nothing, so an empty optional means the address is
        // accepted.
        EXPECT_EQ(!eng::Links::refusal(c.url).has_value(), c.ok);
    }
}

TEST(Links, TheOpenerGetsTheAddressAsOneArgument) {
    eng::World world;
    auto& links = world.system<eng::Links>();
    std::vector<std::vector<std::string>> launched;
    links.setLauncher([&](const std::vector<std::string>& argv, std::string&) {
        launched.push_back(argv);
        return true;
    });
    // Characters a shell would act on reach the opener untouched, in one element.
    const std::string url = "https://nuko.studio/a?b=$(touch%20x);c=`id`&d='|'";
    EXPECT_TRUE(links.open(url));
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", url}));
    EXPECT_EQ(links.opened(), (std::vector<std::string>{url}));
    EXPECT_TRUE(world.warnings().empty());
}

TEST(Links, ARefusedAddressOrAFailingOpenerIsOneWarningAndNotOpened) {
    eng::World world;
    auto& links = world.system<eng::Links>();
    int calls = 0;
    bool starts = true;
    // Captures by reference, so setting starts to false further down makes this same launcher
    // fail.
    links.setLauncher([&](const std::vector<std::string>&, std::string& error) {
        ++calls;
        if (!starts) error = "no such program";
        return starts;
    });
    EXPECT_FALSE(links.open("http://nuko.studio/"));
    EXPECT_FALSE(links.open("http://nuko.studio/"));
    // A refused address must be stopped before the launcher is reached.
    EXPECT_EQ(calls, 0);
    ASSERT_EQ(world.warnings().size(), 1u) << "one message, however often it is tapped";
    EXPECT_NE(world.warnings()[0].find("http://nuko.studio/"), std::string::npos) << world.warnings()[0];
    EXPECT_NE(world.warnings()[0].find("not an https address"), std::string::npos) << world.warnings()[0];

    starts = false;
    EXPECT_FALSE(links.open("https://nuko.studio/"));
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(world.warnings().size(), 2u);
    EXPECT_NE(world.warnings()[1].find("no such program"), std::string::npos) << world.warnings()[1];
    // Neither the refused addresses nor the one whose opener failed may be recorded.
    EXPECT_TRUE(links.opened().empty());
}

TEST(Links, WithoutADesktopAnAddressIsOnlyLogged) {
    eng::World world;
    auto& links = world.system<eng::Links>();
    // No launcher is set here, yet open() still reports success and records the address.
    EXPECT_TRUE(links.open("https://nuko.studio/"));
    EXPECT_EQ(links.opened(), (std::vector<std::string>{"https://nuko.studio/"}));
    EXPECT_TRUE(world.warnings().empty());
}

TEST(Links, TheDesktopLauncherStartsAProgramOrSaysWhyNot) {
    std::string error;
    EXPECT_TRUE(eng::Links::spawnDetached({"true", "https://nuko.studio/"}, error)) << error;
    EXPECT_FALSE(eng::Links::spawnDetached({"nuko-no-such-opener", "https://nuko.studio/"}, error));
    EXPECT_NE(error.find("nuko-no-such-opener"), std::string::npos) << error;
    // An empty argument vector names no program, so it must fail rather than read a first element.
    EXPECT_FALSE(eng::Links::spawnDetached({}, error));
}

}  // namespace
