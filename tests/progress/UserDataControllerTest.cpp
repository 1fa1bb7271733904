// Saved-data rules: name cleaning, equip slots and taps, the limit raise, switches and start-up flags.
#include <algorithm>
#include <string>
#include <vector>

#include "ProgressTestStore.h"
#include "progress/UserDataController.h"
#include "progress/UserDataKit.h"

namespace {

using cb::Prefs;
using progress_testing::MemoryStoreTest;
using UDC = UserDataController;
using Names = std::vector<std::string>;

// The tests call the static UserDataController and UserDataKit functions and check what they
// return or what cb::Prefs then holds under the raw key. There is no object between the calls: the
// settings store from the base fixture is the only link, and the expectations count on it being
// empty when a test begins. Order matters inside a test, because some reads also write. Reading
// the equip list packs the slots and reading the equip limit can raise it, so raw slots are
// checked on the intended side of such a read.
class UserDataControllerTest : public MemoryStoreTest {
  protected:
    // Slot keys count from 1, so slots[0] goes to "CurWeaponEquiped_1". Only as many slots as the
    // list has are written.
    static void SetSlots(const Names& slots) {
        for (std::size_t i = 0; i < slots.size(); ++i) {
            Prefs::SetString("CurWeaponEquiped_" + std::to_string(i + 1), slots[i]);
        }
    }
    // Reads the raw keys rather than the controller's list, which would pack the slots and hide
    // the state being checked.
    static Names StoredSlots(int count) {
        Names out;
        for (int i = 1; i <= count; ++i)
            out.push_back(Prefs::GetString("CurWeaponEquiped_" + std::to_string(i)));
        return out;
    }
};

// The order shows in the first case. Cutting first keeps "a_b_c_d_efghijkl", and dropping its four
// underscores leaves 12 letters. Stripping first would leave 17 letters, and the cut would then
// keep 16, up to "p".
TEST_F(UserDataControllerTest, NickNameIsCutToSixteenCharactersThenLosesItsUnderscores) {
    struct Case {
        std::string typed, stored;
    } cases[] = {
        {"a_b_c_d_efghijklmnopq", "abcdefghijkl"},  // 21 characters, four "_" in the first 16
        {"abcdefghijklmnop_____", "abcdefghijklmnop"},
        {"____", ""},
        {"Robber", "Robber"},
        // Characters, not bytes: 17 two-byte letters keep 16 whole letters.
        {"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"
         "\u00e9",
         "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        UDC::SetMyNickName(c.typed);
        EXPECT_EQ(UDC::GetMyNickName(), c.stored);
    }
}

TEST_F(UserDataControllerTest, RoomNameKeepsTwentySevenCharacters) {
    // 31 characters are typed and the last four are lost.
    UDC::SetMyRoomName("0123456789012345678901234567890");
    EXPECT_EQ(UDC::GetMyRoomName(), "012345678901234567890123456");
    // Unlike the nickname, a room name keeps its underscores.
    UDC::SetMyRoomName("a_b");
    EXPECT_EQ(UDC::GetMyRoomName(), "a_b");
    // UserDataKit writes names unchanged.
    UserDataKit::SetMyNickName("x_y_z_0123456789abcdef");
    // The name has 22 characters and three underscores, so either nickname rule would show if it
    // were applied here.
    EXPECT_EQ(UserDataKit::GetMyNickName(), "x_y_z_0123456789abcdef");
}

TEST_F(UserDataControllerTest, ReadingTheEquipListCompactsTheSlots) {
    SetSlots({"AK47", "", "M4", ""});
    // This read is also what moves "M4" from slot 3 to slot 2 in the store, so it has to come
    // before the raw check below.
    EXPECT_EQ(UDC::GetCurEquippedWeaponNameList(), (Names{"AK47", "M4"}));
    EXPECT_EQ(StoredSlots(4), (Names{"AK47", "M4", "", ""}));
}

TEST_F(UserDataControllerTest, SlotsBeyondTheLimitAreNotRead) {
    // A fresh store has a limit of 4, which puts "AWP" in slot 5 just past the part that is read.
    SetSlots({"", "", "", "", "AWP"});
    EXPECT_TRUE(UDC::GetCurEquippedWeaponNameList().empty());
    // Packing stays inside the limit too: "AWP" is not pulled forward into the empty slots.
    EXPECT_EQ(StoredSlots(5), (Names{"", "", "", "", "AWP"}));
}

TEST_F(UserDataControllerTest, AnEditedHugeLimitWalksNoMoreThanTheEquipMaximum) {
    UDC::SetCurWeaponEquipLimitedNum(2000000000);
    SetSlots({"AK47", "", "M4", "", "", "", "", "", "AWP"});
    EXPECT_EQ(UDC::GetCurEquippedWeaponNameList(), (Names{"AK47", "M4"}));
    // "AWP" in slot 9 is neither listed nor moved, so the walk ends by slot 8 even with a limit of
    // two billion.
    EXPECT_EQ(StoredSlots(9), (Names{"AK47", "M4", "", "", "", "", "", "", "AWP"}));
    // The bound applies to the walk only; the stored limit is returned as it is.
    EXPECT_EQ(UDC::GetCurWeaponEquipLimitedNum(), 2000000000);
}

// Each row starts from the list the row before it left, so rows can't be reordered or removed
// alone. The limit stays at its default of 4, which is why the fifth weapon pushes "AK47" out.
TEST_F(UserDataControllerTest, TapsEquipUnequipAndDropTheEarliest) {
    struct Step {
        const char* tap;
        Names listAfter;
    } steps[] = {
        {"AK47", {"AK47"}},
        {"M4", {"AK47", "M4"}},
        {"RPG", {"AK47", "M4", "RPG"}},
        {"M67", {"AK47", "M4", "RPG", "M67"}},
        {"AWP", {"M4", "RPG", "M67", "AWP"}},  // full: the earliest drops out
        {"RPG", {"M4", "M67", "AWP"}},         // in the list: unequipped
        {"RPG", {"M4", "M67", "AWP", "RPG"}},
        {"NotAWeapon", {"M67", "AWP", "RPG", "NotAWeapon"}},  // names are not checked here
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.tap);
        UDC::ProcessOneWeaponEquipTap(s.tap);
        EXPECT_EQ(UDC::GetCurEquippedWeaponNameList(), s.listAfter);
    }
}

TEST_F(UserDataControllerTest, UnequipLeavesAHoleUntilTheNextRead) {
    SetSlots({"M4", "RPG", "M67", "AWP"});
    UDC::ProcessOneWeaponEquipTap("RPG");
    // The raw slots must be read first: the list read on the next line closes the hole.
    EXPECT_EQ(StoredSlots(4), (Names{"M4", "", "M67", "AWP"}));
    EXPECT_EQ(UDC::GetCurEquippedWeaponNameList(), (Names{"M4", "M67", "AWP"}));
}

// A read raises the limit by at most one and stores the result, so the next read goes on from
// there. At level 80 a stored 4 becomes 5 (level 15 reached), 6 (level 40) and 7 (level 70), then
// stays at 7 because 8 needs level 100.
TEST_F(UserDataControllerTest, EquipLimitRisesOneStepPerRead) {
    struct Case {
        int storedLimit, level;
        std::vector<int> reads;
    } cases[] = {
        {4, 80, {5, 6, 7, 7}}, {4, 14, {4, 4}},  {4, 15, {5, 5}}, {5, 40, {6, 6}},
        {7, 99, {7}},          {7, 100, {8, 8}}, {3, 100, {3}},  // any other stored value is left alone
        {9, 100, {9}},
    };
    for (const Case& c : cases) {
        // Packs both inputs into one number for the failure message: limit 4 at level 80 shows as
        // 4080.
        SCOPED_TRACE(c.storedLimit * 1000 + c.level);
        // Set again for each case, since the reads of the case before may have raised the stored
        // limit.
        UDC::SetCurWeaponEquipLimitedNum(c.storedLimit);
        UDC::SetCharacterLevel(c.level);
        for (int expected : c.reads) EXPECT_EQ(UDC::GetCurWeaponEquipLimitedNum(), expected);
    }
}

TEST_F(UserDataControllerTest, UnlockLevelOfTheNextLimit) {
    const std::pair<int, int> cases[] = {{4, 15}, {5, 40}, {6, 70}, {7, 100}, {8, 100}, {0, 100}};
    for (auto [limit, level] : cases) {
        // No level is set, so it stays at 1 and can't raise the limit under test. Limits 8 and 0,
        // which have no next step, answer 100.
        UDC::SetCurWeaponEquipLimitedNum(limit);
        EXPECT_EQ(UDC::GetCurWeaponEquipLimitedUnlockLevel(), level) << limit;
    }
}

TEST_F(UserDataControllerTest, ChatSwitches) {
    // Only a stored 1 turns into 2; the other values go to 1, so one switch brings a stray 7 back
    // into range.
    struct Case {
        int stored, after;
    } cases[] = {{1, 2}, {2, 1}, {7, 1}, {0, 1}};
    for (const Case& c : cases) {
        Prefs::SetInt("ChatMessageSendType", c.stored);
        UDC::SwitchChatMessageSendType();
        EXPECT_EQ(Prefs::GetInt("ChatMessageSendType"), c.after) << c.stored;
        Prefs::SetInt("ChatMessageReceiveType", c.stored);
        UDC::SwitchChatMessageReceiveType();
        EXPECT_EQ(Prefs::GetInt("ChatMessageReceiveType"), c.after) << c.stored;
    }
    // Here the two states are 1 and 0, and a stray 5 goes to 1.
    const std::pair<int, int> system[] = {{1, 0}, {0, 1}, {5, 1}};
    for (auto [stored, after] : system) {
        Prefs::SetInt("IsCloseSystemMessageInChat", stored);
        UDC::SwitchSystemMessageInChat();
        EXPECT_EQ(Prefs::GetInt("IsCloseSystemMessageInChat"), after) << stored;
    }
    // The last pair left 1 in the store. Despite the key's name, 1 means system messages are shown
    // and 0 means they are closed.
    EXPECT_FALSE(UDC::IsSystemMessageInChatClosed());
}

TEST_F(UserDataControllerTest, AdvertisingIsOffForOldUsersWhateverAdMobHolds) {
    for (int adMob : {0, 1}) {
        // The pass before left the flag set to "new user", so it is removed to test the missing
        // flag, which counts as an old user just as a stored 0 does.
        Prefs::DeleteKey("OldUser_1_2_6");
        Prefs::SetInt("AdMob", adMob);
        EXPECT_FALSE(UDC::GetAdMob());
        Prefs::SetInt("OldUser_1_2_6", 0);
        EXPECT_FALSE(UDC::GetAdMob());
        UDC::SetOldUser(false);
        // Only a user marked as new gets the answer that "AdMob" holds.
        EXPECT_EQ(UDC::GetAdMob(), adMob == 1);
    }
}

TEST_F(UserDataControllerTest, NewUserCheckMarksAFreshInstallAsNew) {
    UDC::RunNewUserCheck();
    EXPECT_FALSE(UDC::GetOldUser());
    // The check also uses up the first-use mark, so the second call below no longer sees a first
    // start.
    EXPECT_FALSE(UDC::IsFirstUseApp());
    EXPECT_TRUE(UDC::GetAdMob());
    UDC::RunNewUserCheck();  // later starts change nothing for a new user
    EXPECT_TRUE(UDC::GetAdMob());
}

TEST_F(UserDataControllerTest, NewUserCheckSwitchesAdvertisingOffForAnOldInstall) {
    UDC::SetIsFirstUseApp();  // the app ran before the old-user flag existed
    UDC::RunNewUserCheck();
    EXPECT_TRUE(UDC::GetOldUser());
    // GetAdMob would be false for an old user anyway. The raw read with -1 as fallback proves that
    // 0 was really written.
    EXPECT_EQ(Prefs::GetInt("AdMob", -1), 0);
}

TEST_F(UserDataControllerTest, FirstRunSetUpEnablesEverySkinOnce) {
    UDC::FirstLoadSetting();
    EXPECT_EQ(UDC::GetUserAllEnabledSkinName(), UDC::AllSkinNameList);
    EXPECT_EQ(Prefs::GetInt("FirstLoadGameSetting_V_1_2"), 1);
    // Clears one skin so that a second run of the set-up would show by turning it back to 1.
    Prefs::SetInt("Skin_7", 0);
    UDC::FirstLoadSetting();  // already ran: nothing rewritten
    EXPECT_EQ(Prefs::GetInt("Skin_7", -1), 0);
}

TEST_F(UserDataControllerTest, FreshStoreEnablesSkinsOneToFour) {
    // These four come from the read defaults, with no set-up run and no skin key stored.
    EXPECT_EQ(UDC::GetUserAllEnabledSkinName(), (Names{"Skin_1", "Skin_2", "Skin_3", "Skin_4"}));
}

TEST_F(UserDataControllerTest, FirstRunQualityIsWrittenOnce) {
    // 3 is the fallback while nothing is stored; the first set-up then writes 1, and a later one
    // keeps the chosen 4.
    EXPECT_EQ(UDC::GetGameQuality(), 3);
    UDC::InitGameQuality();
    EXPECT_EQ(UDC::GetGameQuality(), 1);
    UDC::SetGameQuality(4);
    UDC::InitGameQuality();
    EXPECT_EQ(UDC::GetGameQuality(), 4);
}

TEST_F(UserDataControllerTest, StatisticsTagsOutsideTheirRangeSelectNothing) {
    // One value on each side of the range, to catch a bound that is off by one.
    const auto outside = {static_cast<FightingStatisticsTag>(0), static_cast<FightingStatisticsTag>(12)};
    for (FightingStatisticsTag tag : outside) {
        UDC::SetFightingStatisticsValue(tag, 5);
        UDC::VerifyFightingStatisticsRewardGot(tag, 1);
        EXPECT_EQ(UDC::GetFightingStatisticsValue(tag), 0);
        EXPECT_FALSE(UDC::HasEverGotFightingStatisticsReward(tag, 1));
    }
    // The ignored writes must not leave a key of any name behind.
    EXPECT_EQ(Prefs::Store().KeyCount(), 0u);
}

// This tag has no counter of its own. It reads and writes the character level, so a fresh store
// gives 1 and not the 0 of the other statistics.
TEST_F(UserDataControllerTest, LevelStatisticIsTheCharacterLevel) {
    EXPECT_EQ(UDC::GetFightingStatisticsValue(FightingStatisticsTag::tLevelUp), 1);
    UDC::SetCharacterLevel(12);
    EXPECT_EQ(UDC::GetFightingStatisticsValue(FightingStatisticsTag::tLevelUp), 12);
    UDC::SetFightingStatisticsValue(FightingStatisticsTag::tLevelUp, 30);
    EXPECT_EQ(UDC::GetCharacterLevel(), 30);
}

TEST_F(UserDataControllerTest, WeaponLevelsByNameAndByType) {
    // Weapon names differ from level keys: "DesertEagle" is stored under "Deagle" and "M87T" under
    // "Rifle". Both start at level 1, so steps of 1 and 2 give 2 and 3.
    EXPECT_TRUE(UDC::UpgradeWeapon("DesertEagle", 1));
    EXPECT_EQ(UserDataKit::GetWeaponLevel(UserDataKit::Weapon_Type::Deagle), 2);
    EXPECT_TRUE(UDC::UpgradeWeapon("M87T", 2));
    EXPECT_EQ(UserDataKit::GetWeaponLevel(UserDataKit::Weapon_Type::Rifle), 3);
    EXPECT_FALSE(UDC::UpgradeWeapon("Deagle", 1));  // a key, not a weapon name
    EXPECT_EQ(UserDataKit::GetWeaponLevel(UserDataKit::Weapon_Type::Nil), 1);
    // A number that matches no weapon type: the write is dropped and the read falls back to 1.
    UserDataKit::SetWeaponLevel(static_cast<UserDataKit::Weapon_Type>(5), 3);
    EXPECT_EQ(UserDataKit::GetWeaponLevel(static_cast<UserDataKit::Weapon_Type>(5)), 1);
}

TEST_F(UserDataControllerTest, EnableSkinWritesOnlySkinKeys) {
    EXPECT_TRUE(UDC::EnableSkin("Skin_20"));
    EXPECT_EQ(Prefs::GetInt("Skin_20"), 1);
    // Without this refusal the call would store 1 under the set-up's own mark, and
    // FirstLoadSetting would then take itself as already run.
    EXPECT_FALSE(UDC::EnableSkin("FirstLoadGameSetting_V_1_2"));
    EXPECT_FALSE(Prefs::HasKey("FirstLoadGameSetting_V_1_2"));
}

TEST_F(UserDataControllerTest, CountsDoNotOverflowTheStoredRange) {
    // The largest 32-bit int: adding 1 must stop there, not wrap to a negative count.
    Prefs::SetInt("CurSprintPotionNum", 2147483647);
    UDC::AddCurSprintPotionNum(1);
    EXPECT_EQ(UDC::GetCurSprintPotionNum(), 2147483647);
}

TEST_F(UserDataControllerTest, SprintPotionsHaveNoLowerBoundHere) {
    UDC::SubCurSprintPotionNum(5);
    // The default of 3 less 5 gives -2, so a caller that needs enough potions has to check the
    // count first.
    EXPECT_EQ(UDC::GetCurSprintPotionNum(), -2);
}

}  // namespace
