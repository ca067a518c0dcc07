// `nuko store` on stores it cannot open or may not write, through the real binary: one `nuko:`
// line and exit status 1, never a throwaway store behind the command; and the game on a
// read-only store.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>

#include "tests/e2e/run_binary.h"

namespace {

namespace fs = std::filesystem;

// Runs the binary as an ordinary user: file modes mean nothing to root.
e2e::RunResult runAsUser(const std::string& args) {
    // Without root, the test user already owns the files it makes and is bound by their modes, so
    // the plain run will do.
    if (::geteuid() != 0) return e2e::runNuko(args);
    // Dropping the supplementary groups as well as the user and group ids keeps root's groups from
    // granting access. The redirect ends the whole shell line, so an error from setpriv itself
    // also lands in the output.
    return e2e::runCommand("setpriv --reuid=65534 --regid=65534 --clear-groups " + std::string(NUKO_BINARY) + " " + args +
                           " 2>&1");
}

std::string slurp(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    // Stream buffer iterators copy every byte, whitespace included, so two results can be compared
    // exactly. A file that cannot be opened gives an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Counts newlines, so text after the last newline is not counted: "a\nb" gives 1.
long lines(const std::string& s) { return std::count(s.begin(), s.end(), '\n'); }

// A store holding Tutorial = 1, owned by the ordinary user so that only the modes set after
// decide what may be written.
fs::path storeWithOneKey(const fs::path& dir) {
    fs::create_directories(dir);
    const fs::path file = dir / "save.db";
    auto r = e2e::runNuko("--store " + file.string() + " store set Tutorial 1 --kind int");
    EXPECT_EQ(r.status, 0) << r.output;
    // Only root has to hand the files over; otherwise they already belong to the user that
    // runAsUser runs as. The lock file must exist by now, or its chown fails the test.
    if (::geteuid() == 0) {
        for (const fs::path& p : {dir, file, fs::path(file.string() + ".lock")}) {
            EXPECT_EQ(::chown(p.c_str(), 65534, 65534), 0);
        }
    }
    return file;
}

// The command's verb comes first, because the refusal test cuts each entry at its first space to
// build the expected message: "get Tutorial" gives "get", while "dump" has no space and is kept
// whole.
const char* const kCommands[] = {"dump", "get Tutorial", "set Tutorial 2 --kind int", "delete Tutorial"};

TEST(StoreTool, AStoreThatCannotBeOpenedIsRefusedByEveryCommand) {
    const fs::path dir = e2e::tempDir("store-unusable");
    fs::create_directories(dir / "folder");
    for (const fs::path& store : {dir / "folder", dir / "no" / "such" / "save.db"}) {
        for (const char* command : kCommands) {
            auto r = e2e::runNuko("--store " + store.string() + " store " + command);
            EXPECT_EQ(r.status, 1) << store << " " << command << ": " << r.output;
            EXPECT_EQ(lines(r.output), 1) << r.output;
            // Searching backwards from position 0 can only match at the start, so a result of 0
            // means the output begins with this text. The reason after the bracket is left open.
            EXPECT_EQ(r.output.rfind("nuko: store " + std::string(command).substr(0, std::string(command).find(' ')) +
                                         ": cannot open save store " + store.string() + " (",
                                     0),
                      0u)
                << r.output;
        }
    }
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
    EXPECT_FALSE(fs::exists(dir / "no"));
    // The quotes make the shell pass an empty argument; without them the word "store" would follow
    // the option directly.
    auto empty = e2e::runNuko("--store '' store dump");
    EXPECT_EQ(empty.status, 2) << empty.output;
    EXPECT_EQ(lines(empty.output), 1) << empty.output;
    fs::remove_all(dir);
}

TEST(StoreTool, ReadOnlyStoresAreShownButNeverChanged) {
    const fs::path dir = e2e::tempDir("store-readonly");
    fs::permissions(dir, fs::perms(0755));
    struct Case { const char* what; const char* folder; bool writable; };
    for (const Case& c : {Case{"read-only file", "file", false}, Case{"read-only folder", "folder", false},
                          Case{"read-only lock file", "lock", true}}) {
        const fs::path sub = dir / c.folder;
        const fs::path file = storeWithOneKey(sub);
        const std::string what = c.what;
        // The modes change only after storeWithOneKey has written the key, which needs a writable
        // file and folder.
        if (what == "read-only file") fs::permissions(file, fs::perms(0444));
        if (what == "read-only lock file") fs::permissions(file.string() + ".lock", fs::perms(0444));
        if (what == "read-only folder") fs::permissions(sub, fs::perms(0555));
        const std::string before = slurp(file);
        const std::string store = "--store '" + file.string() + "' ";

        auto dump = runAsUser(store + "store dump");
        EXPECT_EQ(dump.status, 0) << what << ": " << dump.output;
        EXPECT_NE(dump.output.find("\"Tutorial\": 1"), std::string::npos) << what << ": " << dump.output;
        auto get = runAsUser(store + "store get Tutorial");
        EXPECT_EQ(get.status, 0) << what << ": " << get.output;
        EXPECT_EQ(get.output, "1\n") << what;
        for (const char* command : {"set Tutorial 2 --kind int", "delete Tutorial"}) {
            auto r = runAsUser(store + "store " + command);
            if (c.writable) {
                EXPECT_EQ(r.status, 0) << what << ": " << r.output;
                continue;
            }
            EXPECT_EQ(r.status, 1) << what << " " << command << ": " << r.output;
            EXPECT_EQ(lines(r.output), 1) << r.output;
            EXPECT_EQ(r.output.rfind("nuko: store ", 0), 0u) << r.output;
            EXPECT_NE(r.output.find("is read-only"), std::string::npos) << r.output;
        }
        // With only the lock file read-only, set and delete have succeeded, so the file is
        // compared just in the other two cases.
        if (!c.writable) {
            EXPECT_EQ(slurp(file), before) << what << ": the file is untouched";
        }
        // Deleting a file needs write permission on its folder, so the 0555 case must be undone
        // before remove_all.
        fs::permissions(sub, fs::perms(0755));
    }
    fs::remove_all(dir);
}

TEST(StoreTool, TheGameOnAReadOnlyStoreSaysSoOnceAndPlays) {
    const fs::path dir = e2e::tempDir("game-readonly");
    fs::permissions(dir, fs::perms(0755));
    const fs::path file = storeWithOneKey(dir / "store");
    fs::permissions(file, fs::perms(0444));
    const std::string before = slurp(file);
    // The first start writes a dozen keys, none of which may reach the file or complain.
    auto r = runAsUser("--headless --seconds 3 --store '" + file.string() + "'");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.rfind("nuko: save store " + file.string() + " is read-only (", 0), 0u) << r.output;
    EXPECT_NE(r.output.find("progress won't be saved"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("could not write"), std::string::npos) << r.output;
    // In "nuko: save store" the words searched for begin at position 6, so a search from 10 skips
    // the first message and finds only a repeat.
    EXPECT_EQ(r.output.find("save store", 10), std::string::npos) << "said once: " << r.output;
    EXPECT_EQ(slurp(file), before);
    fs::permissions(dir / "store", fs::perms(0755));
    fs::remove_all(dir);
}

}  // namespace
