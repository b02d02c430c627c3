#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SaveStore;
class Preferences;

// A stored value; the index of the alternative is the type tag kept beside it on disk.
using StoredValue = std::variant<int, bool, float, std::string>;

// "int", "bool", "float" or "string".
const char* storedTypeName(const StoredValue& value);

// One key this run wrote, with the last value it committed: the headless report's "store".
struct WrittenKey {
    std::string store;  // "save" or "preferences"
    std::string file;   // the save file's name ("temp3.es3"); empty for preferences
    std::string key;
    StoredValue value;
};

// The game's saved progress and preferences: one SQLite database file holding every named
// save file and the preferences as tables, so one transaction (StoreTransaction) can span
// both.
//
// Durability. The database runs in WAL mode with synchronous=FULL: a write outside a
// transaction scope is its own SQLite transaction, and the write-ahead log is synced to
// disk before the call returns. So a write that returned true survives the process being
// killed at any later moment, and a power loss too, as far as the disk honours fsync. A
// transaction scope is stored whole or not at all: a crash before its commit() returns
// leaves none of its writes; after it returns, all of them.
//
// Concurrency. Two processes may write the same file: each waits up to kBusyTimeoutMs for
// the other's lock, and a scope takes the write lock when it begins (BEGIN IMMEDIATE), so
// a read-modify-write inside a scope never loses another process's update. Within one
// process the store belongs to the main thread.
//
// fork(). A connection never crosses it: the process that opened it is recorded, and in
// any other process every call logs, stores nothing and returns its default; the inherited
// handle is dropped, never closed (closing it could checkpoint or remove the write-ahead
// log under the parent). Nor does the child open a connection of its own while it holds
// inherited ones: SQLite's lock bookkeeping came along with the memory, so the child's
// commits could vanish once the parent closes. open() fails there with a message saying so.
// Fork before opening any store, or exec() in the child.
//
// No cache. Every read asks the database, so after a rollback what the game reads is what
// the file holds.
//
// Damaged files. A file at the path that is not an SQLite database, or one that fails
// SQLite's quick check, is refused: open() returns false with a message naming the file,
// and the file (and any -wal beside it) is left exactly as it was. Nothing here ever
// deletes, truncates or rebuilds a database, so progress is never thrown away silently; the
// app reports the failure and exits, and the player or a developer decides what to do.
//
// Errors. Misuse and failures (not open, wrong process, disk errors, a key stored with
// another type) log one clear line through Log::line and return the caller's default.
class Storage {
public:
    static constexpr int kBusyTimeoutMs = 5000;

    Storage();  // out of line: SaveStore and Preferences are incomplete here
    ~Storage();
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    // Opens (creating when absent) the database at path, creating its folder too; a Storage
    // already open is closed first. Returns false, with error() set to one line naming the
    // path and the cause (and logged), when the folder cannot be made, the file or folder
    // cannot be written, it is not a sound database, or the process was forked with a store
    // open. Never throws.
    bool open(const std::filesystem::path& path);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    const std::string& error() const { return error_; }
    const std::filesystem::path& path() const { return path_; }

    // The named save file; the reference stays valid as long as this Storage.
    SaveStore& save(std::string_view file);
    Preferences& preferences();

    // PRAGMA integrity_check: "ok" for a sound file, otherwise SQLite's findings.
    std::string integrityCheck();

    // Every key written (and committed) since open(), in order of first write.
    const std::vector<WrittenKey>& writtenKeys() const { return written_; }

    // The process-wide storage the game's static accessors use; null when none is set.
    // A Storage being destroyed clears itself from here.
    static void setCurrent(Storage* storage);
    static Storage* current();

private:
    friend class TypedTable;
    friend class StoreTransaction;

    // One prepared statement per operation and table; values are always bound.
    enum Stmt { GetSave, PutSave, GetPref, PutPref, Begin, Commit, Rollback, StmtCount };

    // file == nullptr addresses the preferences table. read() returns the stored value when
    // it has the fallback's type, else the fallback.
    StoredValue read(const std::string* file, std::string_view key, StoredValue fallback);
    bool write(const std::string* file, std::string_view key, StoredValue value);
    bool has(const std::string* file, std::string_view key);

    // StoreTransaction's scope bookkeeping: nested scopes join the outermost.
    void beginScope();
    bool endScope(bool commit);
    void abandonGroup(const char* why);  // rolls the whole group back now; why is logged

    // Open and in the opening process; otherwise logs (once per run for a foreign process).
    bool usable(const char* what, const std::string* file = nullptr, std::string_view key = {});
    bool fail(std::string message);  // sets error_, logs, closes; returns false
    bool run(Stmt stmt);             // a statement without values; logs a failure
    void rollbackIfActive();
    void record(WrittenKey&& entry);
    static std::string indexKey(const std::string* file, std::string_view key);
    static std::string where(const std::string* file, std::string_view key);  // for messages

    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmts_[StmtCount] = {};
    std::filesystem::path path_;
    std::string error_;
    pid_t owner_ = 0;         // the process that opened db_
    bool forkLogged_ = false;

    int depth_ = 0;           // open StoreTransaction scopes
    bool abandoned_ = false;  // the current group was rolled back; its scopes only unwind
    std::vector<WrittenKey> pending_;  // the group's writes, recorded when it commits

    std::vector<WrittenKey> written_;
    std::unordered_map<std::string, size_t> writtenIndex_;  // where(file, key) -> written_
    std::set<std::string> typeLogged_;                       // mismatches logged once each

    std::map<std::string, std::unique_ptr<SaveStore>, std::less<>> saves_;
    std::unique_ptr<Preferences> preferences_;
};

}  // namespace engine
