// The game-wide settings facade: backend switching, saving on switch and close, default location.
#include <cstdlib>
#include <optional>
#include <string>

#include "PrefsTestDir.h"
#include "platform/prefs/Prefs.h"

namespace cb {
namespace {

// Sets an environment variable for one scope and restores it afterwards.
class ScopedEnv {
  public:
    // A null value removes the variable, which is a different case from setting it to an empty
    // string.
    ScopedEnv(const char* name, const char* value) : mName(name) {
        // Copies the text, since the pointer from getenv may not survive the change below. If the
        // variable was unset, mOld stays empty and the destructor unsets it again.
        if (const char* old = std::getenv(name)) mOld = old;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (mOld) {
            setenv(mName, mOld->c_str(), 1);
        } else {
            unsetenv(mName);
        }
    }

  private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
    const char* mName;
    std::optional<std::string> mOld;
};

class PrefsFacadeTest : public testing::PrefsTestDir {
  protected:
    // Closes first, because closing saves into the directory that the base class then deletes.
    void TearDown() override {
        Prefs::Close();
        PrefsTestDir::TearDown();
    }
};

TEST_F(PrefsFacadeTest, WorksBeforeAnyBackendIsChosen) {
    // Drops whatever store is active, so the test starts from the fallback memory store.
    Prefs::Close();
    Prefs::SetInt("OnJump", 1);
    EXPECT_EQ(Prefs::GetInt("OnJump"), 1);
    // Saving to memory counts as success even though nothing is persistent.
    EXPECT_TRUE(Prefs::Save());
    EXPECT_FALSE(Prefs::Store().IsPersistent());
}

TEST_F(PrefsFacadeTest, CloseSavesAndReopenRestores) {
    ASSERT_EQ(Prefs::OpenSqlite(Dir()), PrefsOpenStatus::Created);
    Prefs::SetString("LocalMultiplayerNickName", "Robber");
    Prefs::SetFloat("Sensitivity", 2.5f);
    Prefs::Close();
    EXPECT_FALSE(Prefs::HasKey("Sensitivity"));  // back on a fresh memory store
    ASSERT_EQ(Prefs::OpenSqlite(Dir()), PrefsOpenStatus::Opened);
    EXPECT_EQ(Prefs::GetString("LocalMultiplayerNickName", "New Player"), "Robber");
    // The default differs from the stored 2.5, so a lost value would show up as 3.2.
    EXPECT_EQ(Prefs::GetFloat("Sensitivity", 3.2f), 2.5f);
}

TEST_F(PrefsFacadeTest, SwitchingBackendSavesThePreviousStore) {
    ASSERT_EQ(Prefs::OpenSqlite(Dir("first")), PrefsOpenStatus::Created);
    Prefs::SetInt("GameCoins", 40);
    // No Save was called: opening the second store must itself write the 40 to the first.
    ASSERT_EQ(Prefs::OpenSqlite(Dir("second")), PrefsOpenStatus::Created);
    EXPECT_FALSE(Prefs::HasKey("GameCoins"));
    Prefs::UseMemory();
    ASSERT_EQ(Prefs::OpenSqlite(Dir("first")), PrefsOpenStatus::Opened);
    EXPECT_EQ(Prefs::GetInt("GameCoins"), 40);
}

TEST_F(PrefsFacadeTest, DataWipeReachesTheFile) {
    ASSERT_EQ(Prefs::OpenSqlite(Dir()), PrefsOpenStatus::Created);
    Prefs::SetInt("GameCoins", 40);
    // Puts the coins in the file first, so that Close has a saved row to remove and not just a
    // pending write to forget.
    ASSERT_TRUE(Prefs::Save());
    Prefs::DeleteAll();
    Prefs::Close();
    Prefs::OpenSqlite(Dir());
    EXPECT_FALSE(Prefs::HasKey("GameCoins"));
}

TEST_F(PrefsFacadeTest, DefaultDataDirFollowsXdg) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string expected;
    };
    const Case cases[] = {
        {"/xdg/data", "/home/p", "/xdg/data/cellbreak"},
        {nullptr, "/home/p", "/home/p/.local/share/cellbreak"},
        {"", "/home/p", "/home/p/.local/share/cellbreak"},
        {"relative/data", "/home/p", "/home/p/.local/share/cellbreak"},  // XDG: relative paths are invalid
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        // Both variables are restored at the end of each pass, so no case sees the values of the
        // one before.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(Prefs::DefaultDataDir(), c.expected);
    }
}

TEST_F(PrefsFacadeTest, OpenDefaultUsesTheDataDirectory) {
    // The temporary string lives until the constructor returns, and setenv makes its own copy.
    ScopedEnv xdg("XDG_DATA_HOME", Dir("xdg").c_str());
    // Neither the xdg directory nor its subdirectory exists yet, so opening has to create both.
    EXPECT_EQ(Prefs::OpenDefault(), PrefsOpenStatus::Created);
    EXPECT_EQ(Prefs::Store().FilePath(), Dir("xdg") + "/cellbreak/settings.db");
}

}  // namespace
}  // namespace cb
