/*
 * Tests a key-value save store kept in an SQLite file, from plain round trips to damaged files and
 * killed processes. Tables of sample values feed writeAllKinds, and expectAllKinds checks them
 * again, often after a reopen. rawSql and the byte helpers go round the store to change or inspect
 * what is on disk. A store has to be dropped before its path is opened again, since an open while
 * another store holds the file gives a throwaway copy. The last tests fork a writer, kill it and
 * check what it left behind.
 */
#include "engine/store/save_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/engine/store/temp_dir.h"

namespace {

using eng::SaveStore;
using eng::ValueKind;
using Status = SaveStore::OpenStatus;
using storetest::readBytes;
using storetest::TempDir;
using storetest::writeBytes;
namespace fs = std::filesystem;

// Runs SQL on a file with a plain SQLite connection, beside (or instead of) the store.
void rawSql(const std::string& path, const std::string& sql) {
    // The helper returns void because the ASSERT macros need that, and a failure here ends just
    // the helper. It makes its own connection, so it also works while a store has the file open.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // Copied before the buffer is freed, because the assertion that prints it comes after the
    // connection is closed. In that order a failing statement leaks neither the message nor the
    // connection.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// One value of each kind, with the awkward cases: extremes, empty, embedded NUL, non-ASCII,
// text that looks like a number, bytes that are not UTF-8.
const std::string kNulString("a\0b", 3);
// Keys carry a prefix for their kind so that no two tables share one; expectAllKinds adds up the
// table sizes and would miscount if a key appeared twice.
const std::vector<std::pair<std::string, int>> kInts = {
    {"i.zero", 0}, {"i.one", 1}, {"i.neg", -1}, {"i.min", INT32_MIN}, {"i.max", INT32_MAX}};
// kNulString is built with an explicit length of 3. Built from the literal alone it would end at
// the NUL and this entry would test nothing special.
const std::vector<std::pair<std::string, std::string>> kStrings = {
    {"s.empty", ""},      {"s.word", "Normal"},    {"s.number", "123"}, {"s.real", "1.5"},
    {"s.nul", kNulString}, {"s.utf8", "ñ★"},        {"s.bytes", "\xff\xfe"}};
const std::vector<std::pair<std::string, std::vector<bool>>> kBools = {
    {"b.empty", {}},
    {"b.one", {true}},
    {"b.twenty", {true, false, false, true, true, false, true, false, false, false,
                  true, true, true, false, false, false, false, true, false, true}}};
const std::vector<std::pair<std::string, std::vector<int>>> kIntArrays = {
    {"ia.empty", {}},
    {"ia.mixed", {INT32_MIN, -1, 0, 1, INT32_MAX}},
    {"ia.twenty", std::vector<int>(20, 1500)}};
// An array with no strings and an array with one empty string are different values, and the
// encoding has to keep them apart.
const std::vector<std::pair<std::string, std::vector<std::string>>> kStringArrays = {
    {"sa.empty", {}}, {"sa.blank", {""}}, {"sa.ranks", {"SC", "A+", "", kNulString, "B"}}};

// Stops at the first refused write, since the comparison that follows would then fail key by key
// without saying why.
void writeAllKinds(SaveStore& store) {
    for (const auto& [k, v] : kInts) ASSERT_TRUE(store.writeInt(k, v));
    for (const auto& [k, v] : kStrings) ASSERT_TRUE(store.writeString(k, v));
    for (const auto& [k, v] : kBools) ASSERT_TRUE(store.writeBoolArray(k, v));
    for (const auto& [k, v] : kIntArrays) ASSERT_TRUE(store.writeIntArray(k, v));
    for (const auto& [k, v] : kStringArrays) ASSERT_TRUE(store.writeStringArray(k, v));
}

void expectAllKinds(const SaveStore& store) {
    for (const auto& [k, v] : kInts) {
        EXPECT_EQ(store.readInt(k), v) << k;
        EXPECT_EQ(store.kindOf(k), ValueKind::Int) << k;
    }
    for (const auto& [k, v] : kStrings) {
        EXPECT_EQ(store.readString(k), v) << k;
        EXPECT_EQ(store.kindOf(k), ValueKind::String) << k;
    }
    for (const auto& [k, v] : kBools) {
        // find returns an optional, so for the empty arrays this asks for a value that is present
        // and empty, which a missing key would not give.
        EXPECT_EQ(store.findBoolArray(k), v) << k;
        EXPECT_EQ(store.readBoolArray(k, v.size()), v) << k;
    }
    for (const auto& [k, v] : kIntArrays) {
        EXPECT_EQ(store.findIntArray(k), v) << k;
        EXPECT_EQ(store.readIntArray(k, v.size()), v) << k;
    }
    for (const auto& [k, v] : kStringArrays) {
        EXPECT_EQ(store.findStringArray(k), v) << k;
        EXPECT_EQ(store.readStringArray(k, v.size()), v) << k;
    }
    // 5 + 7 + 3 + 3 + 3 = 21 keys with the tables as they stand. The store must hold nothing else,
    // so tests add further keys after this check.
    EXPECT_EQ(store.keys().size(), kInts.size() + kStrings.size() + kBools.size() +
                                       kIntArrays.size() + kStringArrays.size());
}

TEST(SaveStore, MemoryStoreRoundTripsEveryKind) {
    auto opened = SaveStore::open(SaveStore::kMemoryPath);
    EXPECT_EQ(opened.status, Status::Memory);
    EXPECT_TRUE(opened.message.empty());
    // The in-memory store is what the caller asked for, so it is reported as Memory with no
    // message, unlike the fallback after a failed open.
    EXPECT_FALSE(opened.store->persistent());
    writeAllKinds(*opened.store);
    expectAllKinds(*opened.store);
    // The empty key is a key like any other, however the caller spells it.
    EXPECT_TRUE(opened.store->writeInt(std::string_view(), 4));
    // The write used a default string_view, whose data pointer is null, while this literal has a
    // real pointer and length 0. Both have to name the same key.
    EXPECT_EQ(opened.store->readInt(""), 4);
}

TEST(SaveStore, FileStoreKeepsEveryKindAcrossReopen) {
    TempDir dir;
    const std::string path = dir.file("save.db");
    {
        // The block ends the first store's life; if it were still open below, the status would be
        // Locked and not Opened.
        auto opened = SaveStore::open(path);
        ASSERT_EQ(opened.status, Status::Created) << opened.message;
        EXPECT_TRUE(opened.message.empty());
        EXPECT_TRUE(opened.store->persistent());
        writeAllKinds(*opened.store);
        expectAllKinds(*opened.store);
    }
    auto reopened = SaveStore::open(path);
    ASSERT_EQ(reopened.status, Status::Opened) << reopened.message;
    EXPECT_TRUE(reopened.message.empty());
    expectAllKinds(*reopened.store);
}

TEST(SaveStore, EachWriteIsCommittedWhenItReturns) {
    TempDir dir;
    const std::string path = dir.file("save.db");
    auto opened = SaveStore::open(path);
    SaveStore& store = *opened.store;

    // A separate connection sees each write as soon as it returns, without any flush or close.
    sqlite3* other = nullptr;
    // Read-only, so this connection can observe the file but not disturb the store's writes.
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &other, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // Gives the committed value, or nothing when there is no row, so that a missing row is not
    // mistaken for a stored 0.
    auto committed = [&](const char* key) -> std::optional<std::int64_t> {
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(other, "SELECT value FROM nuko_save WHERE key = ?1", -1,
                                     &stmt, nullptr),
                  SQLITE_OK);
        sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
        std::optional<std::int64_t> v;
        if (sqlite3_step(stmt) == SQLITE_ROW) v = sqlite3_column_int64(stmt, 0);
        // Finalizing ends the read begun by the step, so the next call sees what has been
        // committed since and not the older state.
        sqlite3_finalize(stmt);
        return v;
    };
    // The second and third values overwrite the first, so replacing a row has to be as prompt as
    // inserting it.
    for (int value : {7, 8, -3}) {
        ASSERT_TRUE(store.writeInt("Counter", value));
        EXPECT_EQ(store.readInt("Counter"), value);
        EXPECT_EQ(committed("Counter"), value);
    }
    // A write of another kind replaces the value and its kind at once.
    ASSERT_TRUE(store.writeString("Counter", "x"));
    EXPECT_EQ(store.readString("Counter"), "x");
    // The old integer must be gone and not merely hidden behind the string.
    EXPECT_FALSE(store.findInt("Counter"));
    sqlite3_close(other);
}

TEST(SaveStore, MissingKeysReadAsDefaults) {
    auto opened = SaveStore::open(SaveStore::kMemoryPath);
    // Bound as const: looking up missing keys needs no write access and cannot create them.
    const SaveStore& store = *opened.store;
    EXPECT_FALSE(store.hasKey("Nothing"));
    EXPECT_EQ(store.kindOf("Nothing"), std::nullopt);
    EXPECT_EQ(store.readInt("Nothing"), 0);
    EXPECT_EQ(store.readString("Nothing"), "");
    EXPECT_TRUE(store.readBoolArray("Nothing").empty());
    EXPECT_TRUE(store.readIntArray("Nothing").empty());
    EXPECT_TRUE(store.readStringArray("Nothing").empty());
    // Given a length, the read returns that many default elements, so a caller can index the
    // result without checking its size. Without a length, as above, it returns an empty array.
    EXPECT_EQ(store.readBoolArray("Nothing", 20), std::vector<bool>(20, false));
    EXPECT_EQ(store.readIntArray("Nothing", 3), std::vector<int>(3, 0));
    EXPECT_EQ(store.readStringArray("Nothing", 2), std::vector<std::string>(2));
    // The find functions are the ones that tell a missing key from a stored empty or zero value.
    EXPECT_FALSE(store.findStringArray("Nothing"));
}

// Every reader applied to a value of every other kind reads it as missing.
TEST(SaveStore, ValueOfAnotherKindReadsAsMissing) {
    auto opened = SaveStore::open(SaveStore::kMemoryPath);
    SaveStore& store = *opened.store;
    // The writers share one key, so each replaces the kind left by the one before. The values look
    // alike across kinds, 5 beside "5", so a reader that converted between them would be caught.
    const std::vector<std::pair<ValueKind, std::function<void()>>> writers = {
        {ValueKind::Int, [&] { store.writeInt("k", 5); }},
        {ValueKind::String, [&] { store.writeString("k", "5"); }},
        {ValueKind::BoolArray, [&] { store.writeBoolArray("k", {true, true}); }},
        {ValueKind::IntArray, [&] { store.writeIntArray("k", {5, 5}); }},
        {ValueKind::StringArray, [&] { store.writeStringArray("k", {"5", "5"}); }},
    };
    const std::vector<std::pair<ValueKind, std::function<bool()>>> finders = {
        {ValueKind::Int, [&] { return store.findInt("k").has_value(); }},
        {ValueKind::String, [&] { return store.findString("k").has_value(); }},
        {ValueKind::BoolArray, [&] { return store.findBoolArray("k").has_value(); }},
        {ValueKind::IntArray, [&] { return store.findIntArray("k").has_value(); }},
        {ValueKind::StringArray, [&] { return store.findStringArray("k").has_value(); }},
    };
    // Five kinds written and five finders for each give 25 pairs, and a finder may succeed just
    // when its kind is the one written.
    for (const auto& [written, write] : writers) {
        write();
        EXPECT_TRUE(store.hasKey("k"));
        EXPECT_EQ(store.kindOf("k"), written);
        for (const auto& [read, find] : finders)
            EXPECT_EQ(find(), read == written)
                << "wrote " << eng::valueKindName(written) << ", read "
                << eng::valueKindName(read);
    }
    // The loop leaves a string array under the key, so an integer is put back before the read
    // functions are checked for their defaults.
    store.writeInt("k", 5);
    EXPECT_EQ(store.readString("k"), "");
    EXPECT_EQ(store.readIntArray("k", 4), std::vector<int>(4, 0));
}

TEST(SaveStore, ArrayOfAnotherLengthReadsAsMissingWhenLengthIsGiven) {
    auto opened = SaveStore::open(SaveStore::kMemoryPath);
    SaveStore& store = *opened.store;
    store.writeBoolArray("b", {true, true, true});
    store.writeIntArray("i", {4, 4, 4});
    store.writeStringArray("s", {"A", "A", "A"});
    EXPECT_EQ(store.findBoolArray("b", 3), std::vector<bool>(3, true));
    // A wrong length counts as a missing value, whether the array is too short, as here, or too
    // long, as in the next line.
    EXPECT_FALSE(store.findBoolArray("b", 20));
    EXPECT_FALSE(store.findIntArray("i", 2));
    EXPECT_FALSE(store.findStringArray("s", 4));
    EXPECT_EQ(store.readBoolArray("b", 20), std::vector<bool>(20, false));
    // The stored {4, 4, 4} is not cut down to {4, 4}: the caller gets {0, 0}, the default for the
    // length it asked for.
    EXPECT_EQ(store.readIntArray("i", 2), std::vector<int>(2, 0));
    EXPECT_EQ(store.readStringArray("s", 4), std::vector<std::string>(4));
    // With no length given, whatever is stored comes back whole.
    EXPECT_EQ(store.readIntArray("i"), std::vector<int>(3, 4));
}

TEST(SaveStore, DeleteKeyAndDeleteAllLast) {
    TempDir dir;
    const std::string path = dir.file("save.db");
    {
        auto opened = SaveStore::open(path);
        SaveStore& store = *opened.store;
        writeAllKinds(store);
        // The result says whether there was a key to delete, so the same call gives false the
        // second time.
        EXPECT_TRUE(store.deleteKey("i.one"));
        EXPECT_FALSE(store.deleteKey("i.one"));
        EXPECT_FALSE(store.hasKey("i.one"));
        EXPECT_TRUE(store.hasKey("i.max"));
    }
    {
        auto opened = SaveStore::open(path);
        SaveStore& store = *opened.store;
        // A new store on the same file shows that the deletion reached the disk and took no other
        // key with it.
        EXPECT_FALSE(store.hasKey("i.one"));
        EXPECT_EQ(store.readInt("i.max"), INT32_MAX);
        ASSERT_TRUE(store.deleteAll());
        EXPECT_TRUE(store.keys().empty());
        EXPECT_FALSE(store.hasKey("sa.ranks"));
        // Written in the same session, to show that the store is still usable after deleteAll and
        // that the wipe does not reach later writes.
        store.writeInt("PrimeraVez", 1);
    }
    auto opened = SaveStore::open(path);
    EXPECT_EQ(opened.store->keys(), std::vector<std::string>{"PrimeraVez"});
}

TEST(SaveStore, BadlyEncodedRowsReadAsMissing) {
    TempDir dir;
    const std::string path = dir.file("save.db");
    { SaveStore::open(path).store->writeInt("good", 3); }
    // Rows as another tool could leave them: lengths that do not fit, bytes that are not bools,
    // an integer out of 32 bits, an integer kind holding text, a kind we do not know.
    rawSql(path,
           "INSERT INTO nuko_save VALUES('ints7', 4, x'01020304050607');"
           "INSERT INTO nuko_save VALUES('bool2', 3, x'0102');"
           "INSERT INTO nuko_save VALUES('strs', 5, x'05000000616263');"
           "INSERT INTO nuko_save VALUES('big', 1, 1099511627776);"
           "INSERT INTO nuko_save VALUES('text', 1, 'seven');"
           "INSERT INTO nuko_save VALUES('null', 2, NULL);"
           "INSERT INTO nuko_save VALUES('alien', 99, x'00');");
    // Bad rows alone do not make the file count as damaged: it opens normally and the rows are
    // judged one at a time when read.
    auto opened = SaveStore::open(path);
    ASSERT_EQ(opened.status, Status::Opened) << opened.message;
    const SaveStore& store = *opened.store;
    EXPECT_FALSE(store.findIntArray("ints7"));
    EXPECT_FALSE(store.findBoolArray("bool2"));
    EXPECT_FALSE(store.findStringArray("strs"));
    // 1099511627776 is 2 to the 40th, whose low 32 bits are all zero. Cutting it to an int would
    // give a believable 0, so it has to read as missing.
    EXPECT_FALSE(store.findInt("big"));
    EXPECT_FALSE(store.findInt("text"));
    EXPECT_FALSE(store.findString("null"));
    // The row exists though its kind is unknown, so hasKey and kindOf give different answers and
    // callers must not infer one from the other.
    EXPECT_TRUE(store.hasKey("alien"));
    EXPECT_EQ(store.kindOf("alien"), std::nullopt);
    // Rows that cannot be read are left out of the dump, so one bad row does not spoil the rest.
    EXPECT_EQ(store.dump(), nlohmann::json({{"good", 3}}));
}

TEST(SaveStore, DumpGivesEveryValueAsJson) {
    auto opened = SaveStore::open(SaveStore::kMemoryPath);
    SaveStore& store = *opened.store;
    store.writeInt("TotalStardusts", 1500);
    store.writeString("TrajeNuko", "Normal");
    // The byte 0xff is not valid UTF-8. The store keeps it as it is, but JSON text cannot hold it,
    // so the dump is expected to carry U+FFFD in its place.
    store.writeString("Broken", "ok\xff");
    store.writeBoolArray("TrajeComprado", {false, true});
    store.writeIntArray("DatosStardust", {0, 12});
    store.writeStringArray("DatosRanking", {"SC", "A+"});
    const nlohmann::json expected = nlohmann::json::parse(R"({
        "Broken": "ok\ufffd",
        "DatosRanking": ["SC", "A+"],
        "DatosStardust": [0, 12],
        "TotalStardusts": 1500,
        "TrajeComprado": [false, true],
        "TrajeNuko": "Normal"
    })");
    const nlohmann::json dumped = store.dump();
    EXPECT_EQ(dumped, expected);
    // The JSON library throws when it has to print a string that is not UTF-8, so this shows that
    // the replacement was made before the value went into the dump.
    EXPECT_NO_THROW((void)dumped.dump());
}

// ---- damaged, foreign and unusable files ------------------------------------------------------

struct BadFile {
    const char* name;
    // Must leave a file at the path with nothing holding it open and no log beside it; the test
    // checks for the log before it goes on.
    std::function<void(const std::string& path)> make;
    const char* says;  // a word the message must contain
};

// Lets the test framework print a case by its name, since it has no useful way to show a
// std::function.
void PrintTo(const BadFile& bad, std::ostream* os) { *os << bad.name; }

void makeForeignDb(const std::string& path) {
    // A sound SQLite file with somebody else's table. It has to be reported as not a save and not
    // as damaged, and kept like the other files.
    rawSql(path, "CREATE TABLE people(name TEXT, age INTEGER); INSERT INTO people VALUES('x', 3);");
}

// A store of ours with enough rows to span several pages, closed cleanly.
void makeBigStore(const std::string& path) {
    // The store closes when this function returns, and SQLite then folds the log into the database
    // file, so the callers can alter that one file knowing it holds all the rows.
    auto opened = SaveStore::open(path);
    for (int i = 0; i < 400; ++i)
        opened.store->writeString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
}

const BadFile kBadFiles[] = {
    {"Garbage",
     [](const std::string& p) {
         std::string bytes;
         // A fixed formula in place of random numbers gives the same bytes on each run, so a
         // failure can be repeated.
         for (int i = 0; i < 5000; ++i) bytes.push_back(static_cast<char>((i * 7919 + 13) % 251));
         writeBytes(p, bytes);
     },
     "damaged"},
    {"Text", [](const std::string& p) { writeBytes(p, "DatosScore=12\n"); }, "damaged"},
    {"ForeignSqlite", makeForeignDb, "not a save"},
    {"NewerFormat",
     [](const std::string& p) {
         { SaveStore::open(p); }
         // The block above made a proper store and closed it, so the version number is the one
         // thing wrong with this file.
         rawSql(p, "PRAGMA user_version = 99;");
     },
     "newer version"},
    {"OurTableMissing",
     [](const std::string& p) {
         { SaveStore::open(p); }
         // The table keeps its name but gets other columns, so a check that merely looks for the
         // name would accept it.
         rawSql(p, "DROP TABLE nuko_save; CREATE TABLE nuko_save(a, b);");
     },
     "damaged"},
    {"Truncated",
     [](const std::string& p) {
         makeBigStore(p);
         const std::string bytes = readBytes(p);
         // An SQLite file is a whole number of pages, and half of it plus 100 bytes falls inside a
         // page, so the cut leaves the header whole but the last page broken.
         writeBytes(p, bytes.substr(0, bytes.size() / 2 + 100));
     },
     "damaged"},
    {"PageZeroed",
     [](const std::string& p) {
         makeBigStore(p);
         std::string bytes = readBytes(p);
         // Overwrites the fourth 4096-byte page, bytes 12288 to 16383. The 400 values of 100
         // characters take at least 40000 bytes, so the file reaches well past it, and the first
         // page stays readable.
         std::fill(bytes.begin() + 4096 * 3, bytes.begin() + 4096 * 4, '\xAA');
         writeBytes(p, bytes);
     },
     "damaged"},
};

class DamagedFileTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(DamagedFileTest, IsMovedAsideIntactAndAFreshStoreWorks) {
    TempDir dir;
    const std::string path = dir.file("save.db");
    GetParam().make(path);
    // With a log beside it, part of the contents could be there, and comparing the one file would
    // not prove that all was kept.
    ASSERT_FALSE(fs::exists(path + "-wal")) << "the bad file should stand alone";
    const std::string original = readBytes(path);
    ASSERT_FALSE(original.empty());

    auto opened = SaveStore::open(path);
    ASSERT_EQ(opened.status, Status::Recovered) << opened.message;
    // The message has to name the file, the reason and the place it was moved to, and the newline
    // check below holds it to a single line.
    EXPECT_NE(opened.message.find(path), std::string::npos) << opened.message;
    EXPECT_NE(opened.message.find(GetParam().says), std::string::npos) << opened.message;
    EXPECT_NE(opened.message.find(opened.movedTo), std::string::npos) << opened.message;
    EXPECT_EQ(opened.message.find('\n'), std::string::npos) << opened.message;
    // rfind with position 0 can match just at the start, so this tests that the new name begins
    // with the old path.
    EXPECT_EQ(opened.movedTo.rfind(path + ".damaged-", 0), 0u) << opened.movedTo;
    EXPECT_EQ(readBytes(opened.movedTo), original);

    SaveStore& store = *opened.store;
    EXPECT_TRUE(store.persistent());
    EXPECT_TRUE(store.keys().empty());
    ASSERT_TRUE(store.writeIntArray("DatosStardust", std::vector<int>(20, 9)));
    // Releases the file so that the next open is a normal one; opened itself stays, because
    // movedTo is needed again below.
    opened.store.reset();

    auto again = SaveStore::open(path);
    EXPECT_EQ(again.status, Status::Opened) << again.message;
    EXPECT_EQ(again.store->readIntArray("DatosStardust", 20), std::vector<int>(20, 9));
    // Checked again after the second open, because later use of the path must leave the copy alone
    // too.
    EXPECT_EQ(readBytes(opened.movedTo), original);
}

INSTANTIATE_TEST_SUITE_P(SaveStore, DamagedFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SaveStore, DamagedTwiceInOneSecondKeepsBothCopies) {
    TempDir dir;
    const std::string path = dir.file("save.db");
    writeBytes(path, "first damaged file");
    auto first = SaveStore::open(path);
    ASSERT_EQ(first.status, Status::Recovered);
    const std::string firstAside = first.movedTo;
    // The fresh store has to let go of the path before the next line replaces its file.
    first.store.reset();

    writeBytes(path, "second damaged file");
    auto second = SaveStore::open(path);
    ASSERT_EQ(second.status, Status::Recovered);
    // The two moves normally fall within the same second, so a name made from the time alone would
    // clash. Both contents are compared as well, since reusing the name would destroy the first
    // copy.
    EXPECT_NE(second.movedTo, firstAside);
    EXPECT_EQ(readBytes(firstAside), "first damaged file");
    EXPECT_EQ(readBytes(second.movedTo), "second damaged file");
}

TEST(SaveStore, LogLeftWithoutItsDatabaseIsMovedAside) {
    TempDir dir;
    const std::string live = dir.file("live.db");
    const std::string path = dir.file("save.db");
    // Kept open on purpose: closing the last connection folds the log into the database and
    // deletes it, and there would be nothing to copy.
    auto running = SaveStore::open(live);
    for (int i = 0; i < 50; ++i) {
        std::string key = "k";
        key += std::to_string(i);
        running.store->writeInt(key, i);
    }
    const std::string log = readBytes(live + "-wal");
    ASSERT_FALSE(log.empty());
    // Just the log is planted, so the path has a -wal file but no database, which on its own would
    // look like a first start.
    writeBytes(path + "-wal", log);

    auto opened = SaveStore::open(path);
    ASSERT_EQ(opened.status, Status::Recovered) << opened.message;
    EXPECT_NE(opened.message.find(path), std::string::npos) << opened.message;
    // The log keeps its suffix at the new place, beside the name in movedTo, and its bytes are
    // unchanged.
    EXPECT_EQ(readBytes(opened.movedTo + "-wal"), log);
    EXPECT_TRUE(opened.store->keys().empty());
    EXPECT_TRUE(opened.store->writeInt("fresh", 1));
    opened.store.reset();
    auto again = SaveStore::open(path);
    EXPECT_EQ(again.status, Status::Opened) << again.message;
    EXPECT_EQ(again.store->keys(), std::vector<std::string>{"fresh"});
}

TEST(SaveStore, UnusablePathGivesMessageAndThrowawayStore) {
    TempDir dir;
    fs::create_directory(dir.file("folder"));
    // A directory, a path whose parent folders do not exist and an empty path: in none of these
    // can a save file be made.
    for (const std::string& path :
         {dir.file("folder"), dir.file("no/such/folder/save.db"), std::string()}) {
        auto opened = SaveStore::open(path);
        EXPECT_EQ(opened.status, Status::Failed) << path;
        EXPECT_NE(opened.message.find(path), std::string::npos) << opened.message;
        EXPECT_NE(opened.message.find("won't be saved"), std::string::npos) << opened.message;
        EXPECT_FALSE(opened.store->persistent());
        // The caller still gets a working store, so the program can go on without testing for a
        // null one; the values just do not outlive it.
        EXPECT_TRUE(opened.store->writeInt("Tutorial", 1));
        EXPECT_EQ(opened.store->readInt("Tutorial"), 1);
    }
    // The directory must stay where it is, as it is not a damaged save to be moved aside.
    EXPECT_TRUE(fs::is_directory(dir.file("folder")));
}

TEST(SaveStore, SecondOpenWhileHeldIsAThrowawayCopy) {
    TempDir dir;
    const std::string path = dir.file("save.db");
    auto first = SaveStore::open(path);
    ASSERT_EQ(first.status, Status::Created);
    first.store->writeInt("TotalStardusts", 1500);
    first.store->writeStringArray("DatosRanking", {"SC", "A"});

    // first is still open here, which is what makes this open report Locked.
    auto second = SaveStore::open(path);
    ASSERT_EQ(second.status, Status::Locked);
    EXPECT_NE(second.message.find(path), std::string::npos) << second.message;
    EXPECT_NE(second.message.find("won't be saved"), std::string::npos) << second.message;
    EXPECT_EQ(second.message.find('\n'), std::string::npos);
    EXPECT_FALSE(second.store->persistent());
    EXPECT_TRUE(second.store->isSnapshot());
    // It starts from the held store's contents, and its writes stay its own.
    EXPECT_EQ(second.store->readInt("TotalStardusts"), 1500);
    EXPECT_EQ(second.store->readStringArray("DatosRanking"), (std::vector<std::string>{"SC", "A"}));
    // Changes a key that both stores have and adds one that neither had, so a leak in either form
    // would show in the checks on first.
    second.store->writeInt("TotalStardusts", 1);
    second.store->writeInt("OnlyInCopy", 1);
    EXPECT_EQ(first.store->readInt("TotalStardusts"), 1500);
    EXPECT_FALSE(first.store->hasKey("OnlyInCopy"));

    second.store.reset();
    first.store.reset();
    // With both stores closed the file opens normally, and it holds just what the first store
    // wrote.
    auto third = SaveStore::open(path);
    EXPECT_EQ(third.status, Status::Opened) << third.message;
    EXPECT_EQ(third.store->readInt("TotalStardusts"), 1500);
    EXPECT_FALSE(third.store->hasKey("OnlyInCopy"));
}

TEST(SaveStore, SqliteErrorMidSessionIsReportedNotFatal) {
    TempDir dir;
    const std::string path = dir.file("save.db");
    auto opened = SaveStore::open(path);
    SaveStore& store = *opened.store;
    store.writeInt("a", 1);
    // Pulls the table away under the open store, through another connection, so its next statement
    // fails inside SQLite.
    rawSql(path, "DROP TABLE nuko_save;");
    EXPECT_FALSE(store.writeInt("a", 2));
    EXPECT_NE(store.lastError().find("no such table"), std::string::npos) << store.lastError();
    EXPECT_NE(store.lastError().find(path), std::string::npos) << store.lastError();
    // After the failure reads fall back to the values for a missing key, and the caller learns the
    // cause from lastError().
    EXPECT_EQ(store.readInt("a"), 0);
    EXPECT_FALSE(store.hasKey("a"));
    EXPECT_TRUE(store.keys().empty());
    EXPECT_FALSE(store.deleteAll());
    EXPECT_TRUE(store.dump().empty());
}

TEST(SaveStore, LogIsCheckpointedInTheBackground) {
    TempDir dir;
    const std::string path = dir.file("save.db");
    auto opened = SaveStore::open(path);
    SaveStore& store = *opened.store;
    // Each write appends a frame to the log; past a few hundred frames the log is copied back
    // into the database file by the store's own thread, which grows the file. Nothing else in
    // this process writes to the database file while the store is open.
    const auto before = fs::file_size(path);
    // 600 values of 200 characters are 120000 bytes, well over the 64 KiB of growth (65536 bytes)
    // that the loop below waits for.
    for (int i = 0; i < 600; ++i)
        store.writeString("key" + std::to_string(i), std::string(200, 'x'));
    bool grew = false;
    // The copying runs on another thread, so the size is polled: at most 500 waits of 10 ms, about
    // five seconds, and fewer once the file has grown.
    for (int i = 0; i < 500 && !grew; ++i) {
        grew = fs::file_size(path) > before + 64 * 1024;
        if (!grew) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(grew) << "database file stayed at " << fs::file_size(path) << " bytes";
    EXPECT_EQ(store.readString("key599"), std::string(200, 'x'));
}

TEST(SaveStore, DefaultPathIsInTheUsersDataFolder) {
    TempDir dir;
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied at once, because the pointer from getenv may no longer be good after setenv. Later on
    // old serves just to tell whether the variable was set.
    const std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    const std::string path = SaveStore::defaultPath();
    // Put back before the checks, so the rest of the run sees its own environment; a variable that
    // was not set is removed again and not left empty.
    if (old) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(path, dir.path() + "/nuko-studio/nuko/save.db");
    // Asking for the path also creates its folder, without which opening a store there would fail.
    EXPECT_TRUE(fs::is_directory(dir.path() + "/nuko-studio/nuko"));
}

// ---- batches ----------------------------------------------------------------------------------

TEST(SaveStore, BatchLandsWholeOrNotAtAll) {
    TempDir dir;
    const std::string path = dir.file("save.db");
    auto opened = SaveStore::open(path);
    SaveStore& store = *opened.store;
    store.writeInt("old", 1);
    // The file refuses one key, the way a full disk refuses a page.
    rawSql(path, "CREATE TRIGGER refuse BEFORE INSERT ON nuko_save WHEN NEW.key = 'bad' "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END;");

    // The result is true when the whole batch was committed. deleteAll is part of it, so "old"
    // goes away in the same step in which a and b arrive.
    EXPECT_TRUE(store.batch([&] {
        store.deleteAll();
        store.writeInt("a", 1);
        EXPECT_TRUE(store.inBatch());
        EXPECT_EQ(store.readInt("a"), 1) << "reads inside see the batch so far";
        // The inner call starts no transaction of its own; its writes land or fail with the outer
        // batch.
        EXPECT_TRUE(store.batch([&] { store.writeIntArray("b", {1, 2}); })) << "a nested batch joins";
    }));
    EXPECT_FALSE(store.inBatch());
    EXPECT_EQ(store.keys(), (std::vector<std::string>{"a", "b"}));

    struct Case { const char* what; std::function<void()> writes; };
    // Both cases write "d" after the refused key: a later write that succeeds must not save the
    // batch. The first also starts with deleteAll, which has to be undone for a and b to be there
    // again.
    const Case failing[] = {
        {"a refused write", [&] { store.deleteAll(); store.writeInt("c", 1); store.writeInt("bad", 1); store.writeInt("d", 1); }},
        {"a refused write in a nested batch", [&] {
             store.writeInt("c", 1);
             // The inner batch reports the failure at once, and the outer one has to fail too,
             // although its own writes were accepted.
             EXPECT_FALSE(store.batch([&] { store.writeInt("bad", 1); }));
             store.writeInt("d", 1);
         }},
    };
    for (const Case& c : failing) {
        EXPECT_FALSE(store.batch(c.writes)) << c.what;
        EXPECT_EQ(store.keys(), (std::vector<std::string>{"a", "b"})) << c.what;
        EXPECT_NE(store.lastError().find("refused"), std::string::npos) << store.lastError();
    }
    // An exception undoes the batch and still reaches the caller, so it is not turned into a plain
    // false.
    EXPECT_THROW(store.batch([&] {
        store.writeInt("c", 1);
        throw std::runtime_error("behaviour gave up");
    }), std::runtime_error);
    EXPECT_FALSE(store.hasKey("c"));
    EXPECT_FALSE(store.inBatch());
    // The store goes on as before, and what landed is on disk.
    EXPECT_TRUE(store.writeInt("e", 5));
    opened.store.reset();
    auto again = SaveStore::open(path);
    // e landed after three batches were undone, so none of them left a transaction open that would
    // have swallowed it.
    EXPECT_EQ(again.store->keys(), (std::vector<std::string>{"a", "b", "e"}));
}

std::string numbered(std::string prefix, int n) {
    prefix += std::to_string(n);
    return prefix;
}

// Forks a writer that opens the store at `path` and runs `write` on it, which writes until the
// writer is killed; the writer is killed `late` after `going()` holds (or after `patience`),
// and must have died of the signal.
template <class Write, class Going>
void killWriter(const std::string& path, Write write, Going going, std::chrono::milliseconds patience,
                std::chrono::milliseconds late) {
    // The child opens the store itself, so the caller must not hold one on this path: the child
    // would then get a throwaway copy and leave with status 3.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        auto opened = SaveStore::open(path);
        // _exit skips destructors and exit handlers, which in the child are copies of the parent's
        // and could, for instance, remove its temporary folder.
        if (!opened.store->persistent()) ::_exit(3);
        write(*opened.store);
    }
    // The steady clock is not moved by changes to the system time, so the wait stays bounded.
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    while (!going() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Lets the writer run on for a while, so that the kill lands in the middle of its work and not
    // right after the sign that it had begun.
    std::this_thread::sleep_for(late);
    ::kill(pid, SIGKILL);
    int wstatus = 0;
    // Waits until the process is gone, so the caller can open the file without meeting the
    // writer's hold on it.
    ASSERT_EQ(::waitpid(pid, &wstatus, 0), pid);
    // A writer that left by itself proves nothing about being killed, so that counts as a failure
    // and its exit status is shown.
    ASSERT_TRUE(WIFSIGNALED(wstatus)) << "writer exited with " << WEXITSTATUS(wstatus);
}

TEST(SaveStore, KilledBatchLeavesTheOldValuesOrTheWholeNewOnes) {
    TempDir dir;
    const std::string path = dir.file("save.db");
    constexpr int kKeys = 30;
    // The writer counts its committed batches here, so that a busy machine cannot kill it before
    // its first one (which would leave nothing to read back, and no batch to tear).
    void* mem = ::mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    // The mapping is shared so that the child's counts reach the parent; after a fork, ordinary
    // memory is a separate copy in each process.
    ASSERT_NE(mem, MAP_FAILED);
    auto* committed = new (mem) std::atomic<int>(0);
    for (int round = 0; round < 3; ++round) {
        // Cleared before the fork, or the count from the last round would make the writer look
        // busy before it had opened the store.
        committed->store(0);
        auto write = [&](SaveStore& store) {
            // Carries on from the value left by the round before, so the numbers keep rising; with
            // no key yet it starts at 0 + 1.
            for (int i = store.readInt("k0") + 1;; ++i) {
                store.batch([&] {
                    store.deleteAll();
                    // Each batch gives all 30 keys the same number, so two different numbers read
                    // back would mean a mixture of batches.
                    for (int k = 0; k < kKeys; ++k) store.writeInt(numbered("k", k), i);
                });
                // Counted after batch() returns, so the parent never counts one that is still
                // under way.
                committed->fetch_add(1);
            }
        };
        // Killed once two batches are in, somewhere in the middle of a later one.
        ASSERT_NO_FATAL_FAILURE(killWriter(path, write, [&] { return committed->load() >= 2; }, std::chrono::seconds(20),
                                           std::chrono::milliseconds(20 + 15 * round)));

        auto opened = SaveStore::open(path);
        ASSERT_EQ(opened.status, Status::Opened) << opened.message;
        const int first = opened.store->readInt("k0");
        EXPECT_GT(first, 0);
        // The batch begins by deleting everything, so a kill that let half of it through would
        // most likely show as missing keys.
        EXPECT_EQ(opened.store->keys().size(), std::size_t(kKeys));
        for (int k = 0; k < kKeys; ++k)
            EXPECT_EQ(opened.store->readInt(numbered("k", k)), first) << "key " << k << " of a torn batch";
    }
    ::munmap(mem, sizeof(std::atomic<int>));
}

// ---- a killed writer --------------------------------------------------------------------------

struct SharedProgress {
    // Set to 1 after the first full set of writes, and set back to 0 by the parent before each
    // round.
    std::atomic<int> started;
    std::atomic<int> done;  // last counter whose three writes had all returned
};

TEST(SaveStore, KilledWriterLosesNothingAndLeavesNoTornValue) {
    TempDir dir;
    const std::string path = dir.file("save.db");
    void* mem = ::mmap(nullptr, sizeof(SharedProgress), PROT_READ | PROT_WRITE,
                       MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mem, MAP_FAILED);
    auto* shared = new (mem) SharedProgress{};

    int previous = 0;
    for (int round = 0; round < 3; ++round) {
        // done keeps its number from the round before, which does no harm: the writer sets done
        // before started, so once started is seen done belongs to this round.
        shared->started = 0;
        auto write = [&](SaveStore& store) {
            for (int i = store.readInt("counter") + 1;; ++i) {
                // Three separate commits, not a batch, so a kill between them may leave the later
                // keys one step behind the earlier ones.
                store.writeInt("counter", i);
                store.writeIntArray("array", std::vector<int>(20, i));
                store.writeString("text", "value-" + std::to_string(i));
                shared->done = i;
                shared->started = 1;
            }
        };
        ASSERT_NO_FATAL_FAILURE(killWriter(path, write, [&] { return shared->started.load() != 0; }, std::chrono::seconds(5),
                                           std::chrono::milliseconds(200)));
        // killWriter also goes on when its patience runs out, so this tells a slow start from a
        // lost write.
        ASSERT_EQ(shared->started.load(), 1) << "writer never got going";
        const int done = shared->done;

        auto opened = SaveStore::open(path);
        ASSERT_EQ(opened.status, Status::Opened) << opened.message;
        const SaveStore& store = *opened.store;
        const int counter = store.readInt("counter");
        const auto array = store.findIntArray("array", 20);
        const std::string text = store.readString("text");
        ASSERT_TRUE(array.has_value());
        ASSERT_EQ(text.rfind("value-", 0), 0u) << text;
        const int a = (*array)[0];
        // Skips the six characters of "value-" to reach the number.
        const int s = std::atoi(text.c_str() + 6);
        EXPECT_EQ(*array, std::vector<int>(20, a)) << "torn array";
        // Written in the order counter, array, text: whatever was cut off is the last step.
        EXPECT_TRUE(counter >= done && counter <= done + 1) << counter << " vs " << done;
        // If 41 was finished and the kill came after the array of 42, the keys read 42, 42 and
        // value-41. After the counter alone they read 42, 41 and value-41. Both pass, while a text
        // ahead of the array does not.
        EXPECT_TRUE(a == counter || a == counter - 1) << a << " vs " << counter;
        EXPECT_TRUE(s == a || s == a - 1) << s << " vs " << a;
        // done was set after all three writes had returned, so the last of them must have survived
        // the kill at least up to that number.
        EXPECT_GE(s, done);
        // Each round must get further than the one before, which shows that the writer picked up
        // the stored counter and did not start over.
        EXPECT_GT(counter, previous);
        previous = counter;
    }
    // The object was built in mapped memory with placement new, so it is destroyed by hand before
    // the mapping goes.
    shared->~SharedProgress();
    ::munmap(mem, sizeof(SharedProgress));
}

}  // namespace
