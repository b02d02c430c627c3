#pragma once
#include <sqlite3.h>

#include <string>

// A second, plain SQLite connection to a store's file: shows what is really on disk,
// independent of the Storage under test, and lets a test plant triggers.
class RawDatabase {
public:
    explicit RawDatabase(const std::string& path) {
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(db_, 5000);
    }
    ~RawDatabase() { sqlite3_close_v2(db_); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    bool exec(const std::string& sql) {
        return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    // Rows of the save table for a key (any file), plus rows of the preferences table.
    int rowsWithKey(const std::string& key) {
        return count("SELECT count(*) FROM save_values WHERE key = ?1", key) +
               count("SELECT count(*) FROM preferences WHERE key = ?1", key);
    }

private:
    int count(const char* sql, const std::string& key) {
        sqlite3_stmt* stmt = nullptr;
        int n = -1;
        if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(stmt) == SQLITE_ROW) n = sqlite3_column_int(stmt, 0);
        }
        sqlite3_finalize(stmt);
        return n;
    }

    sqlite3* db_ = nullptr;
};
