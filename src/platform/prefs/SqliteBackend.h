// The SQLite settings file: opening with recovery from a bad file, loading, and batched writes.
#pragma once

#include <memory>
#include <string>

#include "PrefsBackend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace cb {

// The settings file inside the data directory.
inline constexpr const char* kPrefsFileName = "settings.db";
// Written to PRAGMA user_version; a file with a higher number is not ours to interpret.
inline constexpr int kPrefsFormatVersion = 1;

// Owns a prepared statement; statements are prepared once per connection and reset after use.
class SqliteStatement {
  public:
    SqliteStatement() = default;
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    int Prepare(sqlite3* db, const char* sql);
    void Finalize();
    sqlite3_stmt* Get() const { return mStmt; }

  private:
    sqlite3_stmt* mStmt = nullptr;
};

class SqliteBackend final : public PrefsBackend {
  public:
    struct OpenResult {
        std::unique_ptr<SqliteBackend> backend;  // null when status is Failed
        PrefsOpenStatus status = PrefsOpenStatus::Failed;
        std::string error;  // why it failed, or what was recovered from
        PrefMap values;
    };

    // Creates `dir` when missing and opens (or creates) the settings file in it. A file that
    // cannot be read is renamed aside with a time stamp and replaced by an empty one.
    static OpenResult Open(const std::string& dir);

    ~SqliteBackend() override;

    bool Write(bool clearAll, std::span<const PrefChange> changes, std::string& error) override;
    const std::string& FilePath() const override { return mPath; }

  private:
    SqliteBackend(sqlite3* db, std::string path);
    int PrepareStatements();
    bool WriteChange(const PrefChange& change, std::string& error);

    sqlite3* mDb;
    std::string mPath;
    SqliteStatement mBegin;
    SqliteStatement mCommit;
    SqliteStatement mRollback;
    SqliteStatement mUpsert;
    SqliteStatement mDelete;
    SqliteStatement mDeleteAll;
};

}  // namespace cb
