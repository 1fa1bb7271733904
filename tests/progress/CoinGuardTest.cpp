// The coin tamper guard: outside edits read as 0, the game's own operations keep the balance, and
// the per-installation key lives beside the settings file.
#include <sys/stat.h>

#include <filesystem>

#include "ProgressTestStore.h"
#include "progress/RewardCalcer.h"
#include "progress/UserDataController.h"
#include "progress/UserDataKit.h"

namespace {

using cb::Prefs;
using progress_testing::MemoryStoreTest;
using progress_testing::SettingsDirTest;
using UDC = UserDataController;

// Changes the coin balance through UserDataController, UserDataKit and RewardCalcer, edits the
// stored keys directly through Prefs, and checks what is read afterwards. The balance is stored
// under GameCoins and its digest under GameCoinsGuard. UDC::GetCoins compares the two and resets a
// balance that does not match to 0, while UserDataKit::GetCoins returns the stored number
// unchecked. The first fixture works on a memory store; CoinGuardFileTest opens SQLite stores on
// disk, where the key file comes into play.
class CoinGuardTest : public MemoryStoreTest {};

TEST_F(CoinGuardTest, TheGamesOwnOperationsKeepTheBalance) {
    UDC::FirstLoadSetting();
    UDC::SetCoins(500);
    UDC::AddCoins(250);
    UDC::SubCoins(100);
    EXPECT_EQ(UDC::GetCoins(), 650);
    EXPECT_TRUE(UserDataKit::SubCoins(50));
    // This setter has to renew the digest as well, or the guarded read at the end would answer 0.
    UserDataKit::SetCoins(UserDataKit::GetCoins() + 1);
    RewardCalcer{}.AddCoins(9);
    EXPECT_TRUE(RewardCalcer{}.SubCoins(10));
    // From 650: minus 50 is 600, plus 1 is 601, plus 9 is 610, minus 10 is 600.
    EXPECT_EQ(UDC::GetCoins(), 600);
}

TEST_F(CoinGuardTest, OutsideEditsReadAsZero) {
    struct Edit {
        const char* what;
        void (*apply)();
    } edits[] = {
        {"balance raised", [] { Prefs::SetInt("GameCoins", 99999); }},
        {"digest removed", [] { Prefs::DeleteKey("GameCoinsGuard"); }},
        {"digest garbled", [] { Prefs::SetString("GameCoinsGuard", "00ff"); }},
        {"balance stored as text", [] { Prefs::SetString("GameCoins", "1200"); }},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        // Stores a matching pair again, since the previous edit left a balance of 5; each edit
        // thus starts from a good 500.
        UDC::SetCoins(500);
        e.apply();
        EXPECT_EQ(UDC::GetCoins(), 0);
        EXPECT_EQ(UserDataKit::GetCoins(), 0);  // the reset is stored, not just answered
        UDC::AddCoins(5);
        EXPECT_EQ(UDC::GetCoins(), 5);  // and the guard keeps working afterwards
    }
}

TEST_F(CoinGuardTest, TheDisplayReadIsUnguardedButSpendingIsNot) {
    UDC::SetCoins(100);
    Prefs::SetInt("GameCoins", 5000);
    EXPECT_EQ(UserDataKit::GetCoins(), 5000);  // what the HUD shows until a guarded read
    // The stored 5000 would cover 1000, so the refusal shows that spending goes through the guard,
    // which also resets the stored balance.
    EXPECT_FALSE(UserDataKit::SubCoins(1000));
    EXPECT_EQ(UserDataKit::GetCoins(), 0);
}

TEST_F(CoinGuardTest, SpendingChecksTheBalanceFirst) {
    UDC::SetCoins(99);
    // One coin short: the refusal must leave the balance as it was, through either class.
    EXPECT_FALSE(UserDataKit::SubCoins(100));
    EXPECT_EQ(UserDataKit::GetCoins(), 99);
    EXPECT_FALSE(RewardCalcer{}.SubCoins(100));
    EXPECT_EQ(UDC::GetCoins(), 99);
}

TEST_F(CoinGuardTest, AFreshOrWipedStoreReadsZeroWithoutWriting) {
    EXPECT_EQ(UDC::GetCoins(), 0);
    // Reading a missing balance answers 0 without creating the key, so a plain read leaves a fresh
    // store fresh.
    EXPECT_FALSE(Prefs::HasKey("GameCoins"));
    UDC::FirstLoadSetting();
    UDC::SetCoins(300);
    // Takes the balance, the digest and the first-run flag together, so the store counts as new
    // again, not as edited.
    Prefs::DeleteAll();
    EXPECT_EQ(UDC::GetCoins(), 0);
    UDC::FirstLoadSetting();
    UDC::AddCoins(20);
    EXPECT_EQ(UDC::GetCoins(), 20);
}

// Resetting the first-run flag and the digest does not let the set-up seal an edited balance.
TEST_F(CoinGuardTest, FirstRunSetUpDoesNotBlessAnEditedBalance) {
    UDC::FirstLoadSetting();
    UDC::SetCoins(10);
    // Without the flag, FirstLoadSetting does its first-run work again, this time over a balance
    // that is already there.
    Prefs::DeleteKey("FirstLoadGameSetting_V_1_2");
    Prefs::DeleteKey("GameCoinsGuard");
    Prefs::SetInt("GameCoins", 888888);
    UDC::FirstLoadSetting();
    EXPECT_EQ(UDC::GetCoins(), 0);
}

class CoinGuardFileTest : public SettingsDirTest {};

TEST_F(CoinGuardFileTest, ValuesSurviveARestartOnTheSqliteStore) {
    ASSERT_NE(Prefs::OpenSqlite(Dir("install")), cb::PrefsOpenStatus::Failed);
    UDC::FirstLoadSetting();
    UDC::SetCoins(4321);
    UDC::SetCharacterExp(1000);
    UDC::SetCharacterLevel(5);
    UDC::ProcessOneWeaponEquipTap("AK47");
    UDC::SetMyNickName("Jail_Bird");
    UDC::SetFightingStatisticsValue(FightingStatisticsTag::tTotalHeadshotKill, 12);
    UDC::VerifyFightingStatisticsRewardGot(FightingStatisticsTag::tTotalHeadshotKill, 1);
    UDC::UpgradeWeapon("UZI", 1);
    Prefs::SetFloat("Sensitivity", 2.5f);
    Prefs::Close();
    UDC::SetCoins(1);  // lands in the memory store that replaced the file

    ASSERT_EQ(Prefs::OpenSqlite(Dir("install")), cb::PrefsOpenStatus::Opened);
    // 4321 and not 1: the write made after Close did not reach the file.
    EXPECT_EQ(UDC::GetCoins(), 4321);
    EXPECT_EQ(UDC::GetCharacterExp(), 1000);
    EXPECT_EQ(UDC::GetCharacterLevel(), 5);
    EXPECT_EQ(UDC::GetCurEquippedWeaponNameList(), std::vector<std::string>{"AK47"});
    // The underscore was dropped when the name was set, so the stored form differs from the one
    // passed in.
    EXPECT_EQ(UDC::GetMyNickName(), "JailBird");
    EXPECT_EQ(UDC::GetFightingStatisticsValue(FightingStatisticsTag::tTotalHeadshotKill), 12);
    EXPECT_TRUE(UDC::HasEverGotFightingStatisticsReward(FightingStatisticsTag::tTotalHeadshotKill, 1));
    EXPECT_EQ(UDC::GetItemInfo("UZI", {}, false).mCurWeaponLevel, 1);
    // 2.5 has an exact float form, so equality is fair here, and the differing default of 3.2
    // would expose a lost key.
    EXPECT_EQ(Prefs::GetFloat("Sensitivity", 3.2f), 2.5f);
    EXPECT_EQ(Prefs::GetInt("FirstLoadGameSetting_V_1_2"), 1);
}

TEST_F(CoinGuardFileTest, KeyFileIsPrivateAndOutlivesAWipe) {
    ASSERT_NE(Prefs::OpenSqlite(Dir("install")), cb::PrefsOpenStatus::Failed);
    UDC::FirstLoadSetting();
    const std::filesystem::path key = std::filesystem::path(Dir("install")) / "coin-guard.key";
    struct stat st {};
    ASSERT_EQ(::stat(key.c_str(), &st), 0);
    // The mask strips the file-type bits; 0600 lets the owner read and write and gives nobody else
    // access.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);
    const auto before = std::filesystem::last_write_time(key);
    Prefs::DeleteAll();
    UDC::FirstLoadSetting();
    UDC::SetCoins(30);
    // An unchanged write time shows that the second set-up reused the key and did not make a new
    // one.
    EXPECT_EQ(std::filesystem::last_write_time(key), before);
    EXPECT_EQ(UDC::GetCoins(), 30);
}

// A settings file carried to another installation does not carry its key: its balance reads 0.
TEST_F(CoinGuardFileTest, ACopiedStoreReadsZeroElsewhere) {
    ASSERT_NE(Prefs::OpenSqlite(Dir("first")), cb::PrefsOpenStatus::Failed);
    UDC::FirstLoadSetting();
    UDC::SetCoins(7000);
    UDC::SetCharacterLevel(9);
    // The path has to be read before Close, which puts a memory store in place of the file.
    const std::string file = Prefs::Store().FilePath();
    Prefs::Close();
    std::filesystem::create_directories(Dir("second"));
    std::filesystem::copy_file(file,
                               std::filesystem::path(Dir("second")) / std::filesystem::path(file).filename());

    ASSERT_EQ(Prefs::OpenSqlite(Dir("second")), cb::PrefsOpenStatus::Opened);
    // The level came across with the copy, so the 0 below is due to the guard and not to an unread
    // file.
    EXPECT_EQ(UDC::GetCharacterLevel(), 9);
    EXPECT_EQ(UDC::GetCoins(), 0);
}

}  // namespace
