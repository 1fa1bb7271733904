// The stored-settings format of the saved user data: every key, key family and default in one place.
#pragma once

#include <string>
#include <string_view>

#include "progress/UserDataEnums.h"

// Other subsystems may read these names, but writes go through UserDataController / UserDataKit so
// that the coin guard and the cleaning rules always apply. Booleans are stored as 1 and 0.
namespace UserDataKeys {

// Progression and economy.
inline constexpr std::string_view kGameCoins = "GameCoins";
inline constexpr int kGameCoinsDefault = 0;
inline constexpr std::string_view kCharacterExp = "CharacterExp";
inline constexpr int kCharacterExpDefault = 0;
inline constexpr std::string_view kCharacterLevel = "CharacterLevel";
inline constexpr int kCharacterLevelDefault = 1;
inline constexpr std::string_view kCurWeaponEquipLimitedNum = "CurWeaponEquipLimitedNum";
inline constexpr int kCurWeaponEquipLimitedNumDefault = 4;
inline constexpr std::string_view kCurWeaponEquipedPrefix = "CurWeaponEquiped_";
inline constexpr std::string_view kSkinPrefix = "Skin_";
inline constexpr std::string_view kCurSettedSkinName = "CurSettedSkinName";
inline constexpr std::string_view kCurSettedSkinNameDefault = "Skin_1";
inline constexpr std::string_view kPlayerThemeType = "PlayerThemeType";
inline constexpr int kPlayerThemeTypeDefault = 0;
inline constexpr std::string_view kCurSprintPotionNum = "CurSprintPotionNum";
inline constexpr int kCurSprintPotionNumDefault = 3;
inline constexpr std::string_view kVictoryNumber = "VictoryNumber";
inline constexpr int kVictoryNumberDefault = 0;

// Names, rooms and chat.
inline constexpr std::string_view kLocalMultiplayerNickName = "LocalMultiplayerNickName";
inline constexpr std::string_view kLocalMultiplayerNickNameDefault = "New Player";
inline constexpr std::string_view kMultiplayerRoomName = "MultiplayerRoomName";
inline constexpr std::string_view kMultiplayerRoomNameDefault = "";
inline constexpr std::string_view kRoundTimeSetting = "RoundTimeSetting";
inline constexpr int kRoundTimeSettingDefault = 15;
inline constexpr std::string_view kWWMultiplayerMaxPlayers = "WWMultiplayerMaxPlayers";
inline constexpr int kWWMultiplayerMaxPlayersDefault = 12;
inline constexpr std::string_view kCurServerTagSaved = "CurServerTagSaved";
inline constexpr int kCurServerTagSavedDefault = 0;
inline constexpr std::string_view kChatMessageSendType = "ChatMessageSendType";
inline constexpr std::string_view kChatMessageReceiveType = "ChatMessageReceiveType";
inline constexpr int kChatMessageTypeDefault = 1;
inline constexpr std::string_view kIsCloseSystemMessageInChat = "IsCloseSystemMessageInChat";
inline constexpr int kIsCloseSystemMessageInChatDefault = 1;

// Start-up, version and consent.
inline constexpr std::string_view kFirstLoadGameSetting = "FirstLoadGameSetting_V_1_2";
inline constexpr std::string_view kCurrentVersion = "CurrentVersion";
inline constexpr std::string_view kCurrentVersionDefault = "v1.2.9";
inline constexpr std::string_view kLoginCountPrefix = "LoginCount_";
inline constexpr std::string_view kHasRatedOurGamePrefix = "HasRatedOurGame_";
inline constexpr std::string_view kHasDownloadRecommendLMPrefix = "HasDownloadRecommendLM_";
inline constexpr std::string_view kIsFirstUseApp = "IsFirstUseApp_";
inline constexpr std::string_view kOldUser = "OldUser_1_2_6";
inline constexpr std::string_view kAdMob = "AdMob";
inline constexpr int kAdMobDefault = 1;
inline constexpr std::string_view kGDPRVersion = "GDPRVersion";
inline constexpr std::string_view kGDPRVersionDefault = "v0.0.0";
inline constexpr std::string_view kGDPRToggleStatus = "GDPRToggleStatus";
inline constexpr std::string_view kGameQualityLevel = "GameQualityLevel";
inline constexpr int kGameQualityLevelDefault = 3;
inline constexpr std::string_view kGameQualityLevelFirstSet = "GameQualityLevelFirstSet";
inline constexpr std::string_view kIsShowApp = "IsShowApp_";
inline constexpr std::string_view kFollowTwitter = "FollowTwitter";

// Keys whose readers and writers live in other subsystems.
inline constexpr std::string_view kSensitivity = "Sensitivity";
inline constexpr float kSensitivityDefault = 3.2f;
inline constexpr std::string_view kKillModeSingleRoundKilling = "KillModeSingleRoundKilling";
inline constexpr std::string_view kKillModeTotalKilling = "KillModeTotalKilling";
inline constexpr std::string_view kTeamModeSingleRoundKilling = "TeamModeSingleRoundKilling";
inline constexpr std::string_view kTeamModeTotalKilling = "TeamModeTotalKilling";
inline constexpr std::string_view kOnJump = "OnJump";
inline constexpr std::string_view kAddBullet = "AddBullet";
inline constexpr std::string_view kOnAim = "OnAim";
inline constexpr std::string_view kCionNotEnough = "CionNotEnough";  // sic: the stored name

// Beside the balance: the keyed digest that marks it as written by the game (see docs/coin-guard.md).
inline constexpr std::string_view kGameCoinsGuard = "GameCoinsGuard";

// "Skin_" n; skins 1 to 4 are enabled by default.
std::string SkinKey(int n);
int SkinKeyDefault(int n);
// "CurWeaponEquiped_" n, n from 1.
std::string EquipSlotKey(int n);
// The version-scoped family prefix followed by the version text.
std::string VersionKey(std::string_view prefix, std::string_view version);

// Statistic key and default of a tag; empty key for a tag outside 1 to 11.
std::string_view StatisticsKey(FightingStatisticsTag tag);
int StatisticsKeyDefault(FightingStatisticsTag tag);
// The tag's reward-received prefix followed by the rung; empty for a tag outside 1 to 11.
std::string StatisticsRewardGotKey(FightingStatisticsTag tag, int gotLv);

}  // namespace UserDataKeys
