// The SQLite settings file: one row per key, written in one transaction per save.
#include "SqliteBackend.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <system_error>

#include "PrefsLog.h"

namespace fs = std::filesystem;

namespace cb {
namespace {

// The file layout is an external interface (docs/settings-store.md); change it only together
// with kPrefsFormatVersion and a migration. The type check is a range on purpose: an IN list would
// make every upsert build a temporary index, several times slower per row.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL CHECK (type BETWEEN 1 AND 3),"
    " value"
    ") WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";

// How long to wait for another process holding the file (a second copy of the game).
constexpr int kBusyTimeoutMs = 2000;

enum class Attempt { Ok, Unreadable, Failed };

struct DbHandle {
    sqlite3* db = nullptr;
    ~DbHandle() { Close(); }
    void Close() {
        if (db != nullptr) sqlite3_close_v2(db);
        db = nullptr;
    }
    sqlite3* Release() {
        sqlite3* out = db;
        db = nullptr;
        return out;
    }
};

// SQLite's message, plus the operating system's reason when a system call failed ("Permission
// denied" says more to a player than "unable to open database file").
std::string ErrorText(sqlite3* db, int rc) {
    std::string text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    const int sysErrno = db != nullptr ? sqlite3_system_errno(db) : 0;
    if (sysErrno != 0) text += ": " + std::generic_category().message(sysErrno);
    return text + " (code " + std::to_string(rc) + ")";
}

// Codes that mean the file itself is bad or cannot be read, as opposed to a passing condition
// (busy, out of memory or disk) that must never cost the player their settings.
Attempt Classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_IOERR:
        case SQLITE_READONLY:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:  // e.g. a table "prefs" of another shape
            return Attempt::Unreadable;
        default:
            return Attempt::Failed;
    }
}

// Runs a fixed statement to completion; `firstText` receives column 0 of the first row.
int RunStatic(sqlite3* db, const char* sql, std::string* firstText = nullptr) {
    SqliteStatement stmt;
    int rc = stmt.Prepare(db, sql);
    if (rc != SQLITE_OK) return rc;
    bool first = true;
    while ((rc = sqlite3_step(stmt.Get())) == SQLITE_ROW) {
        if (first && firstText != nullptr) {
            const unsigned char* text = sqlite3_column_text(stmt.Get(), 0);
            *firstText = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        }
        first = false;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool ReadValue(sqlite3_stmt* stmt, PrefValue& out) {
    if (sqlite3_column_type(stmt, 1) != SQLITE_INTEGER) return false;
    const sqlite3_int64 type = sqlite3_column_int64(stmt, 1);
    const int storage = sqlite3_column_type(stmt, 2);
    if (type == static_cast<int>(PrefType::Int) && storage == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
            return false;
        }
        out = static_cast<std::int32_t>(v);
        return true;
    }
    if (type == static_cast<int>(PrefType::Float)) {
        // SQLite stores a NaN as NULL, so NULL on a float row reads back as NaN.
        if (storage == SQLITE_NULL) {
            out = std::numeric_limits<float>::quiet_NaN();
            return true;
        }
        if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) return false;
        out = static_cast<float>(sqlite3_column_double(stmt, 2));
        return true;
    }
    if (type == static_cast<int>(PrefType::String) && storage == SQLITE_TEXT) {
        const unsigned char* text = sqlite3_column_text(stmt, 2);
        const int bytes = sqlite3_column_bytes(stmt, 2);
        out = std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes));
        return true;
    }
    return false;
}

// Reads every row. Rows that do not fit the layout are left in the file untouched and ignored.
int LoadAll(sqlite3* db, PrefMap& values, int& skipped) {
    SqliteStatement stmt;
    int rc = stmt.Prepare(db, kSelectAll);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt.Get())) == SQLITE_ROW) {
        PrefValue value;
        if (sqlite3_column_type(stmt.Get(), 0) != SQLITE_TEXT || !ReadValue(stmt.Get(), value)) {
            ++skipped;
            continue;
        }
        const unsigned char* key = sqlite3_column_text(stmt.Get(), 0);
        const int bytes = sqlite3_column_bytes(stmt.Get(), 0);
        values.insert_or_assign(
            std::string(reinterpret_cast<const char*>(key), static_cast<std::size_t>(bytes)),
            std::move(value));
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

Attempt Fail(sqlite3* db, int rc, const char* what, std::string& error) {
    error = std::string(what) + ": " + ErrorText(db, rc);
    return Classify(rc);
}

// Brings an open connection to the layout: WAL, schema, format version checked.
Attempt PrepareSchema(sqlite3* db, std::string& error) {
    std::string text;
    if (int rc = RunStatic(db, "PRAGMA journal_mode=WAL", &text); rc != SQLITE_OK) {
        return Fail(db, rc, "cannot switch to WAL", error);
    }
    if (text != "wal") prefs_detail::LogLine("settings: WAL journal not available, using \"" + text + "\"");
    // NORMAL in WAL mode: a committed frame survives a crash of the game; only a power loss may
    // roll back the last commits, and never corrupts the file.
    if (int rc = RunStatic(db, "PRAGMA synchronous=NORMAL"); rc != SQLITE_OK) {
        return Fail(db, rc, "cannot set synchronous mode", error);
    }
    if (int rc = RunStatic(db, "PRAGMA quick_check", &text); rc != SQLITE_OK) {
        return Fail(db, rc, "integrity check failed", error);
    }
    if (text != "ok") {
        error = "integrity check failed: " + text;
        return Attempt::Unreadable;
    }
    if (int rc = RunStatic(db, "PRAGMA user_version", &text); rc != SQLITE_OK) {
        return Fail(db, rc, "cannot read format version", error);
    }
    const int version = std::atoi(text.c_str());
    if (version > kPrefsFormatVersion) {
        error =
            "format version " + text + " is newer than this game's " + std::to_string(kPrefsFormatVersion);
        return Attempt::Unreadable;
    }
    if (sqlite3_db_readonly(db, "main") == 1) {
        error = "file is read-only";
        return Attempt::Unreadable;
    }
    if (int rc = RunStatic(db, kCreateTable); rc != SQLITE_OK)
        return Fail(db, rc, "cannot create table", error);
    if (version == 0) {
        if (int rc = RunStatic(db, "PRAGMA user_version=1"); rc != SQLITE_OK) {
            return Fail(db, rc, "cannot write format version", error);
        }
    }
    return Attempt::Ok;
}

Attempt TryOpen(const std::string& path, DbHandle& handle, PrefMap& values, std::string& error) {
    values.clear();
    int rc = sqlite3_open_v2(path.c_str(), &handle.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Fail(handle.db, rc, "cannot open", error);
    sqlite3_extended_result_codes(handle.db, 1);
    sqlite3_busy_timeout(handle.db, kBusyTimeoutMs);
    if (Attempt a = PrepareSchema(handle.db, error); a != Attempt::Ok) return a;
    int skipped = 0;
    if (rc = LoadAll(handle.db, values, skipped); rc != SQLITE_OK)
        return Fail(handle.db, rc, "cannot read", error);
    if (skipped > 0) {
        prefs_detail::LogLine("settings: ignored " + std::to_string(skipped) + " malformed rows in " + path);
    }
    return Attempt::Ok;
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// Renames the file (and its WAL, which belongs to it) to "<file>.corrupt-<UTC stamp>[-n]", so
// nothing is deleted and a person can still look at it. The shared-memory index is rebuilt by
// SQLite and is simply removed.
bool MoveAside(const std::string& path, std::string& target, std::string& error) {
    const std::string base = path + ".corrupt-" + UtcStamp();
    target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n) {
        target = base + "-" + std::to_string(n);
    }
    fs::rename(path, target, ec);
    if (ec) {
        error = "cannot move " + path + " aside: " + ec.message();
        return false;
    }
    if (fs::exists(path + "-wal", ec)) fs::rename(path + "-wal", target + "-wal", ec);
    fs::remove(path + "-shm", ec);
    return true;
}

}  // namespace

SqliteStatement::~SqliteStatement() {
    Finalize();
}

void SqliteStatement::Finalize() {
    sqlite3_finalize(mStmt);
    mStmt = nullptr;
}

int SqliteStatement::Prepare(sqlite3* db, const char* sql) {
    Finalize();
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &mStmt, nullptr);
}

SqliteBackend::OpenResult SqliteBackend::Open(const std::string& dir) {
    OpenResult result;
    if (dir.empty()) {
        result.error = "settings directory is an empty path";
        return result;
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir, ec)) {
        result.error =
            "cannot create settings directory " + dir + ": " + (ec ? ec.message() : "not a directory");
        return result;
    }
    const std::string path = (fs::path(dir) / kPrefsFileName).string();
    const bool existed = fs::exists(path, ec) || fs::exists(path + "-wal", ec);

    DbHandle handle;
    std::string why;
    Attempt attempt = TryOpen(path, handle, result.values, why);
    result.status = existed ? PrefsOpenStatus::Opened : PrefsOpenStatus::Created;
    if (attempt == Attempt::Unreadable && existed) {
        handle.Close();
        std::string target;
        std::string moveError;
        if (!MoveAside(path, target, moveError)) {
            result.error = "settings file " + path + " is unreadable (" + why + ") and " + moveError;
            result.status = PrefsOpenStatus::Failed;
            return result;
        }
        prefs_detail::LogLine("settings: " + path + " is unreadable (" + why + "); moved aside to " + target +
                              ", starting from defaults");
        result.error = "recovered from unreadable " + path + " (" + why + "), kept as " + target;
        result.status = PrefsOpenStatus::Recovered;
        attempt = TryOpen(path, handle, result.values, why);
    }
    if (attempt != Attempt::Ok) {
        result.error = "cannot use settings file " + path + ": " + why;
        result.status = PrefsOpenStatus::Failed;
        result.values.clear();
        return result;
    }
    std::unique_ptr<SqliteBackend> backend(new SqliteBackend(handle.Release(), path));
    if (int rc = backend->PrepareStatements(); rc != SQLITE_OK) {
        result.error = "cannot prepare settings statements: " + ErrorText(backend->mDb, rc);
        result.status = PrefsOpenStatus::Failed;
        result.values.clear();
        return result;
    }
    result.backend = std::move(backend);
    return result;
}

SqliteBackend::SqliteBackend(sqlite3* db, std::string path) : mDb(db), mPath(std::move(path)) {}

SqliteBackend::~SqliteBackend() {
    // Statements must be finalised before the connection closes; close_v2 would defer otherwise.
    for (SqliteStatement* stmt : {&mBegin, &mCommit, &mRollback, &mUpsert, &mDelete, &mDeleteAll}) {
        stmt->Finalize();
    }
    sqlite3_close_v2(mDb);
}

int SqliteBackend::PrepareStatements() {
    const std::pair<SqliteStatement*, const char*> all[] = {
        {&mBegin, "BEGIN IMMEDIATE"}, {&mCommit, "COMMIT"}, {&mRollback, "ROLLBACK"},
        {&mUpsert, kUpsert},          {&mDelete, kDelete},  {&mDeleteAll, kDeleteAll},
    };
    for (const auto& [stmt, sql] : all) {
        if (int rc = stmt->Prepare(mDb, sql); rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

namespace {

// Steps a cached statement once and leaves it reset with its bindings cleared.
int StepOnce(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

// An empty string_view may carry a null pointer, which SQLite would bind as NULL.
int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    return sqlite3_bind_text64(stmt, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

int BindValue(sqlite3_stmt* stmt, const PrefValue& value) {
    int rc = sqlite3_bind_int(stmt, 2, static_cast<int>(TypeOfValue(value)));
    if (rc != SQLITE_OK) return rc;
    if (const auto* i = std::get_if<std::int32_t>(&value)) return sqlite3_bind_int(stmt, 3, *i);
    if (const auto* f = std::get_if<float>(&value)) {
        return std::isnan(*f) ? sqlite3_bind_null(stmt, 3) : sqlite3_bind_double(stmt, 3, *f);
    }
    return BindText(stmt, 3, std::get<std::string>(value));
}

std::string ShortKey(std::string_view key) {
    constexpr std::size_t kShown = 64;
    return key.size() <= kShown ? std::string(key) : std::string(key.substr(0, kShown)) + "...";
}

}  // namespace

bool SqliteBackend::WriteChange(const PrefChange& change, std::string& error) {
    sqlite3_stmt* stmt = change.value != nullptr ? mUpsert.Get() : mDelete.Get();
    int rc = BindText(stmt, 1, change.key);
    if (rc == SQLITE_OK && change.value != nullptr) rc = BindValue(stmt, *change.value);
    if (rc == SQLITE_OK) {
        rc = StepOnce(stmt);
    } else {
        sqlite3_clear_bindings(stmt);
    }
    if (rc == SQLITE_OK) return true;
    // A value beyond SQLite's size limit can never be stored; letting it fail the whole batch
    // would stop every later save, so it alone is dropped from the file.
    if ((rc & 0xff) == SQLITE_TOOBIG) {
        prefs_detail::LogLine("settings: value of key \"" + ShortKey(change.key) +
                              "\" is too large to store");
        return true;
    }
    error = "cannot write key \"" + ShortKey(change.key) + "\": " + ErrorText(mDb, rc);
    return false;
}

bool SqliteBackend::Write(bool clearAll, std::span<const PrefChange> changes, std::string& error) {
    if (int rc = StepOnce(mBegin.Get()); rc != SQLITE_OK) {
        error = "cannot begin settings transaction: " + ErrorText(mDb, rc);
        return false;
    }
    bool ok = true;
    if (clearAll) {
        if (int rc = StepOnce(mDeleteAll.Get()); rc != SQLITE_OK) {
            error = "cannot clear settings: " + ErrorText(mDb, rc);
            ok = false;
        }
    }
    for (std::size_t i = 0; ok && i < changes.size(); ++i) ok = WriteChange(changes[i], error);
    if (ok) {
        if (int rc = StepOnce(mCommit.Get()); rc != SQLITE_OK) {
            error = "cannot commit settings: " + ErrorText(mDb, rc);
            ok = false;
        }
    }
    if (!ok && sqlite3_get_autocommit(mDb) == 0) StepOnce(mRollback.Get());
    return ok;
}

}  // namespace cb
