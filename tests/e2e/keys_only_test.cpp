// A player with only a keyboard, and one with only a pad, from the first start to level 1's
// results, back to the title screen, into the settings to turn the music down, and Quit: every menu step is a key or a pad button, and
// level 1 is flown with the same run as the touch script (jet-pack bursts, shots), on keys.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/e2e/run_binary.h"

namespace {

struct Device {
    const char* name;
    const char* fly;
    const char* fire;
    const char* accept;
    const char* back;
    const char* left;
    const char* up;
    const char* down;
    const char* right;
};

// The level-1 section of the first-session touch script, on `d`'s fly and fire keys, up to
// `until` (seconds into the level); `results` is when that script presses "next" on the
// results panel (so the panel is up by then), `gift` when it starts holding the fire half at
// the gift meteor (the last hold of the level).
std::string levelOneOnKeys(const Device& d, double until, double* results, double* gift = nullptr) {
    std::ifstream in(std::string(NUKO_SOURCE_DIR) + "/tests/fixtures/levels/first_session.txt");
    std::string line, out;
    bool inLevel = false, held = false, firing = false;
    while (std::getline(in, line)) {
        if (line == "after Nivel101") { inLevel = true; continue; }
        if (!inLevel) continue;
        if (line.rfind("after ", 0) == 0) break;
        std::istringstream words(line);
        std::string t, what;
        words >> t >> what;
        if (t.empty() || t[0] == '#') continue;
        if (what == "tap-object" && results) *results = std::stod(t);
        if (std::stod(t) > until) continue;
        if (what == "down" && line.find("1000 360") != std::string::npos && gift) *gift = std::stod(t);
        std::string finger;
        words >> finger;
        // Finger 2 holds the right half (fire); finger 1 the left half (fly).
        const bool fire = finger == "2";
        if (what == "down") out += t + " key-down " + (fire ? d.fire : d.fly) + "\n";
        else if (what == "up") out += t + " key-up " + (fire ? d.fire : d.fly) + "\n";
        else if (what == "tap" && line.find("1000 360") != std::string::npos) out += t + " key " + d.fire + "\n";
        if ((what == "down" || what == "up") && !fire) held = what == "down";
        if ((what == "down" || what == "up") && fire) firing = what == "down";
    }
    // A burst or a hold cut short ends there: no key is left held.
    if (held) out += std::to_string(until) + " key-up " + d.fly + "\n";
    if (firing) out += std::to_string(until) + " key-up " + d.fire + "\n";
    return out;
}

TEST(E2eKeysOnly, FromTheFirstStartToLevelOneResultsAndQuitWithKeysOrAPad) {
    for (const Device& d : {Device{"keyboard", "space", "f", "return", "escape", "left", "up", "down", "right"},
                            Device{"pad", "pad a", "pad x", "pad a", "pad b", "pad dpleft", "pad leftstick up",
                                   "pad dpdown", "pad leftstick right"}}) {
        SCOPED_TRACE(d.name);
        auto dir = e2e::tempDir(std::string("keys-") + d.name);
        const auto script = dir / "run.txt";
        const std::string accept = std::string(" key ") + d.accept + "\n";
        {
            std::ofstream out(script);
            // The galaxy: the first press shows the focus (on planet 1), the second opens it;
            // the focus goes to level 1 of the list, which the third press starts.
            out << "after MainScene\n2.0" << accept << "2.5" << accept << "3.2" << accept;
            // The player stops flying and firing a few seconds into the fire at the gift meteor,
            // once it is shot: the fly key is also the panels' accept, and a burst after Nuko has
            // walked into the results would press "next", where the focus is when the panel
            // slides in. Then left twice to the menu button, and press it.
            double results = 0, gift = 0;
            levelOneOnKeys(d, 1e9, &results, &gift);
            ASSERT_GT(gift, 20) << "first_session.txt fires at the gift meteor";
            ASSERT_GT(results, gift + 8) << "and presses the results panel's next button well after";
            out << "after Nivel101\n" << levelOneOnKeys(d, gift + 4.5, nullptr);
            out << results + 3 << " key " << d.left << "\n" << results + 3.3 << " key " << d.left << "\n"
                << results + 3.6 << accept;
            // The galaxy again; back to the title screen, where the focus is on PLAY; down to
            // NEW GAME, right to the settings, open them: the focus is on the music volume,
            // two steps down; back to the title screen, up from PLAY to Quit, and press it.
            out << "after MainScene\n2.0 key " << d.back << "\n2.6 key " << d.down << "\n2.9 key " << d.right
                << "\n3.2" << accept << "3.8 key " << d.left << "\n4.0 key " << d.left << "\n4.4 key " << d.back
                << "\n5.0 key " << d.up << "\n5.6" << accept;
        }
        auto r = e2e::runNuko("--headless --seconds 230 --store " + (dir / "save.db").string() + " --input " +
                              script.string() + " --watch PantallaTitulo --report " + (dir / "r.json").string());
        ASSERT_EQ(r.status, 0) << r.output;
        auto report = e2e::readJson(dir / "r.json");
        EXPECT_EQ(e2e::sceneLoads(report).names, (std::vector<std::string>{"Loading", "PrimeraVez", "ArrivalWorld1", "MainScene", "Nivel101", "MainScene"}));
        EXPECT_TRUE(report["store"]["DatosBloqueo"][1].get<bool>()) << "level 1 was finished";
        EXPECT_GT(report["store"]["DatosStardust"][0].get<int>(), 0) << "stardust was collected on the way";
        EXPECT_TRUE(report["watch"]["PantallaTitulo"]["active"].get<bool>()) << "Back went to the title screen";
        EXPECT_EQ(report["store"]["AjusteMusica"], 80) << "the music volume went down two steps";
        EXPECT_TRUE(report["quit"].get<bool>()) << "and Quit ended the game";
        EXPECT_LT(report["frames"].get<int>(), 230 * 60) << "before the run's time was up";
    }
}

}  // namespace
