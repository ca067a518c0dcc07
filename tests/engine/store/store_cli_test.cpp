/*
 * Runs the store command line in-process against real SaveStore objects and checks the exit
 * status, both output streams and what the store holds afterwards. The first tests use an
 * in-memory store to cover parsing, printing and usage errors. The later ones use a file in a
 * temporary directory, because locking, refused writes and persistence need a real path. The
 * expected statuses are 0 for success, 1 when a key is missing or the store can't be changed, and
 * 2 for a malformed command or value.
 */
#include "app/store_cli.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <sstream>

#include "engine/store/save_store.h"
#include "tests/engine/store/temp_dir.h"

namespace {

using eng::SaveStore;
using eng::ValueKind;
using nlohmann::json;

struct CommandRun {
    int status;
    std::string out;
    std::string err;
};

// Captures both streams separately, so a test can require that one of them stayed empty. The store
// is passed by reference and outlives the call, which lets a test run several commands on it and
// inspect the result directly.
CommandRun run(SaveStore& store, const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = nukoapp::runStoreCommand(args, store, out, err);
    return {status, out.str(), err.str()};
}

// One accepted `set` with its expected effects. `printed` and `asJson` differ for strings: `get`
// prints Normal bare, while `dump` gives it quoted as a JSON string.
struct SetCase {
    const char* kind;
    const char* input;
    const char* printed;  // what `get` prints
    ValueKind stored;
    const char* asJson;   // the value as `dump` gives it
};

// The kind comes from the option and is not guessed from the text: 12 given as a string stays a
// string. Input is normalised, so +7 reads back as 7 and spaces inside arrays disappear. A
// negative number such as -5 is taken as a value without needing a "--" before it. Empty strings
// and empty arrays are valid values, and the integers include both 32-bit limits.
const SetCase kSetCases[] = {
    {"int", "1500", "1500", ValueKind::Int, "1500"},
    {"int", "-5", "-5", ValueKind::Int, "-5"},
    {"int", "+7", "7", ValueKind::Int, "7"},
    {"int", "-2147483648", "-2147483648", ValueKind::Int, "-2147483648"},
    {"string", "Normal", "Normal", ValueKind::String, "\"Normal\""},
    {"string", "12", "12", ValueKind::String, "\"12\""},
    {"string", "", "", ValueKind::String, "\"\""},
    {"bool[]", "[true, false,true]", "[true,false,true]", ValueKind::BoolArray,
     "[true,false,true]"},
    {"bool[]", "[]", "[]", ValueKind::BoolArray, "[]"},
    {"int[]", "[0, -3, 2147483647]", "[0,-3,2147483647]", ValueKind::IntArray,
     "[0,-3,2147483647]"},
    {"string[]", R"(["SC","A+",""])", R"(["SC","A+",""])", ValueKind::StringArray,
     R"(["SC","A+",""])"},
};

TEST(StoreCommand, SetThenGetAndDumpRoundTripEveryKind) {
    auto opened = SaveStore::open(SaveStore::kMemoryPath);
    SaveStore& store = *opened.store;
    json expected = json::object();
    int n = 0;
    for (const SetCase& c : kSetCases) {
        const std::string key = "key" + std::to_string(n++);
        SCOPED_TRACE(std::string(c.kind) + " " + c.input);
        const CommandRun set = run(store, {"set", key, c.input, "--kind", c.kind});
        ASSERT_EQ(set.status, 0) << set.err;
        EXPECT_EQ(set.err, "");
        EXPECT_EQ(store.kindOf(key), c.stored);
        const CommandRun get = run(store, {"get", key});
        EXPECT_EQ(get.status, 0) << get.err;
        EXPECT_EQ(get.out, std::string(c.printed) + "\n");
        // Collects the whole expected store while looping, so the single `dump` below is checked
        // against every case at once.
        expected[key] = json::parse(c.asJson);
    }
    const CommandRun dump = run(store, {"dump"});
    ASSERT_EQ(dump.status, 0) << dump.err;
    // Comparing parsed objects ignores layout and key order, which is why the order needs its own
    // check on the raw text.
    EXPECT_EQ(json::parse(dump.out), expected);
    // Keys come out sorted.
    std::vector<std::size_t> positions;
    // The json object iterates its keys in string order, so key10 falls between key1 and key2.
    // Including the quotes in the search keeps "key1" from matching inside "key10".
    for (const auto& [key, value] : expected.items())
        positions.push_back(dump.out.find("\"" + key + "\""));
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    // A missing key gives npos, the largest value, which would still count as sorted if it came
    // last. This check catches that.
    EXPECT_EQ(std::count(positions.begin(), positions.end(), std::string::npos), 0);
}

TEST(StoreCommand, KindOptionMayComeFirstAndValueMayLookLikeAnOption) {
    auto opened = SaveStore::open(SaveStore::kMemoryPath);
    SaveStore& store = *opened.store;
    // After "--" the next word is plain data, so the stored value is the text --kind.
    EXPECT_EQ(run(store, {"set", "--kind=string", "k", "--", "--kind"}).status, 0);
    EXPECT_EQ(store.readString("k"), "--kind");
    EXPECT_EQ(run(store, {"set", "--kind", "int[]", "j", "[1]"}).status, 0);
    EXPECT_EQ(store.readIntArray("j"), std::vector<int>{1});
}

TEST(StoreCommand, GetAndDeleteOfMissingKeyExitOne) {
    auto opened = SaveStore::open(SaveStore::kMemoryPath);
    SaveStore& store = *opened.store;
    for (const char* cmd : {"get", "delete"}) {
        const CommandRun r = run(store, {cmd, "Nothing"});
        EXPECT_EQ(r.status, 1) << cmd;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("Nothing"), std::string::npos) << r.err;
    }
    store.writeInt("Here", 1);
    EXPECT_EQ(run(store, {"delete", "Here"}).status, 0);
    EXPECT_FALSE(store.hasKey("Here"));
}

TEST(StoreCommand, BadValuesAndUsageExitTwoWithOneLine) {
    // Several cases sit just past a boundary: 2147483648 and -2147483649 are one outside the
    // 32-bit range, and 4294967296 would become 0 if cut to 32 bits. Numbers are not accepted as
    // booleans, so [1,0] fails for bool[].
    const std::vector<std::vector<std::string>> cases = {
        {"set", "k", "abc", "--kind", "int"},
        {"set", "k", "2147483648", "--kind", "int"},
        {"set", "k", "1.5", "--kind", "int"},
        {"set", "k", "", "--kind", "int"},
        {"set", "k", "+-1", "--kind", "int"},
        {"set", "k", "[1,0]", "--kind", "bool[]"},
        {"set", "k", "true", "--kind", "bool[]"},
        {"set", "k", "[1,", "--kind", "int[]"},
        {"set", "k", "[1.5]", "--kind", "int[]"},
        {"set", "k", "[4294967296]", "--kind", "int[]"},
        {"set", "k", "[-2147483649]", "--kind", "int[]"},
        {"set", "k", "[\"a\",1]", "--kind", "string[]"},
        {"set", "k", "{\"a\":1}", "--kind", "string[]"},
        {"set", "k", "1", "--kind", "float"},
        {"set", "k", "1"},
        {"set", "k", "1", "--kind"},
        {"set", "k", "--kind", "int"},
        {"set", "k", "1", "2", "--kind", "int"},
        {"set", "k", "1", "--kind", "int", "--force"},
        {"set", "", "1", "--kind", "int"},
        {"get"},
        {"get", "a", "b"},
        {"dump", "x"},
    };
    auto opened = SaveStore::open(SaveStore::kMemoryPath);
    SaveStore& store = *opened.store;
    // Gives the failing commands something to damage: an overwrite would change 42, and a stray
    // entry, such as one under the empty key, would raise the key count.
    store.writeInt("k", 42);
    for (const auto& args : cases) {
        std::string shown;
        for (const auto& a : args) shown += "'" + a + "' ";
        const CommandRun r = run(store, args);
        EXPECT_EQ(r.status, 2) << shown;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << shown << "-> " << r.err;
        EXPECT_EQ(r.out, "") << shown;
        EXPECT_EQ(store.readInt("k"), 42) << shown;
        EXPECT_EQ(store.keys().size(), 1u) << shown;
    }
    // The line names what was wrong.
    EXPECT_NE(run(store, {"set", "k", "[true,3]", "--kind", "bool[]"}).err.find("element 1"),
              std::string::npos);
    EXPECT_NE(run(store, {"set", "k", "x", "--kind", "int"}).err.find("bad int value"),
              std::string::npos);
    // Values nested past any use are refused without walking them.
    const std::string deep = std::string(60000, '[') + std::string(60000, ']');
    // The appended empty std::string gives the three list elements one type, which the braced list
    // needs.
    for (const std::string& value : {deep, std::string(60000, '['), "[[[1]]]" + std::string()}) {
        const CommandRun r = run(store, {"set", "k", value, "--kind", "int[]"});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err.substr(0, 300);
        // The input runs to 120000 characters, so this bound shows that the message doesn't echo
        // the value.
        EXPECT_LT(r.err.size(), 400u) << r.err.substr(0, 300);
    }
    EXPECT_NE(run(store, {"set", "k", deep, "--kind", "int[]"}).err.find("nests deeper than 64 levels"),
              std::string::npos);
    // Three levels pass the depth limit of 64, so this value is refused for its element type
    // instead.
    EXPECT_NE(run(store, {"set", "k", "[[[1]]]", "--kind", "int[]"}).err.find("element 0 of int[] value is an array of 1"),
              std::string::npos);
    EXPECT_EQ(store.readInt("k"), 42);
    for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                                 std::vector<std::string>{"frobnicate"}}) {
        const CommandRun r = run(store, args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("usage:"), std::string::npos);
    }
}

// `game` must stay open throughout, since it is what makes the second open report Locked. That
// second open still yields a store that can be read.
TEST(StoreCommand, ChangesToAStoreHeldByARunningCopyAreRefused) {
    storetest::TempDir dir;
    const std::string path = dir.file("save.db");
    auto game = SaveStore::open(path);
    game.store->writeInt("TotalStardusts", 1500);
    auto tool = SaveStore::open(path);
    ASSERT_EQ(tool.status, SaveStore::OpenStatus::Locked);

    const CommandRun set = run(*tool.store, {"set", "TotalStardusts", "9", "--kind", "int"});
    EXPECT_EQ(set.status, 1);
    EXPECT_NE(set.err.find("running copy"), std::string::npos) << set.err;
    EXPECT_EQ(run(*tool.store, {"delete", "TotalStardusts"}).status, 1);
    // Looking is fine: it sees the running copy's values.
    const CommandRun get = run(*tool.store, {"get", "TotalStardusts"});
    EXPECT_EQ(get.status, 0);
    EXPECT_EQ(get.out, "1500\n");
    EXPECT_EQ(game.store->readInt("TotalStardusts"), 1500);
}

TEST(StoreCommand, AWriteTheStoreRefusesExitsOneWithOneLine) {
    storetest::TempDir dir;
    const std::string path = dir.file("save.db");
    auto opened = SaveStore::open(path);
    opened.store->writeInt("Tutorial", 1);
    // The file refuses every change, the way a full disk does.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The triggers are saved in the file's schema, so they also act on the connection the store
    // already has open. They must come after the first write, which they would otherwise block. An
    // UPDATE statement would not fire either one, so the test relies on `set` inserting or
    // deleting rows.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER full BEFORE INSERT ON nuko_save BEGIN SELECT RAISE(ABORT, 'disk is full'); END;"
                           "CREATE TRIGGER full2 BEFORE DELETE ON nuko_save BEGIN SELECT RAISE(ABORT, 'disk is full'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    for (const std::vector<std::string>& args : {std::vector<std::string>{"set", "Tutorial", "2", "--kind", "int"},
                                                 std::vector<std::string>{"delete", "Tutorial"}}) {
        std::ostringstream out, err;
        // Passes the open result itself, where run() passes the store; runStoreCommand accepts
        // either.
        const int status = nukoapp::runStoreCommand(args, opened, out, err);
        const std::string said = err.str();
        EXPECT_EQ(status, 1) << args[0] << ": " << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(said.rfind("nuko: store " + args[0], 0), 0u) << said;
        EXPECT_NE(said.find("disk is full"), std::string::npos) << said;
    }
    EXPECT_EQ(opened.store->readInt("Tutorial"), 1);
}

TEST(StoreCommand, SetOnAFileStoreLastsAfterReopen) {
    storetest::TempDir dir;
    const std::string path = dir.file("save.db");
    {
        // The inner scope closes the first store before the reopen. With both open, the second
        // would be locked and the read would not prove that the value outlasted its writer.
        auto opened = SaveStore::open(path);
        ASSERT_EQ(run(*opened.store, {"set", "DatosBloqueo", "[true,false]", "--kind", "bool[]"})
                      .status,
                  0);
    }
    auto opened = SaveStore::open(path);
    EXPECT_EQ(opened.store->readBoolArray("DatosBloqueo"), (std::vector<bool>{true, false}));
}

}  // namespace
