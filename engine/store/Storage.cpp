/*
 * Keeps typed values in one SQLite file through a fixed set of prepared statements. open() refuses
 * unsuitable files before anything writes, then sets the journal mode, creates the tables and
 * prepares the statements that read(), write() and has() bind and step. Each of those first passes
 * usable(), which turns away a closed store or a foreign process. Scopes share a single
 * transaction counted by depth_; once abandoned_ is set, the group has been rolled back and the
 * remaining scopes only unwind. Committed writes end up in written_, while those of an open scope
 * wait in pending_.
 */
#include "engine/store/Storage.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <thread>

#include "engine/core/Log.h"
#include "engine/store/Preferences.h"
#include "engine/store/SaveStore.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

Storage* g_current = nullptr;

// Connections this process opened and has not closed yet. A child forked while this is
// above zero inherits SQLite's per-process lock bookkeeping for those files along with the
// memory: a fresh connection it opened would believe it holds locks it does not, and a
// commit it made could be lost when the parent closes its own connection (the parent would
// think itself the last user and remove the write-ahead log). So such a child opens nothing.
pid_t g_connectionsPid = 0;
int g_connections = 0;

constexpr const char* kWritableHint = " (check that the file and its folder can be written)";

// The type column holds the StoredValue index; the value column has no declared type, so
// SQLite keeps each value in the storage class it was bound with.
constexpr const char* kSchema[] = {
    "CREATE TABLE IF NOT EXISTS save_values("
    " file TEXT NOT NULL, key TEXT NOT NULL, type INTEGER NOT NULL, value,"
    " PRIMARY KEY (file, key)) WITHOUT ROWID",
    "CREATE TABLE IF NOT EXISTS preferences("
    " key TEXT NOT NULL PRIMARY KEY, type INTEGER NOT NULL, value) WITHOUT ROWID",
};

// Indexed by Storage::Stmt. ?1 is the save file, ?2 the key, ?3 the type, ?4 the value.
constexpr const char* kSql[] = {
    "SELECT type, value FROM save_values WHERE file = ?1 AND key = ?2",
    "INSERT OR REPLACE INTO save_values (file, key, type, value) VALUES (?1, ?2, ?3, ?4)",
    "SELECT type, value FROM preferences WHERE key = ?2",
    "INSERT OR REPLACE INTO preferences (key, type, value) VALUES (?2, ?3, ?4)",
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
};

// The order must follow StoredValue's alternatives, because the index is the type tag on disk;
// reordering either would change the meaning of rows already stored.
constexpr const char* kTypeNames[] = {"int", "bool", "float", "string"};

// The index may come straight from a row and hold any 64-bit number, so it is range-checked before
// it is used.
const char* typeName(sqlite3_int64 index) {
    return index >= 0 && index < 4 ? kTypeNames[index] : "unknown";
}

// An empty file is a new database; anything else must start with SQLite's magic string.
bool looksLikeDatabase(const fs::path& path) {
    std::error_code ec;
    if (fs::file_size(path, ec) == 0 && !ec) return true;
    char header[16] = {};
    std::ifstream in(path, std::ios::binary);
    // The text is 15 characters and the comparison covers 16 bytes, so the terminating NUL must
    // match too. A non-empty file shorter than 16 bytes fails the read and is refused.
    return in.read(header, sizeof header) && std::memcmp(header, "SQLite format 3", 16) == 0;
}

int bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // SQLite takes the length as an int, so a longer text must be refused before the cast could
    // change its size.
    if (text.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return SQLITE_TOOBIG;
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive this call.
    return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()),
                             SQLITE_TRANSIENT);
}

// Runs one constant statement and joins the first column of its rows with "; " on one
// line, cut to a length a log line can carry; on failure out is SQLite's message.
int queryText(sqlite3* db, const char* sql, std::string& out) {
    out.clear();
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            if (!out.empty()) out += "; ";
            if (auto* text = sqlite3_column_text(stmt, 0)) out += reinterpret_cast<const char*>(text);
        }
    }
    // The message is copied before the statement is finalized, as later SQLite calls on the
    // connection may replace it.
    if (rc != SQLITE_DONE) out = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    std::replace(out.begin(), out.end(), '\n', ' ');
    if (out.size() > 300) out = out.substr(0, 300) + "...";
    return rc;
}

// The set-up statements of open(). Two processes opening one new file at once can get
// SQLITE_BUSY here without the busy handler being asked (SQLite's deadlock avoidance when
// both want to change the file's mode), so they are retried for the busy timeout.
// Returns SQLITE_DONE or the (extended) error code.
int setUp(sqlite3* db, const char* sql, std::string& out) {
    for (int waitedMs = 0;; waitedMs += 5) {
        const int rc = queryText(db, sql, out);
        // The mask reduces an extended code to its primary one: SQLITE_BUSY_SNAPSHOT is 517, and
        // 517 & 0xff is 5, SQLITE_BUSY. Only the 5 ms sleeps are counted, so the limit of 5000
        // allows 1000 sleeps and a last try after them; time spent in SQLite's own busy handler
        // comes on top.
        if ((rc & 0xff) != SQLITE_BUSY || waitedMs >= Storage::kBusyTimeoutMs) return rc;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Turns the value column of the current row into the alternative that type names. A value in the
// wrong storage class or out of range gives nullopt instead of being converted, so the caller
// falls back to its default.
std::optional<StoredValue> decode(sqlite3_stmt* stmt, size_t type) {
    const int column = sqlite3_column_type(stmt, 1);
    switch (type) {
        case 0:
        case 1: {
            if (column != SQLITE_INTEGER) return std::nullopt;
            const sqlite3_int64 v = sqlite3_column_int64(stmt, 1);
            if (type == 1) {
                if (v != 0 && v != 1) return std::nullopt;
                return StoredValue(std::in_place_type<bool>, v == 1);
            }
            // SQLite integers have 64 bits: a stored 3000000000 is above the int maximum of
            // 2147483647 and is rejected, where the cast would yield a different number.
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                return std::nullopt;
            return StoredValue(std::in_place_type<int>, static_cast<int>(v));
        }
        case 2:
            if (column != SQLITE_FLOAT) return std::nullopt;
            return StoredValue(std::in_place_type<float>,
                               static_cast<float>(sqlite3_column_double(stmt, 1)));
        case 3: {
            if (column != SQLITE_TEXT) return std::nullopt;
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
            // The byte count is passed along so that a string with a NUL inside is not cut short
            // there.
            return StoredValue(std::in_place_type<std::string>, text ? text : "",
                               static_cast<size_t>(sqlite3_column_bytes(stmt, 1)));
        }
    }
    return std::nullopt;
}

}  // namespace

const char* storedTypeName(const StoredValue& value) {
    return typeName(static_cast<sqlite3_int64>(value.index()));
}

Storage::Storage() = default;

Storage::~Storage() {
    // Keeps current() from returning a pointer to a destroyed Storage.
    if (g_current == this) g_current = nullptr;
    if (depth_ > 0) Log::line("store: destroyed while a transaction scope is still open");
    close();
}

bool Storage::open(const fs::path& path) {
    // An open scope belongs to a transaction on the present connection. error_ is set directly
    // because fail() would close that connection.
    if (depth_ > 0) {
        error_ = "store: cannot reopen while a transaction scope is open";
        Log::line(error_);
        return false;
    }
    // The SaveStore and Preferences objects are kept across a reopen, so references handed out
    // earlier go on working with the new connection.
    close();
    path_ = path;
    error_.clear();
    written_.clear();
    writtenIndex_.clear();
    typeLogged_.clear();
    forkLogged_ = false;
    const std::string name = path.string();

    // In a forked child the close() above drops the inherited handle but leaves g_connections as
    // it was, so the count still reveals the fork here.
    if (g_connections > 0 && g_connectionsPid != getpid())
        return fail("store: cannot open '" + name + "' in process " + std::to_string(getpid()) +
                    ": it was forked while process " + std::to_string(g_connectionsPid) +
                    " had a store open, and store connections never cross fork() (fork "
                    "before opening any store, or exec() in the child)");

    std::error_code ec;
    const fs::path dir = path.parent_path();
    // A bare file name has an empty parent path and needs no folder.
    if (!dir.empty() && !fs::is_directory(dir, ec)) {
        fs::create_directories(dir, ec);
        if (ec || !fs::is_directory(dir, ec))
            return fail("store: cannot create the data folder '" + dir.string() +
                        "': " + (ec ? ec.message() : "not a directory"));
    }
    // Runs before SQLite touches the path, so a foreign file is turned away unopened by it. A path
    // that does not exist passes, and SQLite creates the file.
    const auto status = fs::status(path, ec);
    if (fs::exists(status)) {
        if (!fs::is_regular_file(status))
            return fail("store: '" + name + "' exists but is not a file");
        if (!looksLikeDatabase(path))
            return fail("store: '" + name +
                        "' is not a save database; it was left untouched (move it away to "
                        "start with a fresh store)");
    }

    // The owner and the count are set before the open so that, if it fails with a handle, fail()
    // reaches close(), which sees its own process, closes the handle and lowers the count.
    owner_ = getpid();
    g_connectionsPid = owner_;
    ++g_connections;  // sqlite3_open_v2 hands back a handle to close even when it fails
    if (const int rc = sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                       nullptr);
        rc != SQLITE_OK) {
        // With a null db_ close() returns at once, so the count has to be taken back here.
        if (!db_) --g_connections;  // out of memory: no handle came back
        return fail("store: cannot open '" + name + "': " +
                    (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)) + kWritableHint);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // SQLite may open a write-protected file read-only and still report success, so this is asked
    // separately.
    if (sqlite3_db_readonly(db_, "main") == 1)
        return fail("store: '" + name + "' is read-only" + kWritableHint);

    // Checked before anything writes, so a damaged file is refused exactly as it was found.
    std::string text;
    int rc = setUp(db_, "PRAGMA quick_check", text);
    const int primary = rc & 0xff;
    // A sound file gives the single row "ok"; other text lists the problems found. Errors of
    // another kind, such as a lock held too long, skip the steps below and are reported as "cannot
    // use".
    if ((rc == SQLITE_DONE && text != "ok") || primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB)
        return fail("store: '" + name + "' is damaged (" + text +
                    "); it was left untouched (move it away to start with a fresh store)");
    if (rc == SQLITE_DONE) rc = setUp(db_, "PRAGMA journal_mode=WAL", text);
    // SQLite answers with the mode now in force and can keep the old one without an error, so the
    // text is checked as well as the code.
    if (rc == SQLITE_DONE && text != "wal") {
        text = "no write-ahead log (journal mode " + text + ")";
        rc = SQLITE_ERROR;
    }
    // The synchronous setting belongs to the connection, not the file, so it is made on each open.
    // Each step runs only if the one before succeeded, which leaves the first failure's message in
    // text.
    for (const char* sql : {"PRAGMA synchronous=FULL", kSchema[0], kSchema[1]})
        if (rc == SQLITE_DONE) rc = setUp(db_, sql, text);
    if (rc != SQLITE_DONE)
        return fail("store: cannot use '" + name + "': " + text +
                    ((rc & 0xff) == SQLITE_READONLY || (rc & 0xff) == SQLITE_CANTOPEN
                         ? kWritableHint
                         : ""));
    // Preparing needs the tables to exist, so it comes after the schema. An existing table without
    // the expected columns fails here, since CREATE TABLE IF NOT EXISTS leaves it as it is.
    for (int i = 0; i < StmtCount; ++i) {
        if (sqlite3_prepare_v3(db_, kSql[i], -1, SQLITE_PREPARE_PERSISTENT, &stmts_[i], nullptr) !=
            SQLITE_OK)
            return fail("store: '" + name + "' has an unexpected layout: " + sqlite3_errmsg(db_));
    }
    return true;
}

void Storage::close() {
    if (!db_) return;
    if (getpid() != owner_) {
        // Another process's connection: closing it here could checkpoint or unlink the WAL
        // under the owner's feet. The handle is dropped unclosed; this process owns nothing.
        db_ = nullptr;
        for (auto*& stmt : stmts_) stmt = nullptr;
        return;
    }
    // The rollback needs the prepared statements, so it comes before they are finalized. depth_
    // stays as it is: the open scopes still unwind through endScope(), and the outermost commit()
    // returns false.
    if (depth_ > 0 && !abandoned_) {
        Log::line("store: closed inside a transaction scope; its writes were rolled back");
        abandonGroup(nullptr);
    }
    // SQLite puts off the real close while statements remain, so they go first. Slots that open()
    // never filled are null, which sqlite3_finalize ignores.
    for (auto*& stmt : stmts_) {
        sqlite3_finalize(stmt);
        stmt = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
    --g_connections;
}

// Callers pass a finished string, so SQLite's message has been copied out before close() releases
// the connection.
bool Storage::fail(std::string message) {
    Log::line(message);
    error_ = std::move(message);
    close();
    return false;
}

// Creates the accessor on first use without touching the database; a new name has no rows until
// something is written. The map holds pointers, so adding further names never moves a SaveStore
// already handed out.
SaveStore& Storage::save(std::string_view file) {
    auto it = saves_.find(file);
    if (it == saves_.end())
        it = saves_.emplace(std::string(file),
                            std::unique_ptr<SaveStore>(new SaveStore(*this, std::string(file))))
                 .first;
    return *it->second;
}

Preferences& Storage::preferences() {
    if (!preferences_) preferences_.reset(new Preferences(*this));
    return *preferences_;
}

std::string Storage::integrityCheck() {
    if (!usable("integrity check")) return "store not usable";
    std::string text;
    // The result code can be ignored: on failure text holds SQLite's error message, which is not
    // "ok" either.
    setUp(db_, "PRAGMA integrity_check", text);
    return text;
}

void Storage::setCurrent(Storage* storage) { g_current = storage; }
Storage* Storage::current() { return g_current; }

bool Storage::usable(const char* what, const std::string* file, std::string_view key) {
    if (db_ && getpid() == owner_) return true;
    const std::string action = std::string("store: ") + what + (key.empty() ? "" : " of " + where(file, key));
    if (!db_) {
        Log::line(action + " refused: the store is not open");
        return false;
    }
    // A foreign process logs this once until the next open() clears the flag, whereas a closed
    // store logs each refused call.
    if (!forkLogged_)
        Log::line(action + " refused: the connection belongs to process " +
                  std::to_string(owner_) + ", not " + std::to_string(getpid()) +
                  "; store connections never cross fork()");
    forkLogged_ = true;
    return false;
}

bool Storage::run(Stmt stmt) {
    const int rc = sqlite3_step(stmts_[stmt]);
    if (rc != SQLITE_DONE)
        Log::line(std::string("store: '") + kSql[stmt] + "' failed: " + sqlite3_errmsg(db_));
    // The reset makes the statement ready for its next run, so it is done after a failure too; the
    // message is read before it.
    sqlite3_reset(stmts_[stmt]);
    return rc == SQLITE_DONE;
}

// The fallback also states the type wanted, through its index, and is overwritten only by a value
// that decodes to that type. An int asked of a row tagged 2 gives the fallback and logs "holds a
// float value, read as int"; a row tagged 0 with an unusable value is logged as malformed. Each
// such key is logged once per open().
StoredValue Storage::read(const std::string* file, std::string_view key, StoredValue fallback) {
    if (!usable("read", file, key)) return fallback;
    sqlite3_stmt* stmt = stmts_[file ? GetSave : GetPref];
    if ((file && bindText(stmt, 1, *file) != SQLITE_OK) || bindText(stmt, 2, key) != SQLITE_OK) {
        Log::line("store: cannot look up " + where(file, key) + ": " + sqlite3_errmsg(db_));
        sqlite3_clear_bindings(stmt);
        return fallback;
    }
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const sqlite3_int64 stored = sqlite3_column_int64(stmt, 0);
        auto value = stored == static_cast<sqlite3_int64>(fallback.index())
                         ? decode(stmt, fallback.index())
                         : std::nullopt;
        if (value) {
            fallback = std::move(*value);
        } else if (typeLogged_.insert(indexKey(file, key)).second) {
            Log::line("store: " + where(file, key) + " holds " +
                      (stored == static_cast<sqlite3_int64>(fallback.index()) ? "a malformed "
                                                                               : "a ") +
                      typeName(stored) + " value, read as " + storedTypeName(fallback) +
                      "; the default is used");
        }
    } else if (rc != SQLITE_DONE) {
        Log::line("store: reading " + where(file, key) + " failed: " + sqlite3_errmsg(db_));
    }
    // An unreset SELECT would keep its read snapshot open, which holds back checkpoints of the
    // write-ahead log.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return fallback;
}

// Reports whether the row exists, whatever its type, so it can be true where read() returns the
// fallback. A failed lookup gives false, just like a missing key.
bool Storage::has(const std::string* file, std::string_view key) {
    if (!usable("look-up", file, key)) return false;
    sqlite3_stmt* stmt = stmts_[file ? GetSave : GetPref];
    bool found = false;
    if ((!file || bindText(stmt, 1, *file) == SQLITE_OK) && bindText(stmt, 2, key) == SQLITE_OK)
        found = sqlite3_step(stmt) == SQLITE_ROW;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return found;
}

bool Storage::write(const std::string* file, std::string_view key, StoredValue value) {
    if (!usable("write", file, key)) return false;
    // SQLite stores a NaN as NULL, which decode() would reject on the next read.
    if (const float* f = std::get_if<float>(&value); f && std::isnan(*f)) {
        Log::line("store: write of " + where(file, key) + " refused: the value is NaN");
        return false;
    }
    // After the rollback the connection is back in autocommit, so a write let through here would
    // be stored on its own, outside its group.
    if (depth_ > 0 && abandoned_) {
        Log::line("store: write of " + where(file, key) +
                  " refused: its transaction was already rolled back");
        return false;
    }
    sqlite3_stmt* stmt = stmts_[file ? PutSave : PutPref];
    int rc = file ? bindText(stmt, 1, *file) : SQLITE_OK;
    if (rc == SQLITE_OK) rc = bindText(stmt, 2, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(stmt, 3, static_cast<sqlite3_int64>(value.index()));
    if (rc == SQLITE_OK) {
        // Binds each alternative in the storage class decode() expects: bool and int as integers,
        // float as a double. Every float fits a double exactly, so the cast back returns the same
        // value.
        rc = std::visit(
            [stmt](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::string>) return bindText(stmt, 4, v);
                else if constexpr (std::is_same_v<T, float>) return sqlite3_bind_double(stmt, 4, v);
                else return sqlite3_bind_int64(stmt, 4, static_cast<sqlite3_int64>(v));
            },
            value);
    }
    // Outside a scope this step also commits the write.
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt) == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR;
    std::string error = rc == SQLITE_OK ? "" : sqlite3_errmsg(db_);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc != SQLITE_OK) {
        Log::line("store: writing " + where(file, key) + " failed: " + error);
        // One failed write gives up the whole group, so a later commit() cannot store just part of
        // it.
        if (depth_ > 0) abandonGroup("a write failed");
        return false;
    }
    WrittenKey entry{file ? "save" : "preferences", file ? *file : "", std::string(key),
                     std::move(value)};
    // Writes inside a scope wait until the commit, so writtenKeys() never lists one that was
    // rolled back.
    if (depth_ > 0) pending_.push_back(std::move(entry));
    else record(std::move(entry));
    return true;
}

// Only the outermost scope begins a transaction. If that fails, the group starts out abandoned:
// reads still work, writes are refused and commit() returns false.
void Storage::beginScope() {
    if (depth_++ > 0) return;
    abandoned_ = false;
    pending_.clear();
    if (!usable("transaction") || !run(Begin)) abandoned_ = true;
}

bool Storage::endScope(bool commit) {
    if (depth_ == 0) return false;
    if (!commit) abandonGroup(depth_ > 1 ? "an inner scope ended without commit" : nullptr);
    // Closing an inner scope stores nothing: going from depth 2 to 1 only reports whether the
    // group is still whole.
    if (--depth_ > 0) return !abandoned_;
    bool stored = false;
    if (!abandoned_ && db_ && getpid() == owner_) {
        stored = run(Commit);
        // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail.
        if (!stored) rollbackIfActive();
    }
    if (stored)
        for (auto& entry : pending_) record(std::move(entry));
    pending_.clear();
    abandoned_ = false;
    return stored;
}

// Repeated calls do nothing, so the first reason is the one logged. depth_ is untouched, as each
// scope still has to end.
void Storage::abandonGroup(const char* why) {
    if (abandoned_) return;
    abandoned_ = true;
    pending_.clear();
    rollbackIfActive();
    if (why) Log::line(std::string("store: transaction rolled back: ") + why);
}

void Storage::rollbackIfActive() {
    // Some errors, such as a full disk, can make SQLite roll back by itself; a ROLLBACK after that
    // would only fail.
    if (db_ && getpid() == owner_ && !sqlite3_get_autocommit(db_)) run(Rollback);
}

void Storage::record(WrittenKey&& entry) {
    const bool save = entry.store == "save";
    // For a new key the current size is the position push_back is about to fill. A key written
    // again keeps its first position and takes the newer value; entries are never removed singly,
    // so stored positions stay right.
    auto [it, added] = writtenIndex_.try_emplace(indexKey(save ? &entry.file : nullptr, entry.key),
                                                 written_.size());
    if (added) written_.push_back(std::move(entry));
    else written_[it->second].value = std::move(entry.value);
}

// The prefix keeps preferences apart from save files, and the NUL marks where the file name ends:
// file "a" with key "bc" and file "ab" with key "c" would otherwise both give "sabc".
std::string Storage::indexKey(const std::string* file, std::string_view key) {
    std::string id = file ? "s" + *file : "p";
    id += '\0';
    id += key;
    return id;
}

std::string Storage::where(const std::string* file, std::string_view key) {
    return file ? "key '" + std::string(key) + "' of save file '" + *file + "'"
                : "preference '" + std::string(key) + "'";
}

}  // namespace engine
