// The daily gift and the links through the real binary: the day counter walked over several
// starts of the menu on one store (--now sets the local time), the gift collected by pointer and
// by keys, the rate button's single use, and the frame rate asked for after the loads.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/e2e/run_binary.h"

namespace {

struct Menu {
    std::filesystem::path dir;
    int runs = 0;

    // One start of the menu at `now` with an input script; the report.
    // `missedTaps`: the taps of the script that must find no control (the run then exits 1).
    nlohmann::json start(const std::string& now, const std::string& input, double seconds = 4, int missedTaps = 0) {
        const auto script = dir / ("input" + std::to_string(runs) + ".txt");
        const auto report = dir / ("r" + std::to_string(runs++) + ".json");
        std::ofstream(script) << input;
        auto r = e2e::runNuko("--headless --scene MainScene --seconds " + std::to_string(seconds) + " --store " +
                              (dir / "save.db").string() + " --now \"" + now + "\" --input " + script.string() +
                              " --watch BotonValorar --report " + report.string());
        EXPECT_EQ(r.status, missedTaps ? 1 : 0) << r.output;
        if (missedTaps) {
            EXPECT_NE(r.output.find(std::to_string(missedTaps) + " scripted tap"), std::string::npos) << r.output;
        }
        return e2e::readJson(report);
    }
};

TEST(DailyGift, DayByDayTheGiftIsCollectedOnceAndAClockSetBackGivesNone) {
    Menu menu{e2e::tempDir("daily")};
    // Day 1, a fresh store: the first gift is due; collected with the pointer.
    auto r = menu.start("2026-12-26 10:00:00", "1.5 tap-object BotonDaily\n2.2 tap-object BotonCobrar\n");
    EXPECT_EQ(r["store"]["RegaloDaily"], 1);
    EXPECT_EQ(r["store"]["ActivarDaily"], 0);
    EXPECT_EQ(r["store"]["EstrellasDaily"], 1);
    EXPECT_EQ(r["store"]["StartDate"], "2026-12-26 00:00:00");
    EXPECT_EQ(r["targetFrameRate"], 60);

    // Later the same day: nothing is due, the button does nothing.
    r = menu.start("2026-12-26 22:00:00", "1.5 tap-object BotonDaily\n2.2 tap-object BotonCobrar\n");
    EXPECT_EQ(r["store"]["RegaloDaily"], 1);
    EXPECT_EQ(r["store"]["EstrellasDaily"], 1);

    // The next day: day 2, collected with the keys alone (the panel opened with the pointer,
    // the focus lands on the collect button, Enter presses it, Escape closes the panel).
    r = menu.start("2026-12-27 08:00:00",
                   "1.5 tap-object BotonDaily\n2.0 key down\n2.8 key return\n3.2 key escape\n", 5);
    EXPECT_EQ(r["store"]["RegaloDaily"], 2);
    EXPECT_EQ(r["store"]["ActivarDaily"], 0);
    EXPECT_EQ(r["store"]["EstrellasDaily"], 2);

    // The clock set back a day: no gift, and the recorded day stays.
    r = menu.start("2026-12-26 09:00:00", "");
    EXPECT_EQ(r["store"]["RegaloDaily"], 2);
    EXPECT_EQ(r["store"]["ActivarDaily"], 0);
    EXPECT_EQ(r["store"]["StartDate"], "2026-12-27 08:00:00");

    // Three days on: the series starts again, with a gift due.
    r = menu.start("2026-12-30 09:00:00", "");
    EXPECT_EQ(r["store"]["RegaloDaily"], 1);
    EXPECT_EQ(r["store"]["ActivarDaily"], 1);
}

TEST(RateButton, OpensTheStorePageOnceAndIsGoneAfter) {
    Menu menu{e2e::tempDir("rate")};
    // To the title screen, then the rate button.
    auto r = menu.start("2026-12-26 10:00:00", "1.5 tap-object Salir\n2.5 tap-object BotonValorar\n");
    EXPECT_EQ(r["links"], nlohmann::json::array({"https://nuko.studio/rate"})) << "headless: logged, not opened";
    EXPECT_EQ(r["store"]["RateApp"], 1);
    EXPECT_EQ(r["watch"]["BotonValorar"]["found"], false) << r["watch"];
    // The next start: there is no rate button to tap.
    r = menu.start("2026-12-26 10:05:00", "1.5 tap-object Salir\n2.5 tap-object BotonValorar\n", 4, 1);
    EXPECT_TRUE(r["links"].empty());
    EXPECT_EQ(r["watch"]["BotonValorar"]["found"], false) << r["watch"];
}

}  // namespace
