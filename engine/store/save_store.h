// The save store: the game's persistent key-value store on SQLite.
//
// One key holds one value of one kind: a 32-bit integer, a string, or a whole array of bools,
// integers or strings. Every write is its own committed transaction by the time it returns (or
// part of one batch that commits whole), and every later read sees it. See docs/save-store.md for the file format and the guarantees.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// The kind of a stored value. The numbers are the ones kept in the file's `kind` column.
enum class ValueKind : int {
    Int = 1,
    String = 2,
    BoolArray = 3,
    IntArray = 4,
    StringArray = 5,
};

// "int", "string", "bool[]", "int[]", "string[]".
const char* valueKindName(ValueKind kind);
// The inverse of valueKindName; nullopt for any other text.
std::optional<ValueKind> parseValueKind(std::string_view name);

class StoreCheckpointer;

class SaveStore {
public:
    // How open() went.
    enum class OpenStatus {
        Opened,     // an existing store file was opened
        Created,    // no file was there: a new store was created
        Memory,     // ":memory:" was asked for: a throwaway store
        Recovered,  // the file was damaged or not ours: it was moved aside, a new store was created
        Locked,     // another running copy holds the file: throwaway copy of its contents
        ReadOnly,   // the file or its folder cannot be written: throwaway copy of its contents
        Failed,     // the file could not be used at all: throwaway empty store
    };

    struct OpenResult {
        std::unique_ptr<SaveStore> store;  // never null
        OpenStatus status = OpenStatus::Failed;
        std::string message;   // one line for the user; empty when all went well
        std::string movedTo;   // Recovered: where the old file now lives
        std::string reason;    // Failed, ReadOnly: what is wrong with the file, in a few words
    };

    static constexpr const char* kMemoryPath = ":memory:";

    // Opens (or creates) the store at `path`; never throws. A damaged or foreign file is moved
    // aside to "<path>.damaged-YYYYmmdd-HHMMSS[-N]" and a new store is created; a file held by
    // another running copy gives a throwaway in-memory copy of it that never writes the file.
    static OpenResult open(const std::string& path);
    // "<user data folder>/nuko-studio/nuko/save.db" (SDL's pref path); "save.db" in the current
    // folder when SDL cannot tell where the user's data goes.
    static std::string defaultPath();

    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    // Plain reads: a missing key, or a value of another kind, reads as 0 / "" / {}.
    int readInt(std::string_view key) const;
    std::string readString(std::string_view key) const;
    std::vector<bool> readBoolArray(std::string_view key) const;
    std::vector<int> readIntArray(std::string_view key) const;
    std::vector<std::string> readStringArray(std::string_view key) const;
    // Reads with a known length: a missing value, a value of another kind or of another length
    // reads as `length` default elements (false / 0 / ""), so the result can always be indexed.
    std::vector<bool> readBoolArray(std::string_view key, std::size_t length) const;
    std::vector<int> readIntArray(std::string_view key, std::size_t length) const;
    std::vector<std::string> readStringArray(std::string_view key, std::size_t length) const;

    // Reads that tell "missing" apart: nullopt when the key is missing, holds another kind, or
    // (when `length` is given) holds an array of another length.
    std::optional<int> findInt(std::string_view key) const;
    std::optional<std::string> findString(std::string_view key) const;
    std::optional<std::vector<bool>> findBoolArray(
        std::string_view key, std::optional<std::size_t> length = std::nullopt) const;
    std::optional<std::vector<int>> findIntArray(
        std::string_view key, std::optional<std::size_t> length = std::nullopt) const;
    std::optional<std::vector<std::string>> findStringArray(
        std::string_view key, std::optional<std::size_t> length = std::nullopt) const;

    // True when the key holds a value of any kind.
    bool hasKey(std::string_view key) const;
    // The kind of the value under `key`; nullopt when missing (or of a kind this build does not
    // know).
    std::optional<ValueKind> kindOf(std::string_view key) const;
    // Every key, sorted by byte value.
    std::vector<std::string> keys() const;

    // Writes replace whatever the key held, of any kind. Each returns once committed; false (with
    // one line on stderr) when SQLite refused the write.
    bool writeInt(std::string_view key, std::int32_t value);
    bool writeString(std::string_view key, std::string_view value);
    bool writeBoolArray(std::string_view key, const std::vector<bool>& value);
    bool writeIntArray(std::string_view key, const std::vector<int>& value);
    bool writeStringArray(std::string_view key, const std::vector<std::string>& value);
    // Removes one key (true when it was there); removes every key.
    bool deleteKey(std::string_view key);
    bool deleteAll();

    // Runs `writes` as one transaction: the writes and deletes made inside it reach the store
    // together or not at all, whenever the process dies. Reads inside see the writes made so
    // far. Returns false, with nothing of the batch kept, when a write inside was refused or
    // the commit failed; an exception thrown by `writes` rolls the batch back and goes on.
    // A batch inside a batch joins the outer one, which alone commits.
    bool batch(const std::function<void()>& writes);
    // True inside batch().
    bool inBatch() const { return batchDepth_ > 0; }

    // The whole store as one JSON object: key -> number / string / array. Strings that are not
    // valid UTF-8 have their bad bytes replaced by U+FFFD, so the result always serialises.
    nlohmann::json dump() const;

    // The file behind the store, or ":memory:" for a throwaway store.
    const std::string& path() const { return path_; }
    // True when writes reach the file at path().
    bool persistent() const { return persistent_; }
    // True for the throwaway copy handed out when another running copy holds the file, or when
    // it cannot be written.
    bool isSnapshot() const { return snapshot_; }
    // Errors met later on go to stderr, one line for each new kind (the default), or only to
    // lastError() when quiet (tools that print their own line).
    void setQuiet(bool quiet) { quiet_ = quiet; }
    // The last SQLite error met (empty when none).
    const std::string& lastError() const { return lastError_; }

private:
    struct Row;

    SaveStore(sqlite3* db, std::string path, bool persistent, bool snapshot, int lockFd);
    bool prepareStatements();
    bool lookup(std::string_view key, Row& row) const;
    bool writeRaw(std::string_view key, ValueKind kind, const void* data, std::size_t size,
                  bool asText);
    void reportError(const std::string& what) const;

    static OpenResult openFile(const std::string& path);
    static std::unique_ptr<SaveStore> makeMemory(std::string label, bool snapshot);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    sqlite3_stmt* listAll_ = nullptr;
    std::string path_;
    bool persistent_ = false;
    bool snapshot_ = false;
    int lockFd_ = -1;
    std::unique_ptr<StoreCheckpointer> checkpointer_;
    bool quiet_ = false;
    int batchDepth_ = 0;
    bool batchFailed_ = false;  // a write of the running batch was refused
    mutable std::string lastError_;
    mutable std::string lastReported_;
};

}  // namespace eng
