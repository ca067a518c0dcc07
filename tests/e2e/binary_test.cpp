// The nuko binary: headless runs and their reports, bad input, and the store tool.

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/e2e/run_binary.h"

namespace {

TEST(E2eBinary, HeadlessSampleRunWritesAFullReport) {
    auto dir = e2e::tempDir("sample");
    auto report = dir / "r.json";
    // One watched name exists in the scene and the other does not, to cover both forms of a watch
    // entry.
    auto r = e2e::runNuko("--headless --scene scenes/sample.json --seconds 2 --store :memory: --watch Square,Nobody --report " +
                          report.string());
    ASSERT_EQ(r.status, 0) << r.output;
    auto j = e2e::readJson(report);
    // Headless time advances in fixed steps of 1/60 s, so 2 s is exactly 120 frames however fast
    // the machine is.
    EXPECT_EQ(j["frames"], 120);
    EXPECT_NEAR(j["gameTime"].get<double>(), 2.0, 1e-6);
    EXPECT_EQ(j["timeScale"], 1.0);
    ASSERT_EQ(j["scenes"].size(), 1u);
    EXPECT_EQ(j["scenes"][0]["name"], "Sample");
    EXPECT_TRUE(j["store"].is_object());
    EXPECT_TRUE(j["audio"]["plays"].is_object());
    auto& sq = j["watch"]["Square"];
    EXPECT_TRUE(sq["found"].get<bool>());
    EXPECT_TRUE(sq["active"].get<bool>());
    EXPECT_NEAR(sq["position"][0].get<double>(), 0.0, 1e-3) << "2 s at 2 units/s from x = -4";
    EXPECT_EQ(sq["components"]["SampleMover"]["velocity"][0], 2.0);
    // A watched name that matches nothing is reported as not found; the run still ends with status
    // 0.
    EXPECT_FALSE(j["watch"]["Nobody"]["found"].get<bool>());
}

TEST(E2eBinary, SameSeedSameRun) {
    auto dir = e2e::tempDir("seed");
    for (const char* n : {"a", "b"}) {
        // Each run gets its own in-memory store, so the first leaves nothing behind that could
        // change the second.
        auto r = e2e::runNuko("--headless --scene scenes/sample.json --frames 30 --seed 5 --store :memory: --watch Square --report " +
                              (dir / (std::string(n) + ".json")).string());
        ASSERT_EQ(r.status, 0) << r.output;
    }
    auto a = e2e::readJson(dir / "a.json"), b = e2e::readJson(dir / "b.json");
    // The real time taken differs from run to run, so it is removed; everything else in the two
    // reports must match exactly.
    a.erase("realTime");
    b.erase("realTime");
    EXPECT_EQ(a, b);
}

TEST(E2eBinary, BadInputGivesOneLineAndStatusTwo) {
    auto dir = e2e::tempDir("bad");
    // The first line is valid and the second starts with a word where a time belongs, so the
    // message must point to bad.txt:2.
    std::ofstream(dir / "bad.txt") << "0 down 0 10 10\nlater up 0\n";
    // The name is a number instead of a string, which the loader reports by its JSON path,
    // /objects/0/name.
    std::ofstream(dir / "broken.json") << "{\"objects\": [ {\"name\": 3} ]}";
    struct Case { std::string args; std::string message; };
    for (const Case& c : std::vector<Case>{
             {"--headless --frobnicate", "unknown option \"--frobnicate\""},
             {"--headless --scene NoSuchScene --store :memory:", "no scene named \"NoSuchScene\" in the build list"},
             {"--headless --scene 99 --store :memory:", "no scene at build index 99"},
             {"--headless --scene " + (dir / "broken.json").string() + " --store :memory:", "/objects/0/name: expected a string"},
             {"--headless --input " + (dir / "missing.txt").string() + " --store :memory:", "cannot open the input script"},
             {"--headless --input " + (dir / "bad.txt").string() + " --store :memory:", "bad.txt:2: expected a time"},
         }) {
        auto r = e2e::runNuko(c.args);
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        // Exactly one newline means the message is the whole output, with no usage text or
        // follow-up errors after it.
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    }
}

TEST(E2eBinary, StoreToolRoundTripsEveryKind) {
    auto dir = e2e::tempDir("store");
    std::string store = "--store " + (dir / "save.db").string() + " ";
    struct Case { const char* key; const char* value; const char* kind; nlohmann::json expected; };
    // The inner braces become JSON arrays. The order matters, as the last check of this test picks
    // Puntos by its index, 3.
    std::vector<Case> cases = {
        {"Score", "42", "int", 42},
        {"Traje", "Robot", "string", "Robot"},
        {"Bloqueo", "[true,false,true]", "bool[]", {true, false, true}},
        {"Puntos", "[1,-2,3]", "int[]", {1, -2, 3}},
        {"Ranking", "[\"SC\",\"A+\"]", "string[]", {"SC", "A+"}},
    };
    for (auto& c : cases) {
        // The single quotes keep a value such as ["SC","A+"], with its brackets and double quotes,
        // together as one argument.
        auto r = e2e::runNuko(store + "store set " + c.key + " '" + c.value + "' --kind '" + c.kind + "'");
        ASSERT_EQ(r.status, 0) << c.key << ": " << r.output;
    }
    auto dump = e2e::runNuko(store + "store dump");
    ASSERT_EQ(dump.status, 0) << dump.output;
    auto j = nlohmann::json::parse(dump.output);
    // Reading starts only after every key is written, so a later set that damaged an earlier key
    // would show here. Each key is checked twice, in the full dump and through its own get.
    for (auto& c : cases) {
        EXPECT_EQ(j[c.key], c.expected) << c.key;
        auto g = e2e::runNuko(store + "store get " + c.key);
        EXPECT_EQ(g.status, 0);
        // Strings come back raw, everything else as JSON.
        std::string text = g.output.substr(0, g.output.find_last_not_of('\n') + 1);
        // A bare Robot is not valid JSON, so strings are compared as text and only the other kinds
        // are parsed. The trailing newlines are already cut; if the output held nothing else, npos
        // + 1 wraps to 0 and text is empty.
        if (c.expected.is_string())
            EXPECT_EQ(text, c.expected.get<std::string>()) << c.key;
        else
            EXPECT_EQ(nlohmann::json::parse(text), c.expected) << c.key << ": " << g.output;
    }
    // A headless run sees what the tool wrote, and reports it.
    auto r = e2e::runNuko("--headless --scene scenes/sample.json --frames 1 " + store + "--report " + (dir / "r.json").string());
    ASSERT_EQ(r.status, 0) << r.output;
    // The array was written by an earlier process, so it can only have reached this report through
    // save.db.
    EXPECT_EQ(e2e::readJson(dir / "r.json")["store"]["Puntos"], cases[3].expected);
}

}  // namespace
