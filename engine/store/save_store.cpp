/*
 * Keeps typed values under text keys in one SQLite file, and falls back to an in-memory store when
 * that file cannot be used. Opening takes a lock file first, then inspects the database, moves a
 * damaged or foreign one aside, creates the table when needed and prepares the statements that
 * later calls reuse. Typed writes encode their value and go through one upsert; typed reads go
 * through one lookup and check the stored kind. A failed write marks the running batch so that it
 * rolls back as a whole. In WAL mode a commit hook wakes a thread that copies the log back.
 */
#include "engine/store/save_store.h"

#include <SDL2/SDL.h>
#include <sqlite3.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <limits>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

namespace {

// The file's identity: SQLite's application id field ("NUKO") and our format version.
constexpr std::int32_t kApplicationId = 0x4E554B4F;
// Goes into the file's user_version. A file with a higher number is refused and moved aside, while
// an equal or lower one is accepted as it is, so a change to the table's layout needs a new number
// and a step that upgrades older files.
constexpr int kFormatVersion = 1;
// The WAL is copied back into the database file by a background thread once it holds this many
// frames, so that the fsync of a checkpoint never lands in a frame.
constexpr int kCheckpointFrames = 256;
// How long a connection keeps retrying when another one holds a conflicting lock, before the call
// returns a busy error. The game's own connection, the checkpoint thread and the snapshot reader
// all use it.
constexpr int kBusyTimeoutMs = 200;

// SQLite finds these files by the database's name plus the suffix, so they have to move together
// with it, under the same new base name.
const char* const kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// lstat does not follow links, so a symbolic link whose target is gone still counts as a taken
// name.
bool pathExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Takes the code as an argument instead of reading errno, because a later system call may have
// changed errno by the time the message is built.
std::string errnoText(int err) { return std::strerror(err); }

// The folder a file is in ("." for a bare file name).
std::string folderOf(const std::string& path) {
    // "/a/save.db" gives "/a", "/save.db" gives "/" (slash at 0, where the substring would be
    // empty) and "save.db" gives ".".
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Messages are one line each, whatever SQLite or the file system said.
std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    return text;
}

// The message belongs to the connection's most recent failed call, so fetch it before running
// other SQL on it. A null handle is what sqlite3_open_v2 leaves when it cannot allocate one.
std::string dbError(sqlite3* db) {
    const char* msg = db ? sqlite3_errmsg(db) : nullptr;
    return oneLine(msg ? msg : "out of memory");
}

// Runs SQL that returns no rows we need. Returns the SQLite result code.
int execSql(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Runs a statement expected to return one row with one column; fills `text` and `number`.
int querySingle(sqlite3* db, const char* sql, std::string* text, std::int64_t* number) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return rc;
    }
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        if (text) {
            const unsigned char* t = sqlite3_column_text(stmt, 0);
            *text = t ? reinterpret_cast<const char*>(t) : "";
        }
        if (number) *number = sqlite3_column_int64(stmt, 0);
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

// ---- array encoding ---------------------------------------------------------------------------
// bool[]:   one byte per element, 0 or 1.
// int[]:    four bytes per element, little-endian two's complement.
// string[]: per element a four-byte little-endian byte count, then the bytes.

void putU32(std::string& out, std::uint32_t v) {
    // Shifting instead of copying memory fixes the byte order whatever the machine: 258 (0x102)
    // becomes the bytes 02 01 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
}

// The caller must have checked that four bytes are there. The pointer is to unsigned char so that
// a byte of 0x80 or more is not sign-extended into the higher bytes.
std::uint32_t getU32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::string encodeBools(const std::vector<bool>& values) {
    std::string out;
    out.reserve(values.size());
    for (bool b : values) out.push_back(b ? '\1' : '\0');
    return out;
}

// The cast to unsigned keeps the two's complement bits: -2 is stored as FE FF FF FF, and
// decodeInts casts the same bits back.
std::string encodeInts(const std::vector<int>& values) {
    std::string out;
    out.reserve(values.size() * 4);
    for (int v : values) putU32(out, static_cast<std::uint32_t>(v));
    return out;
}

// {"ab", ""} becomes ten bytes: 02 00 00 00, 'a', 'b', then 00 00 00 00. The count is cut to 32
// bits here, so writeStringArray refuses longer elements beforehand.
std::string encodeStrings(const std::vector<std::string>& values) {
    std::size_t total = 0;
    for (const auto& s : values) total += 4 + s.size();
    std::string out;
    out.reserve(total);
    for (const auto& s : values) {
        putU32(out, static_cast<std::uint32_t>(s.size()));
        out.append(s);
    }
    return out;
}

// A byte other than 0 or 1 rejects the whole array, so damaged data reads as absent instead of as
// a guess. Empty input is a valid empty array, distinct from nullopt.
std::optional<std::vector<bool>> decodeBools(const std::string& bytes) {
    std::vector<bool> out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        if (c != '\0' && c != '\1') return std::nullopt;
        out.push_back(c == '\1');
    }
    return out;
}

std::optional<std::vector<int>> decodeInts(const std::string& bytes) {
    // A size that is not a multiple of four cannot have come from encodeInts. Past this check,
    // each step of the loop has four bytes to read.
    if (bytes.size() % 4 != 0) return std::nullopt;
    std::vector<int> out;
    out.reserve(bytes.size() / 4);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t i = 0; i < bytes.size(); i += 4)
        out.push_back(static_cast<std::int32_t>(getU32(p + i)));
    return out;
}

std::optional<std::vector<std::string>> decodeStrings(const std::string& bytes) {
    std::vector<std::string> out;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        // Compares what is left with what is needed instead of adding to pos. As pos does not pass
        // the end, the subtraction cannot wrap, whereas pos plus a huge stored length might.
        if (bytes.size() - pos < 4) return std::nullopt;
        const std::size_t len = getU32(p + pos);
        pos += 4;
        // A length that runs past the end rejects the whole array. A length equal to the rest is
        // fine and ends the loop.
        if (len > bytes.size() - pos) return std::nullopt;
        out.emplace_back(bytes, pos, len);
        pos += len;
    }
    return out;
}

// Replaces every byte that is not part of a well-formed UTF-8 sequence by U+FFFD.
std::string sanitizeUtf8(const std::string& in) {
    std::string out;
    out.reserve(in.size());
    const auto* s = reinterpret_cast<const unsigned char*>(in.data());
    const std::size_t n = in.size();
    std::size_t i = 0;
    while (i < n) {
        // The lead byte fixes the length and narrows the second byte: after E0 and F0 it excludes
        // overlong forms, after ED the surrogates, after F4 values above U+10FFFF. Lead bytes that
        // match no case (80 to C1, F5 and up) keep length 0 and count as malformed.
        const unsigned char c = s[i];
        std::size_t len = 0;
        unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
        if (c < 0x80) len = 1;
        else if (c >= 0xC2 && c <= 0xDF) len = 2;
        else if (c == 0xE0) { len = 3; lo = 0xA0; }
        else if (c >= 0xE1 && c <= 0xEC) len = 3;
        else if (c == 0xED) { len = 3; hi = 0x9F; }
        else if (c >= 0xEE && c <= 0xEF) len = 3;
        else if (c == 0xF0) { len = 4; lo = 0x90; }
        else if (c >= 0xF1 && c <= 0xF3) len = 4;
        else if (c == 0xF4) { len = 4; hi = 0x8F; }
        // The length test comes first, so a sequence cut off at the end of the text is rejected
        // before the loop could read beyond it.
        bool ok = len > 0 && i + len <= n;
        for (std::size_t k = 1; ok && k < len; ++k) {
            const unsigned char b = s[i + k];
            ok = k == 1 ? (b >= lo && b <= hi) : (b >= 0x80 && b <= 0xBF);
        }
        if (ok) {
            out.append(in, i, len);
            i += len;
        } else {
            // Only one byte is skipped, so the bytes after a bad lead are judged afresh: E2 82 41
            // becomes two U+FFFD followed by "A", and the valid letter survives.
            out.append("\xEF\xBF\xBD");
            ++i;
        }
    }
    return out;
}

// ---- inspecting a file on open ----------------------------------------------------------------

enum class Verdict { Ours, Empty, Damaged, Foreign, Unusable };

// Extended result codes carry the primary code in their low byte, so masking makes every variant
// of "corrupt" count. Other errors, such as busy or I/O errors, say nothing about the content and
// must not cause a file to be moved away.
bool isDamageCode(int rc) {
    const int primary = rc & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// Our table has exactly the columns key, kind, value.
bool hasOurTable(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('nuko_save') ORDER BY cid", -1,
                           &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return false;
    }
    // The comparison includes order and number: a table with an extra column fails it, and a
    // missing table gives an empty list, which fails as well.
    std::vector<std::string> columns;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(stmt, 0);
        columns.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
    }
    sqlite3_finalize(stmt);
    return columns == std::vector<std::string>{"key", "kind", "value"};
}

// Decides what open does with an existing file, and whether a snapshot is accepted. Opening a
// database reads nothing yet, so a file that is not SQLite at all shows up at the first query
// here. `why` is set for every verdict except Ours and Empty.
Verdict inspect(sqlite3* db, std::string& why) {
    std::int64_t appId = 0;
    int rc = querySingle(db, "PRAGMA application_id", nullptr, &appId);
    if (rc != SQLITE_OK) {
        why = dbError(db);
        return isDamageCode(rc) ? Verdict::Damaged : Verdict::Unusable;
    }
    std::string check;
    // The argument 1 stops the check at the first problem, which is enough for a verdict and a
    // one-line message. A sound database answers with the single row "ok".
    rc = querySingle(db, "PRAGMA quick_check(1)", &check, nullptr);
    if (rc != SQLITE_OK) {
        why = dbError(db);
        return isDamageCode(rc) ? Verdict::Damaged : Verdict::Unusable;
    }
    if (check != "ok") {
        why = oneLine("integrity check failed: " + check);
        return Verdict::Damaged;
    }
    std::int64_t objects = 0;
    rc = querySingle(db, "SELECT count(*) FROM sqlite_master", nullptr, &objects);
    if (rc != SQLITE_OK) {
        why = dbError(db);
        return isDamageCode(rc) ? Verdict::Damaged : Verdict::Unusable;
    }
    // A zero-length file or a database nobody has filled yet can be taken over in place. An
    // unstamped database with any table in it goes on to the next test and is foreign.
    if (appId == 0 && objects == 0) return Verdict::Empty;
    if (appId != kApplicationId) {
        why = "it is an SQLite database of another program";
        return Verdict::Foreign;
    }
    std::int64_t version = 0;
    rc = querySingle(db, "PRAGMA user_version", nullptr, &version);
    if (rc != SQLITE_OK) {
        why = dbError(db);
        return isDamageCode(rc) ? Verdict::Damaged : Verdict::Unusable;
    }
    // A newer format is treated as foreign, not damaged, so it is kept under another name and
    // never written to with this layout.
    if (version > kFormatVersion) {
        why = "it was written by a newer version of the game (format " + std::to_string(version) +
              ")";
        return Verdict::Foreign;
    }
    if (!hasOurTable(db)) {
        why = "its table of values is missing or malformed";
        return Verdict::Damaged;
    }
    return Verdict::Ours;
}

// Creates our table in an empty database and stamps the file as ours.
int createSchema(sqlite3* db) {
    // Table and stamps are written in one transaction, so an interrupted run leaves either an
    // empty database or a complete store. A stamp without the table would be judged damaged at the
    // next open.
    const std::string sql =
        std::string("BEGIN;") +
        "CREATE TABLE IF NOT EXISTS nuko_save("
        "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value BLOB) WITHOUT ROWID;" +
        "PRAGMA application_id = " + std::to_string(kApplicationId) + ";" +
        "PRAGMA user_version = " + std::to_string(kFormatVersion) + ";" + "COMMIT;";
    const int rc = execSql(db, sql.c_str());
    // sqlite3_exec stops at the first failing statement, which can leave the transaction open.
    if (rc != SQLITE_OK) execSql(db, "ROLLBACK");
    return rc;
}

// ---- moving a bad file aside ------------------------------------------------------------------

// rename() that never replaces an existing file. Returns 0 or an errno value.
int renameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // EINVAL means the file system does not support the flag and ENOSYS that the kernel lacks the
    // call; only then are the other ways tried. Any other error, EEXIST included, is the answer.
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    // A hard link fails when the target name exists, so it gives the same no-replace guarantee.
    // Removing the old name afterwards completes the move.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return 0;
    }
    if (errno == EEXIST) return EEXIST;
    // Reached where hard links do not work. Plain rename replaces its target, so the name has to
    // be checked first.
    if (pathExists(to)) return EEXIST;
    if (std::rename(from.c_str(), to.c_str()) == 0) return 0;
    return errno;
}

std::string timeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm {};
    ::localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Moves `path` (when it exists) and its SQLite companion files to a name not yet taken. Returns
// the new name of the main file, or nullopt with `error` set.
std::optional<std::string> moveAside(const std::string& path, std::string& error) {
    // The first candidate for "save.db" is "save.db.damaged-" plus the local time. If that is
    // taken, "-1", "-2" and so on up to "-999" are added.
    const std::string base = path + ".damaged-" + timeStamp();
    for (int n = 0; n < 1000; ++n) {
        const std::string target = n == 0 ? base : base + "-" + std::to_string(n);
        // A name counts as taken if even one companion name under it is, so that the moved files
        // end up as one matching set.
        bool taken = pathExists(target);
        for (const char* suffix : kCompanionSuffixes) taken = taken || pathExists(target + suffix);
        if (taken) continue;
        // The main file may be absent: open also calls this when only log files are left over. The
        // returned name is then just the base of theirs.
        if (pathExists(path)) {
            const int rc = renameNoReplace(path, target);
            // Something took the name after the check above, so the next number is tried. Nothing
            // has been moved yet at this point.
            if (rc == EEXIST) continue;
            if (rc != 0) {
                error = errnoText(rc);
                return std::nullopt;
            }
        }
        for (const char* suffix : kCompanionSuffixes) {
            if (!pathExists(path + suffix)) continue;
            const int rc2 = renameNoReplace(path + suffix, target + suffix);
            if (rc2 != 0) {
                error = "could not move " + path + suffix + ": " + errnoText(rc2);
                return std::nullopt;
            }
        }
        return target;
    }
    error = "no free name was found next to it";
    return std::nullopt;
}

// ---- the advisory lock ------------------------------------------------------------------------

enum class LockResult { Acquired, Held, Error };

// On Acquired, `fd` holds the lock for as long as it stays open; otherwise it is -1 and `err`
// holds the errno value. The lock goes when the descriptor closes, even if the process dies, so a
// lock file left on disk does not mean that the store is in use.
LockResult acquireLock(const std::string& lockPath, int& fd, int& err) {
    // O_CLOEXEC keeps a program started by the game from inheriting the descriptor, which would
    // keep the lock held after the game has closed its own.
    fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A lock file we may not write still takes a lock: flock needs no write access.
    if (fd < 0 && errno == EACCES) fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        err = errno;
        return LockResult::Error;
    }
    // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of making the game wait for
    // the other copy to quit.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return LockResult::Acquired;
    // Saved before close, which may change errno.
    err = errno;
    ::close(fd);
    fd = -1;
    return err == EWOULDBLOCK ? LockResult::Held : LockResult::Error;
}

// Resetting to -1 makes a second call harmless and keeps a reused descriptor number from being
// closed by mistake.
void releaseLock(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// Also for a failed open, since SQLite usually hands back a handle then which still has to be
// closed. Nulling the caller's pointer is what later `if (!db)` tests rely on.
void closeDb(sqlite3*& db) {
    if (db) sqlite3_close_v2(db);
    db = nullptr;
}

// An SQLite URI naming a file that nothing will change while it is open: SQLite reads it
// without the shared-memory file it would otherwise create beside it.
std::string immutableUri(const std::string& path) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        // These characters have a meaning in a URI: '%' starts an escape, '?' the parameters and
        // '#' the fragment. The name "a#b" becomes "file:a%23b?immutable=1". Bytes of 0x80 and
        // above pass unchanged, so UTF-8 names work.
        if (c == '%' || c == '?' || c == '#' || c < 0x20) {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            uri += buf;
        } else {
            uri += char(c);
        }
    }
    return uri + "?immutable=1";
}

sqlite3* snapshotFrom(const char* name, int flags);

// Reads a copy of the store held by another running copy (or one we may not write) into a new
// in-memory database.
sqlite3* snapshotOf(const std::string& path) {
    // The normal open comes first because it also sees commits that are still in the holder's log.
    if (sqlite3* mem = snapshotFrom(path.c_str(), SQLITE_OPEN_READONLY)) return mem;
    // In a folder we may not write to, SQLite cannot make the files it reads a log through; with
    // no log there, the file alone is the whole store.
    if (pathExists(path + "-wal")) return nullptr;
    return snapshotFrom(immutableUri(path).c_str(), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
}

sqlite3* snapshotFrom(const char* name, int flags) {
    sqlite3* src = nullptr;
    if (sqlite3_open_v2(name, &src, flags, nullptr) != SQLITE_OK) {
        closeDb(src);
        return nullptr;
    }
    sqlite3_busy_timeout(src, kBusyTimeoutMs);
    sqlite3* mem = nullptr;
    if (sqlite3_open_v2(":memory:", &mem, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        closeDb(src);
        closeDb(mem);
        return nullptr;
    }
    sqlite3_backup* backup = sqlite3_backup_init(mem, "main", src, "main");
    int rc = SQLITE_ERROR;
    if (backup) {
        // A page count of -1 copies everything in one call, so only SQLITE_DONE means a complete
        // copy. A busy source or a read error leaves another code and the copy is thrown away.
        rc = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
    }
    closeDb(src);
    std::string why;
    // The copy is inspected, not the source, so what was judged is exactly what will be used. An
    // empty database is refused as well, because it lacks the table the statements need.
    if (rc != SQLITE_DONE || inspect(mem, why) != Verdict::Ours) {
        closeDb(mem);
        return nullptr;
    }
    return mem;
}

// Binds a key as text; an empty view binds "" (a null pointer would bind NULL).
void bindKey(sqlite3_stmt* stmt, std::string_view key) {
    // SQLITE_STATIC means SQLite keeps the pointer without copying, so the key must outlive the
    // step. Callers clear the bindings afterwards so that the reused statement does not hold on to
    // it.
    sqlite3_bind_text(stmt, 1, key.empty() ? "" : key.data(), static_cast<int>(key.size()),
                      SQLITE_STATIC);
}

}  // namespace

// ---- kinds ------------------------------------------------------------------------------------

const char* valueKindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::Int: return "int";
        case ValueKind::String: return "string";
        case ValueKind::BoolArray: return "bool[]";
        case ValueKind::IntArray: return "int[]";
        case ValueKind::StringArray: return "string[]";
    }
    return "unknown";
}

// Built on valueKindName so that the two cannot disagree. A new kind has to be added to this list
// as well, and "unknown" parses to nothing.
std::optional<ValueKind> parseValueKind(std::string_view name) {
    for (ValueKind k : {ValueKind::Int, ValueKind::String, ValueKind::BoolArray,
                        ValueKind::IntArray, ValueKind::StringArray})
        if (name == valueKindName(k)) return k;
    return std::nullopt;
}

// ---- the background checkpointer --------------------------------------------------------------

class StoreCheckpointer {
public:
    // The thread starts in the body, not in the initialiser list: it uses the mutex, the condition
    // and the flags, which are declared after thread_ and must be constructed first.
    explicit StoreCheckpointer(std::string path) : path_(std::move(path)) {
        thread_ = std::thread([this] { run(); });
    }
    // Blocks until a checkpoint in progress has finished. After the join nothing uses the thread's
    // connection, which run closes itself.
    ~StoreCheckpointer() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    void request() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            due_ = true;
        }
        wake_.notify_one();
    }
    // SQLite calls this on the committing thread after a commit, with the number of frames in the
    // log. It only raises a flag, so the commit does not wait for the copying. Setting this hook
    // replaces SQLite's automatic checkpoint, which would run inside the commit.
    static int walHook(void* self, sqlite3*, const char*, int frames) {
        if (frames >= kCheckpointFrames) static_cast<StoreCheckpointer*>(self)->request();
        return SQLITE_OK;
    }

private:
    void run() {
        sqlite3* db = nullptr;
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            // The predicate covers a request made before the wait began as well as spurious
            // wake-ups. Several requests before the thread wakes merge into one checkpoint.
            wake_.wait(lock, [this] { return due_ || stop_; });
            // Stopping wins over a pending request.
            if (stop_) break;
            // Cleared before the work, so a request that arrives during the checkpoint causes
            // another round instead of being lost.
            due_ = false;
            // The lock is released for the slow part; otherwise request, and with it the game's
            // commit, would wait for the disk.
            lock.unlock();
            if (!db) {
                // The thread opens its own connection on first need and keeps it. After a failed
                // open `db` is null again, so the next request retries.
                if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
                    SQLITE_OK) {
                    closeDb(db);
                } else {
                    sqlite3_busy_timeout(db, kBusyTimeoutMs);
                    // A connection learns that the file is in WAL mode on its first read.
                    execSql(db, "SELECT count(*) FROM sqlite_master");
                }
            }
            // A passive checkpoint copies what it can without waiting for readers or writers.
            // Frames left over are picked up by a later request.
            if (db) sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                              nullptr);
            lock.lock();
        }
        lock.unlock();
        closeDb(db);
    }

    std::string path_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool due_ = false;
    bool stop_ = false;
};

// ---- the store --------------------------------------------------------------------------------

struct SaveStore::Row {
    int kind = 0;
    int type = 0;  // SQLite storage class of the value
    std::int64_t number = 0;
    std::string bytes;
};

SaveStore::SaveStore(sqlite3* db, std::string path, bool persistent, bool snapshot, int lockFd)
    : db_(db), path_(std::move(path)), persistent_(persistent), snapshot_(snapshot),
      lockFd_(lockFd) {}

// The order matters. The hook goes first, so it cannot reach a destroyed checkpointer; the
// checkpointer is joined next, which closes its connection. Statements are finalised so that the
// database really closes, and the lock is released last, so another copy cannot open the file
// while this one is still finishing with it.
SaveStore::~SaveStore() {
    if (db_) sqlite3_wal_hook(db_, nullptr, nullptr);
    checkpointer_.reset();
    for (sqlite3_stmt* s : {select_, upsert_, erase_, eraseAll_, listAll_}) sqlite3_finalize(s);
    closeDb(db_);
    releaseLock(lockFd_);
}

// The table must exist already, as preparing checks it. After a failure the statements not reached
// stay unprepared, and the methods test for null before using one.
bool SaveStore::prepareStatements() {
    struct Item {
        sqlite3_stmt** stmt;
        const char* sql;
    };
    const Item items[] = {
        {&select_, "SELECT kind, value FROM nuko_save WHERE key = ?1"},
        {&upsert_, "INSERT OR REPLACE INTO nuko_save(key, kind, value) VALUES(?1, ?2, ?3)"},
        {&erase_, "DELETE FROM nuko_save WHERE key = ?1"},
        {&eraseAll_, "DELETE FROM nuko_save"},
        {&listAll_, "SELECT key, kind, value FROM nuko_save ORDER BY key"},
    };
    for (const Item& item : items) {
        if (sqlite3_prepare_v3(db_, item.sql, -1, SQLITE_PREPARE_PERSISTENT, item.stmt,
                               nullptr) != SQLITE_OK) {
            lastError_ = dbError(db_);
            return false;
        }
    }
    return true;
}

// With `snapshot`, `label` is also the path to copy from. If copying fails, the store starts empty
// instead. The result holds no lock and is not persistent, and it is non-null even when SQLite
// cannot create a database.
std::unique_ptr<SaveStore> SaveStore::makeMemory(std::string label, bool snapshot) {
    sqlite3* db = nullptr;
    if (snapshot) db = snapshotOf(label);
    if (!db) {
        if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK ||
            createSchema(db) != SQLITE_OK) {
            closeDb(db);
        }
    }
    std::unique_ptr<SaveStore> store(new SaveStore(db, std::move(label), false, snapshot, -1));
    if (!db || !store->prepareStatements()) {
        // Out of memory, or close to it: the store still answers, reads as empty and refuses
        // writes.
        store->lastError_ = "could not create an in-memory store";
    }
    return store;
}

// The caller gets a usable store whatever happens: an exception, for example from a failed
// allocation or thread start, turns into a Failed result with an in-memory store.
SaveStore::OpenResult SaveStore::open(const std::string& path) {
    try {
        if (path == kMemoryPath)
            return {makeMemory(kMemoryPath, false), OpenStatus::Memory, {}, {}};
        OpenResult result = openFile(path);
        result.message = oneLine(std::move(result.message));
        return result;
    } catch (const std::exception& e) {
        return {makeMemory(path, false), OpenStatus::Failed,
                "cannot open save store " + path + " (" + e.what() +
                    "); progress of this session won't be saved",
                {}};
    }
}

SaveStore::OpenResult SaveStore::openFile(const std::string& path) {
    const std::string noSave = "; progress of this session won't be saved";
    auto failed = [&](const std::string& why) {
        return OpenResult{makeMemory(path, false), OpenStatus::Failed,
                          "cannot open save store " + path + " (" + why + ")" + noSave, {}, why};
    };
    if (path.empty()) return failed("no path given");
    // Must be called with no lock or database handle left open, since neither is handed on to the
    // copy.
    auto readOnly = [&](const std::string& why) {
        sqlite3* copyDb = snapshotOf(path);
        if (!copyDb) return failed(why + ", and it could not be read as a store");
        std::unique_ptr<SaveStore> copy(new SaveStore(copyDb, path, false, true, -1));
        if (!copy->prepareStatements()) return failed(why + ", and it could not be read as a store");
        return OpenResult{std::move(copy), OpenStatus::ReadOnly,
                          "save store " + path + " is read-only (" + why +
                              "); this copy starts from its contents but its progress won't be saved",
                          {}, why};
    };

    int lockFd = -1;
    int lockErr = 0;
    // The lock comes before the first look at the database, so only one running copy inspects,
    // moves or creates it. It is a separate file because the database itself may be renamed below
    // while the lock has to stay in place.
    switch (acquireLock(path + ".lock", lockFd, lockErr)) {
        case LockResult::Held:
            return {makeMemory(path, true), OpenStatus::Locked,
                    "save store " + path +
                        " is in use by another running copy of the game; this copy starts from "
                        "its current contents but its progress won't be saved",
                    {}};
        case LockResult::Error:
            // A folder we may not write to, beside a store that is there: read it, write nothing.
            if ((lockErr == EACCES || lockErr == EROFS || lockErr == EPERM) && pathExists(path))
                return readOnly("its folder cannot be written");
            return failed("cannot create lock file " + path + ".lock: " + errnoText(lockErr));
        case LockResult::Acquired: break;
    }

    OpenStatus status = OpenStatus::Opened;
    std::string message;
    std::string movedTo;
    sqlite3* db = nullptr;
    // For failures while this function still owns the handle and the lock. Both are released
    // before the in-memory store is made, and a file already moved is named in the message so that
    // the player can find it.
    auto giveUp = [&](const std::string& why) {
        closeDb(db);
        releaseLock(lockFd);
        return failed(movedTo.empty() ? why : why + "; the old file was moved to " + movedTo);
    };

    struct stat st {};
    // stat follows links, so a link to a regular file is accepted, while a folder or a device is
    // refused without being touched.
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) return giveUp("it is not a regular file");

    bool fresh = !exists;
    if (!exists) {
        // SQLite drops a log found without its database; keep such files aside instead.
        bool stray = false;
        for (const char* suffix : kCompanionSuffixes) stray = stray || pathExists(path + suffix);
        if (stray) {
            std::string moveError;
            const auto target = moveAside(path, moveError);
            if (!target) return giveUp("stray files beside it could not be moved: " + moveError);
            status = OpenStatus::Recovered;
            movedTo = *target;
            message = "save store " + path + " was missing but its SQLite log files were left " +
                      "over; they were moved to " + *target + "-* and a new store was started";
        }
    }
    if (exists) {
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            return giveUp(dbError(db));
        // Until the file is known to be ours, closing must not write to it.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        const std::string folder = folderOf(path);
        // SQLite may quietly open a write-protected file read-only although read-write was asked
        // for, so the connection is asked as well as the file's permissions.
        const bool fileReadOnly = sqlite3_db_readonly(db, "main") == 1 || ::access(path.c_str(), W_OK) != 0;
        // A writable file is not enough: SQLite creates its log and shared-memory files in the
        // same folder.
        if (fileReadOnly || ::access(folder.c_str(), W_OK) != 0) {
            closeDb(db);
            releaseLock(lockFd);
            return readOnly(fileReadOnly ? "the file cannot be written" : "its folder cannot be written");
        }
        std::string why;
        const Verdict verdict = inspect(db, why);
        if (verdict == Verdict::Unusable) return giveUp(why);
        if (verdict == Verdict::Damaged || verdict == Verdict::Foreign) {
            // Closed before the move, so that no connection is still using the files under their
            // old names. It also sets `db` to null, which makes the code below create a new file
            // at the path.
            closeDb(db);
            std::string moveError;
            const auto target = moveAside(path, moveError);
            const std::string what =
                verdict == Verdict::Damaged ? " is damaged (" : " is not a save of this game (";
            if (!target) {
                releaseLock(lockFd);
                return {makeMemory(path, false), OpenStatus::Failed,
                        "save store " + path + what + why + ") and could not be moved aside (" +
                            moveError + ")" + noSave,
                        {}};
            }
            status = OpenStatus::Recovered;
            movedTo = *target;
            message = "save store " + path + what + why + "); it was moved to " + *target +
                      " and a new store was started";
            fresh = true;
        } else {
            // The file is ours or empty, so the usual behaviour returns: closing the last
            // connection copies the log into the database.
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
            fresh = verdict == Verdict::Empty;
        }
    }
    if (!db) {
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK)
            return giveUp(dbError(db));
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        // Only a plain Opened becomes Created. Recovered is kept, because the caller must still
        // learn that an old file was moved.
        if (status == OpenStatus::Opened) status = OpenStatus::Created;
    } else if (fresh && status == OpenStatus::Opened) {
        status = OpenStatus::Created;
    }

    // WAL: a commit is an append to the log, with no fsync; the log is synced when it is copied
    // back into the database file. A file system without shared memory keeps the rollback
    // journal, and then every commit is synced.
    std::string mode;
    if (querySingle(db, "PRAGMA journal_mode = WAL", &mode, nullptr) != SQLITE_OK)
        return giveUp(dbError(db));
    const bool wal = mode == "wal";
    // The size limit makes SQLite cut a log file that has grown beyond 1 MiB back to that size
    // when it is reused, after a large batch for example.
    if (execSql(db, wal ? "PRAGMA synchronous = NORMAL; PRAGMA journal_size_limit = 1048576"
                        : "PRAGMA synchronous = FULL") != SQLITE_OK)
        return giveUp(dbError(db));
    if (fresh && createSchema(db) != SQLITE_OK) return giveUp(dbError(db));

    // From here on the store owns the handle and the lock. giveUp must not be used any more, or
    // both would be released twice.
    std::unique_ptr<SaveStore> store(new SaveStore(db, path, true, false, lockFd));
    if (!store->prepareStatements()) {
        // Copied first, since the reset destroys the string.
        const std::string why = store->lastError_;
        store.reset();  // closes the database and releases the lock
        return failed(why);
    }
    if (wal) {
        store->checkpointer_ = std::make_unique<StoreCheckpointer>(path);
        sqlite3_wal_hook(db, &StoreCheckpointer::walHook, store->checkpointer_.get());
    }
    return {std::move(store), status, std::move(message), std::move(movedTo)};
}

// SDL creates the folder if needed and returns it with a trailing separator, so the name is simply
// appended. The string belongs to SDL's allocator and is freed with SDL_free. Without a folder the
// store lands in the working directory.
std::string SaveStore::defaultPath() {
    char* dir = SDL_GetPrefPath("nuko-studio", "nuko");
    if (!dir) return "save.db";
    std::string path = std::string(dir) + "save.db";
    SDL_free(dir);
    return path;
}

// Updates lastError_ on each call but prints only when the detail differs from the last one
// printed: a full disk that fails sixty writes gives one line. Call it before other SQL runs on
// the connection, as it reads the connection's latest error.
void SaveStore::reportError(const std::string& what) const {
    const std::string detail = db_ ? dbError(db_) : "the store could not be created";
    lastError_ = "save store " + path_ + ": " + what + ": " + detail;
    // One line per new kind of trouble, not one per frame.
    if (detail != lastReported_ && !quiet_) {
        lastReported_ = detail;
        std::cerr << "nuko: " << lastError_ << '\n';
    }
}

// Returns whether a row exists, whatever its kind; a read error is reported and counts as not
// found. The select is shared by all reads, so it has to be reset before the next one.
bool SaveStore::lookup(std::string_view key, Row& row) const {
    if (!select_) return false;
    bindKey(select_, key);
    const int rc = sqlite3_step(select_);
    bool found = false;
    if (rc == SQLITE_ROW) {
        found = true;
        row.kind = sqlite3_column_int(select_, 0);
        row.type = sqlite3_column_type(select_, 1);
        if (row.type == SQLITE_INTEGER) {
            row.number = sqlite3_column_int64(select_, 1);
        } else if (row.type == SQLITE_TEXT || row.type == SQLITE_BLOB) {
            const void* p = row.type == SQLITE_TEXT
                                ? static_cast<const void*>(sqlite3_column_text(select_, 1))
                                : sqlite3_column_blob(select_, 1);
            // Asked after the text or blob call, which may convert the value and so change its
            // size. Using the size instead of a terminator keeps zero bytes inside strings.
            const int n = sqlite3_column_bytes(select_, 1);
            if (p) row.bytes.assign(static_cast<const char*>(p), static_cast<std::size_t>(n));
        }
    } else if (rc != SQLITE_DONE) {
        reportError("could not read key \"" + std::string(key) + "\"");
    }
    // The column pointers end with the reset, which is why the bytes were copied above. The reset
    // also ends the read, which would otherwise hold back checkpoints and keep the log growing.
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return found;
}

std::optional<int> SaveStore::findInt(std::string_view key) const {
    Row row;
    // SQLite integers have 64 bits, so a stored 3000000000 is reported as absent instead of being
    // cut to a wrong int.
    if (!lookup(key, row) || row.kind != static_cast<int>(ValueKind::Int) ||
        row.type != SQLITE_INTEGER || row.number < std::numeric_limits<std::int32_t>::min() ||
        row.number > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<int>(row.number);
}

std::optional<std::string> SaveStore::findString(std::string_view key) const {
    Row row;
    if (!lookup(key, row) || row.kind != static_cast<int>(ValueKind::String) ||
        (row.type != SQLITE_TEXT && row.type != SQLITE_BLOB))
        return std::nullopt;
    return std::move(row.bytes);
}

namespace {
template <class T>
std::optional<T> checkLength(std::optional<T> value, std::optional<std::size_t> length) {
    // No length given accepts any size. A mismatch makes the value absent; it is neither cut nor
    // padded.
    if (value && length && value->size() != *length) return std::nullopt;
    return value;
}
}  // namespace

std::optional<std::vector<bool>> SaveStore::findBoolArray(
    std::string_view key, std::optional<std::size_t> length) const {
    Row row;
    if (!lookup(key, row) || row.kind != static_cast<int>(ValueKind::BoolArray) ||
        row.type != SQLITE_BLOB)
        return std::nullopt;
    return checkLength(decodeBools(row.bytes), length);
}

std::optional<std::vector<int>> SaveStore::findIntArray(std::string_view key,
                                                        std::optional<std::size_t> length) const {
    Row row;
    if (!lookup(key, row) || row.kind != static_cast<int>(ValueKind::IntArray) ||
        row.type != SQLITE_BLOB)
        return std::nullopt;
    return checkLength(decodeInts(row.bytes), length);
}

std::optional<std::vector<std::string>> SaveStore::findStringArray(
    std::string_view key, std::optional<std::size_t> length) const {
    Row row;
    if (!lookup(key, row) || row.kind != static_cast<int>(ValueKind::StringArray) ||
        row.type != SQLITE_BLOB)
        return std::nullopt;
    return checkLength(decodeStrings(row.bytes), length);
}

// A missing key, a value of another kind and a stored 0 all read as 0; findInt tells the last one
// apart.
int SaveStore::readInt(std::string_view key) const { return findInt(key).value_or(0); }

std::string SaveStore::readString(std::string_view key) const {
    return findString(key).value_or(std::string());
}

std::vector<bool> SaveStore::readBoolArray(std::string_view key) const {
    return findBoolArray(key).value_or(std::vector<bool>());
}

std::vector<int> SaveStore::readIntArray(std::string_view key) const {
    return findIntArray(key).value_or(std::vector<int>());
}

std::vector<std::string> SaveStore::readStringArray(std::string_view key) const {
    return findStringArray(key).value_or(std::vector<std::string>());
}

// Returns exactly `length` elements. If three flags are stored and five are asked for, the result
// is five times false, not the three padded, so code that enlarges an array must convert the old
// value through findBoolArray without a length.
std::vector<bool> SaveStore::readBoolArray(std::string_view key, std::size_t length) const {
    return findBoolArray(key, length).value_or(std::vector<bool>(length, false));
}

std::vector<int> SaveStore::readIntArray(std::string_view key, std::size_t length) const {
    return findIntArray(key, length).value_or(std::vector<int>(length, 0));
}

std::vector<std::string> SaveStore::readStringArray(std::string_view key,
                                                    std::size_t length) const {
    return findStringArray(key, length).value_or(std::vector<std::string>(length));
}

// True also for a row whose value the find methods would refuse.
bool SaveStore::hasKey(std::string_view key) const {
    Row row;
    return lookup(key, row);
}

std::optional<ValueKind> SaveStore::kindOf(std::string_view key) const {
    Row row;
    if (!lookup(key, row)) return std::nullopt;
    const auto kind = static_cast<ValueKind>(row.kind);
    // Relies on the enumerators being numbered without gaps from Int to StringArray. A kind added
    // outside that range would be reported as unknown here.
    if (row.kind < static_cast<int>(ValueKind::Int) ||
        row.kind > static_cast<int>(ValueKind::StringArray))
        return std::nullopt;
    return kind;
}

std::vector<std::string> SaveStore::keys() const {
    std::vector<std::string> out;
    if (!listAll_) return out;
    int rc;
    while ((rc = sqlite3_step(listAll_)) == SQLITE_ROW) {
        const void* p = sqlite3_column_blob(listAll_, 0);
        // Built from pointer and size, so a key containing a zero byte comes back whole and can be
        // looked up again. The empty key is kept too.
        out.emplace_back(p ? static_cast<const char*>(p) : "",
                         static_cast<std::size_t>(sqlite3_column_bytes(listAll_, 0)));
    }
    if (rc != SQLITE_DONE) reportError("could not list the keys");
    sqlite3_reset(listAll_);
    return out;
}

// All typed writes end here. For Int, `data` must point to a std::int32_t. An existing key is
// replaced together with its kind. Each failure sets batchFailed_, which batch reads at its end;
// outside a batch the flag has no effect, since the next batch clears it.
bool SaveStore::writeRaw(std::string_view key, ValueKind kind, const void* data,
                         std::size_t size, bool asText) {
    if (!upsert_) {
        reportError("could not write key \"" + std::string(key) + "\"");
        batchFailed_ = true;
        return false;
    }
    // The bind calls take the size as an int, so a larger one would turn negative or wrap.
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        lastError_ = "save store " + path_ + ": value of key \"" + std::string(key) +
                     "\" is too large";
        if (!quiet_) std::cerr << "nuko: " << lastError_ << '\n';
        batchFailed_ = true;
        return false;
    }
    bindKey(upsert_, key);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(kind));
    if (kind == ValueKind::Int) {
        sqlite3_bind_int(upsert_, 3, *static_cast<const std::int32_t*>(data));
    } else if (asText) {
        sqlite3_bind_text(upsert_, 3, size ? static_cast<const char*>(data) : "",
                          static_cast<int>(size), SQLITE_STATIC);
    } else {
        // An empty value still needs a non-null pointer: a null one would store NULL, which the
        // find methods reject, and an empty array would read as absent.
        sqlite3_bind_blob(upsert_, 3, size ? data : "", static_cast<int>(size), SQLITE_STATIC);
    }
    const int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (rc != SQLITE_DONE) {
        reportError("could not write key \"" + std::string(key) + "\"");
        batchFailed_ = true;
        return false;
    }
    return true;
}

bool SaveStore::writeInt(std::string_view key, std::int32_t value) {
    return writeRaw(key, ValueKind::Int, &value, sizeof value, false);
}

bool SaveStore::writeString(std::string_view key, std::string_view value) {
    return writeRaw(key, ValueKind::String, value.data(), value.size(), true);
}

bool SaveStore::writeBoolArray(std::string_view key, const std::vector<bool>& value) {
    // std::vector<bool> has no contiguous storage to bind, so the values are packed first. The
    // local string outlives the write, as the uncopied binding requires.
    const std::string bytes = encodeBools(value);
    return writeRaw(key, ValueKind::BoolArray, bytes.data(), bytes.size(), false);
}

bool SaveStore::writeIntArray(std::string_view key, const std::vector<int>& value) {
    const std::string bytes = encodeInts(value);
    return writeRaw(key, ValueKind::IntArray, bytes.data(), bytes.size(), false);
}

bool SaveStore::writeStringArray(std::string_view key, const std::vector<std::string>& value) {
    // Checked before encoding, because the length prefix has only 32 bits. One oversized element
    // refuses the whole array and leaves the old value in place.
    for (const auto& s : value) {
        if (s.size() > std::numeric_limits<std::uint32_t>::max()) {
            lastError_ = "save store " + path_ + ": an element of key \"" + std::string(key) +
                         "\" is too large";
            if (!quiet_) std::cerr << "nuko: " << lastError_ << '\n';
            batchFailed_ = true;
            return false;
        }
    }
    const std::string bytes = encodeStrings(value);
    return writeRaw(key, ValueKind::StringArray, bytes.data(), bytes.size(), false);
}

// False both for a key that was not there and for an error, but only an error fails the batch.
// Deleting a missing key is therefore harmless.
bool SaveStore::deleteKey(std::string_view key) {
    if (!erase_) {
        reportError("could not delete key \"" + std::string(key) + "\"");
        batchFailed_ = true;
        return false;
    }
    bindKey(erase_, key);
    const int rc = sqlite3_step(erase_);
    // The change count is that of the last completed write, so it means something only after a
    // successful step.
    const bool removed = rc == SQLITE_DONE && sqlite3_changes(db_) > 0;
    sqlite3_reset(erase_);
    sqlite3_clear_bindings(erase_);
    if (rc != SQLITE_DONE) {
        reportError("could not delete key \"" + std::string(key) + "\"");
        batchFailed_ = true;
    }
    return removed;
}

bool SaveStore::deleteAll() {
    if (!eraseAll_) {
        reportError("could not delete the keys");
        batchFailed_ = true;
        return false;
    }
    // Succeeds on a store that is already empty, unlike deleteKey for a missing key.
    const int rc = sqlite3_step(eraseAll_);
    sqlite3_reset(eraseAll_);
    if (rc != SQLITE_DONE) {
        reportError("could not delete the keys");
        batchFailed_ = true;
        return false;
    }
    return true;
}

// Runs `writes` in one transaction, so the changes are stored together or not at all, with one
// commit instead of one per value. If the transaction cannot start, `writes` is not called.
bool SaveStore::batch(const std::function<void()>& writes) {
    if (batchDepth_ > 0) {
        // Joins the running batch: its failure fails the outer one.
        const bool failedBefore = batchFailed_;
        ++batchDepth_;
        // Lowers the depth on an exception as well. The exception then travels on to the outermost
        // call, which rolls back.
        struct Leave { int& depth; ~Leave() { --depth; } } leave{batchDepth_};
        writes();
        return failedBefore || !batchFailed_;
    }
    // IMMEDIATE takes the write lock now, so a conflict shows up before any write has run.
    if (!db_ || execSql(db_, "BEGIN IMMEDIATE") != SQLITE_OK) {
        reportError("could not start a batch of writes");
        return false;
    }
    batchDepth_ = 1;
    batchFailed_ = false;
    try {
        writes();
    } catch (...) {
        batchDepth_ = 0;
        execSql(db_, "ROLLBACK");
        throw;
    }
    batchDepth_ = 0;
    // A failed write does not stop the callback. If the second of three writes fails, the third
    // still runs, and then all of them are undone here.
    if (batchFailed_) {
        execSql(db_, "ROLLBACK");
        return false;
    }
    if (execSql(db_, "COMMIT") != SQLITE_OK) {
        reportError("could not commit a batch of writes");
        // A commit that failed can leave the transaction open: end it.
        if (!sqlite3_get_autocommit(db_)) execSql(db_, "ROLLBACK");
        return false;
    }
    return true;
}

nlohmann::json SaveStore::dump() const {
    nlohmann::json out = nlohmann::json::object();
    // The keys are collected first, which frees the listing statement before the lookups begin.
    // Lookups use the raw key and only the output uses the cleaned name, because the JSON library
    // throws on invalid UTF-8 when it prints. Rows of unknown kind or with undecodable values are
    // left out.
    for (const std::string& key : keys()) {
        const std::string name = sanitizeUtf8(key);
        const auto kind = kindOf(key);
        if (!kind) continue;
        switch (*kind) {
            case ValueKind::Int:
                if (auto v = findInt(key)) out[name] = *v;
                break;
            case ValueKind::String:
                if (auto v = findString(key)) out[name] = sanitizeUtf8(*v);
                break;
            case ValueKind::BoolArray:
                if (auto v = findBoolArray(key)) out[name] = *v;
                break;
            case ValueKind::IntArray:
                if (auto v = findIntArray(key)) out[name] = *v;
                break;
            case ValueKind::StringArray:
                if (auto v = findStringArray(key)) {
                    nlohmann::json arr = nlohmann::json::array();
                    for (const auto& s : *v) arr.push_back(sanitizeUtf8(s));
                    out[name] = std::move(arr);
                }
                break;
        }
    }
    return out;
}

}  // namespace eng
