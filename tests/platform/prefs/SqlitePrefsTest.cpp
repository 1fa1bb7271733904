// The settings file: when values reach it, crash safety, recovery from bad files, bad locations.
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "PrefsTestDir.h"
#include "platform/prefs/Prefs.h"

namespace cb {
namespace {

// A second, independent connection to a settings file, as another program would see it.
class RawDb {
  public:
    // Creates the database if it is missing, which some bad-file cases use to build their file.
    // The check is an EXPECT because an ASSERT returns from the function and cannot be used in a
    // constructor.
    explicit RawDb(const std::string& path) {
        EXPECT_EQ(sqlite3_open_v2(path.c_str(), &mDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
                  SQLITE_OK);
    }
    // Also right after a failed open, since SQLite accepts a null handle here.
    ~RawDb() { sqlite3_close_v2(mDb); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void Exec(const char* sql) {
        char* err = nullptr;
        ASSERT_EQ(sqlite3_exec(mDb, sql, nullptr, nullptr, &err), SQLITE_OK)
            << (err ? err : "") << " in " << sql;
    }
    // Column 0 of the first row as text, or "<none>".
    std::string Text(const char* sql, const std::string& bind = {}) {
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(mDb, sql, -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(mDb);
        // An empty bind means the statement has no parameter. SQLITE_TRANSIENT makes SQLite take
        // its own copy of the text.
        if (!bind.empty())
            sqlite3_bind_text(stmt, 1, bind.data(), static_cast<int>(bind.size()), SQLITE_TRANSIENT);
        std::string out = "<none>";
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            // SQLite converts numbers to text here, so a stored integer 250 is compared as "250".
            const unsigned char* t = sqlite3_column_text(stmt, 0);
            out = t != nullptr ? reinterpret_cast<const char*>(t) : "<null>";
        }
        // Comes after the copy into out, because the column's text belongs to the statement.
        sqlite3_finalize(stmt);
        return out;
    }
    std::string ValueOf(const std::string& key) {
        return Text("SELECT value FROM prefs WHERE key = ?1", key);
    }

  private:
    sqlite3* mDb = nullptr;
};

// Gives the tests their own suite name and the bad-file fixture a base to derive from.
class SqlitePrefsTest : public testing::PrefsTestDir {};

TEST_F(SqlitePrefsTest, MissingDirectoryIsCreatedAndReopened) {
    // None of the three levels exists yet, so the store has to create the whole chain.
    const std::string dir = Dir("a/b/cellbreak");
    {
        auto store = PrefsStore::OpenSqlite(dir);
        EXPECT_EQ(store->OpenStatus(), PrefsOpenStatus::Created) << store->LastError();
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_EQ(store->FilePath(), DbPath("a/b/cellbreak"));
        // Left unsaved on purpose, so that only closing the store at the end of the scope can
        // write it.
        store->SetInt("VictoryNumber", 3);
    }
    auto store = PrefsStore::OpenSqlite(dir);
    EXPECT_EQ(store->OpenStatus(), PrefsOpenStatus::Opened);
    EXPECT_EQ(store->GetInt("VictoryNumber"), 3);  // closing the store saved it
    EXPECT_TRUE(store->LastError().empty());
}

TEST_F(SqlitePrefsTest, ChangesReachTheFileOnlyOnSaveInWalMode) {
    auto store = PrefsStore::OpenSqlite(Dir());
    store->SetInt("GameCoins", 250);
    // Opened while the store is still open and holds an unsaved change, so it sees only what has
    // been committed.
    RawDb raw(DbPath());
    EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(raw.ValueOf("GameCoins"), "<none>");
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(raw.ValueOf("GameCoins"), "250");
    // Integers are marked with type 1 in the file.
    EXPECT_EQ(raw.Text("SELECT type FROM prefs WHERE key = ?1", "GameCoins"), "1");
}

TEST_F(SqlitePrefsTest, OnlyChangedKeysAreWritten) {
    auto store = PrefsStore::OpenSqlite(Dir());
    store->SetInt("a", 1);
    store->SetInt("b", 1);
    ASSERT_TRUE(store->Save());
    RawDb raw(DbPath());
    // Changes the row behind the store's back. If the next save rewrote every key, a would go back
    // to 1.
    raw.Exec("UPDATE prefs SET value = 99 WHERE key = 'a'");
    store->SetInt("b", 2);
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(raw.ValueOf("a"), "99");  // untouched since the store did not change it
    EXPECT_EQ(raw.ValueOf("b"), "2");
}

TEST_F(SqlitePrefsTest, AFailedSaveWritesNothingAndKeepsTheChangesForTheNextTry) {
    auto store = PrefsStore::OpenSqlite(Dir());
    store->SetInt("kept", 1);
    // Puts one row in the file, so the failing batch below has something to delete.
    ASSERT_TRUE(store->Save());
    RawDb raw(DbPath());
    // Makes SQLite refuse a single key. ABORT undoes only the refused statement, so the rows
    // written before it disappear only if the store rolls back the whole batch.
    raw.Exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'poison'"
        " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // Enough keys that some are written before the refused one, whatever the batch order.
    constexpr int kKeys = 50;
    for (int i = 0; i < kKeys; ++i) store->SetInt("k" + std::to_string(i), i);
    store->SetInt("poison", 1);
    // Adds a delete to the failing batch, since deletes must be undone along with the inserts.
    store->DeleteKey("kept");
    testing::LogCapture log;
    EXPECT_FALSE(store->Save());
    // A second failure in a row, to show that the warning is logged once and not at each try.
    EXPECT_FALSE(store->Save());
    EXPECT_EQ(log.Count("settings: save failed, changes kept for the next try"), 1u);
    EXPECT_NE(store->LastError().find("refused"), std::string::npos) << store->LastError();
    // Only the earlier row is left: none of the 50 keys got through and the delete did not stick.
    EXPECT_EQ(raw.Text("SELECT count(*) FROM prefs"), "1");
    EXPECT_EQ(raw.ValueOf("kept"), "1");
    // 52 pending changes: the 50 numbered keys, the refused key and the delete.
    EXPECT_EQ(store->DirtyCount(), kKeys + 2u);

    raw.Exec("DROP TRIGGER refuse");
    EXPECT_TRUE(store->Save()) << store->LastError();
    EXPECT_EQ(log.Count("settings: saving works again"), 1u);
    EXPECT_TRUE(store->LastError().empty());
    // 51 rows: the 50 numbered keys and the formerly refused one, with the deleted row gone.
    EXPECT_EQ(raw.Text("SELECT count(*) FROM prefs"), std::to_string(kKeys + 1));
    EXPECT_EQ(raw.ValueOf("k49"), "49");
    EXPECT_EQ(raw.ValueOf("poison"), "1");
    EXPECT_EQ(raw.ValueOf("kept"), "<none>");
}

// A program that dies between frames (no destructors, no exit save) loses only the changes made
// after its last Save().
TEST_F(SqlitePrefsTest, ACrashLosesOnlyTheUnsavedFrame) {
    const std::string dir = Dir();
    // Forks before this test opens any store, because an SQLite connection must not be carried
    // into a child process.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = PrefsStore::OpenSqlite(dir);
        for (int frame = 1; frame <= 3; ++frame) {
            store->SetInt("FrameCount", frame);
            store->SetString("Frame" + std::to_string(frame), "seen");
            // Saves after frames 1 and 2 only, so frame 3 is still pending at the end. Exit code 1
            // tells the parent that a save failed.
            if (frame < 3 && !store->Save()) _exit(1);
        }
        _exit(0);
    }
    int status = 0;
    // The child must be gone before the parent opens the same file.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    auto store = PrefsStore::OpenSqlite(dir);
    EXPECT_EQ(store->OpenStatus(), PrefsOpenStatus::Opened) << store->LastError();
    // The last saved frame; 3 would mean that unsaved data reached the file, 1 that a save was
    // lost.
    EXPECT_EQ(store->GetInt("FrameCount"), 2);
    EXPECT_TRUE(store->HasKey("Frame1"));
    EXPECT_TRUE(store->HasKey("Frame2"));
    EXPECT_FALSE(store->HasKey("Frame3"));
}

// A copy of the files as they lie on disk right after a save is a complete, readable store.
TEST_F(SqlitePrefsTest, FilesCopiedAfterASaveHoldThatSave) {
    auto store = PrefsStore::OpenSqlite(Dir());
    store->SetFloat("Sensitivity", 4.5f);
    ASSERT_TRUE(store->Save());
    // A later change that was not saved, which must not turn up in the copy.
    store->SetFloat("Sensitivity", 1.f);
    std::filesystem::create_directories(Dir("copy"));
    // In WAL mode the newest commits can still be in the -wal file, so the main file alone might
    // miss the save. The shared-memory file is left out because SQLite can rebuild it.
    for (const char* suffix : {"", "-wal"}) {
        if (std::filesystem::exists(DbPath() + suffix)) {
            std::filesystem::copy_file(DbPath() + suffix, DbPath("copy") + suffix);
        }
    }
    auto copy = PrefsStore::OpenSqlite(Dir("copy"));
    EXPECT_EQ(copy->OpenStatus(), PrefsOpenStatus::Opened) << copy->LastError();
    EXPECT_EQ(copy->GetFloat("Sensitivity"), 4.5f);
}

struct BadFileCase {
    const char* name;
    // Called with the directory already in place; it must leave the unusable file, or whatever
    // else blocks the path, at dbPath.
    std::function<void(const std::string& dbPath)> make;
    bool comparesBytes;  // the moved-aside file must hold exactly what was there
};

// Makes GoogleTest print the case's name instead of a dump of its bytes.
void PrintTo(const BadFileCase& c, std::ostream* os) {
    *os << c.name;
}

std::string ValidDbBytes(const std::string& scratchDir) {
    {
        // The inner scope closes the store before the file is read, which saves the values and
        // lets SQLite fold its log into the main file. 200 values of 100 bytes fill several pages,
        // so later damage is sure to hit data.
        auto store = PrefsStore::OpenSqlite(scratchDir);
        for (int i = 0; i < 200; ++i) store->SetString("k" + std::to_string(i), std::string(100, 'v'));
    }
    return testing::ReadFile(scratchDir + "/settings.db");
}

class SqlitePrefsBadFileTest : public SqlitePrefsTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(SqlitePrefsBadFileTest, IsMovedAsideAndTheGameStartsFromDefaults) {
    // The store would create this directory itself, but the bad file has to be there first.
    std::filesystem::create_directories(Dir());
    GetParam().make(DbPath());
    // Taken before the store touches the path. A directory in the way has no bytes to read, so it
    // gives an empty string.
    const std::string before = std::filesystem::is_regular_file(DbPath()) ? testing::ReadFile(DbPath()) : "";
    {
        testing::LogCapture log;
        auto store = PrefsStore::OpenSqlite(Dir());
        // Checks the new name only up to the suffix after ".corrupt-", which the test leaves open.
        EXPECT_EQ(log.Count("; moved aside to " + DbPath() + ".corrupt-"), 1u);
        EXPECT_EQ(log.Count("starting from defaults"), 1u);
        EXPECT_EQ(store->OpenStatus(), PrefsOpenStatus::Recovered) << store->LastError();
        EXPECT_TRUE(store->IsPersistent());
        // Even a successful recovery fills LastError, so a caller can tell where the old file
        // went.
        EXPECT_NE(store->LastError().find("settings.db.corrupt-"), std::string::npos) << store->LastError();
        EXPECT_EQ(store->KeyCount(), 0u);
        EXPECT_EQ(store->GetInt("CharacterLevel", 1), 1);
        store->SetInt("CharacterLevel", 5);
        // The replacement file has to be usable at once, not only after a restart.
        EXPECT_TRUE(store->Save()) << store->LastError();
    }
    const auto aside = testing::FilesStartingWith(Dir(), "settings.db.corrupt-");
    // Stops the test unless there is exactly one, since the next check reads the first entry.
    ASSERT_EQ(aside.size(), 1u);
    if (GetParam().comparesBytes) {
        EXPECT_EQ(testing::ReadFile(aside[0]), before);
    }

    auto store = PrefsStore::OpenSqlite(Dir());
    // The second open must find the replacement in order and not recover again.
    EXPECT_EQ(store->OpenStatus(), PrefsOpenStatus::Opened) << store->LastError();
    EXPECT_EQ(store->GetInt("CharacterLevel", 1), 5);
}

const BadFileCase kBadFiles[] = {
    {"Garbage", [](const std::string& p) { testing::WriteFile(p, std::string(4096, '\x5a')); }, true},
    {"TextFile", [](const std::string& p) { testing::WriteFile(p, "GameCoins=100\n"); }, true},
    {"TruncatedDatabase",
     [](const std::string& p) {
         // The scratch directory lies beside the data directory, so its files are not counted
         // among those moved aside.
         const std::string bytes = ValidDbBytes(std::filesystem::path(p).parent_path().string() + "-scratch");
         testing::WriteFile(p, bytes.substr(0, bytes.size() / 2));
     },
     true},
    {"DamagedPages",
     [](const std::string& p) {
         std::string bytes = ValidDbBytes(std::filesystem::path(p).parent_path().string() + "-scratch");
         // Starts at byte 4104 and overwrites every seventh byte. The SQLite header at the front
         // stays intact, so the file still looks like a database and the damage only shows further
         // in.
         for (std::size_t i = 4096 + 8; i < bytes.size(); i += 7) bytes[i] = '\x7f';
         testing::WriteFile(p, bytes);
     },
     true},
    {"ForeignTableShape",
     [](const std::string& p) {
         RawDb raw(p);
         // A healthy database whose table has the right name but the wrong columns.
         raw.Exec("CREATE TABLE prefs (name TEXT, data BLOB)");
     },
     false},
    {"NewerFormat",
     [](const std::string& p) {
         RawDb raw(p);
         // Readable as a database, but marked with a format number that the store has to refuse.
         raw.Exec("PRAGMA user_version = 99");
     },
     false},
    {"DirectoryInTheWay", [](const std::string& p) { std::filesystem::create_directories(p + "/x"); }, false},
};

// The names become part of the test names, so they must be unique and made of letters and digits
// only.
INSTANTIATE_TEST_SUITE_P(Files, SqlitePrefsBadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlitePrefsTest, MalformedRowsAreIgnoredAndTheFileIsKept) {
    {
        // The store closes at the end of this scope, which creates the table and saves the good
        // row for the raw edits below.
        auto store = PrefsStore::OpenSqlite(Dir());
        store->SetInt("good", 7);
    }
    {
        RawDb raw(DbPath());
        // Type 1 promises an integer, but the value is text.
        raw.Exec("INSERT INTO prefs VALUES ('textInIntRow', 1, 'abc')");
        // The value is 2 to the power 40, too large for a 32-bit int.
        raw.Exec("INSERT INTO prefs VALUES ('tooWide', 1, 1099511627776)");
        // Type 3 marks a string, but the value is a blob.
        raw.Exec("INSERT INTO prefs VALUES ('blobString', 3, x'00ff')");
    }
    testing::LogCapture log;
    auto store = PrefsStore::OpenSqlite(Dir());
    EXPECT_EQ(store->OpenStatus(), PrefsOpenStatus::Opened) << store->LastError();
    EXPECT_EQ(log.Count("settings: ignored 3 malformed rows in " + DbPath()), 1u);
    EXPECT_EQ(store->GetInt("good"), 7);
    EXPECT_FALSE(store->HasKey("textInIntRow"));
    EXPECT_FALSE(store->HasKey("tooWide"));
    EXPECT_FALSE(store->HasKey("blobString"));
    // Three bad rows do not condemn the file; moving it aside would have lost the good row too.
    EXPECT_TRUE(testing::FilesStartingWith(Dir(), "settings.db.corrupt-").empty());
    store->SetInt("tooWide", 1);  // a fresh write replaces the unreadable row
    ASSERT_TRUE(store->Save());
    // Closes the first store before the file is opened again.
    store.reset();
    EXPECT_EQ(PrefsStore::OpenSqlite(Dir())->GetInt("tooWide"), 1);
}

// Locations where no settings file can be made, even with root rights.
TEST_F(SqlitePrefsTest, UnusableDirectoryGivesAClearErrorAndAMemoryOnlyStore) {
    // A regular file that the first case uses as if it were a parent directory.
    testing::WriteFile(Dir("plainfile"), "not a directory");
    struct Case {
        const char* name;
        std::string dir;
        std::string mentioned;  // what the error must name
    };
    const Case cases[] = {
        {"below a plain file", Dir("plainfile") + "/cellbreak", Dir("plainfile") + "/cellbreak"},
        {"no new files allowed", "/proc/self", "/proc/self/settings.db"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Skips the second case on systems without /proc, where the path might be an ordinary one.
        if (!std::filesystem::is_directory("/proc/self") && c.dir == "/proc/self") continue;
        testing::LogCapture log;
        auto store = PrefsStore::OpenSqlite(c.dir);
        EXPECT_EQ(store->OpenStatus(), PrefsOpenStatus::Failed);
        EXPECT_EQ(log.Count("settings are kept in memory only"), 1u);
        EXPECT_FALSE(store->IsPersistent());
        EXPECT_NE(store->LastError().find(c.mentioned), std::string::npos) << store->LastError();
        store->SetInt("GameCoins", 10);
        // Values still work for the rest of the session, even with no file behind them.
        EXPECT_EQ(store->GetInt("GameCoins"), 10);
        EXPECT_FALSE(store->Save());  // never reports a write that did not happen
        // The change stays pending because it was never written.
        EXPECT_EQ(store->DirtyCount(), 1u);
    }
    // The file in the way is left as it was, not replaced or moved aside.
    EXPECT_EQ(testing::ReadFile(Dir("plainfile")), "not a directory");
}

TEST_F(SqlitePrefsTest, EmptyDirectoryPathIsAnError) {
    auto store = PrefsStore::OpenSqlite("");
    // An empty path must fail and not quietly stand for the current directory.
    EXPECT_EQ(store->OpenStatus(), PrefsOpenStatus::Failed);
    EXPECT_FALSE(store->LastError().empty());
}

}  // namespace
}  // namespace cb
