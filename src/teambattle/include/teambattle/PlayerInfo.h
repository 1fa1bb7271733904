// PlayerInfo: one team battle player's record, and its one-line text form, a wire format shared with
// other devices (the remote call "OtherPlayersInfoToLocationOnline").
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"
#include "teambattle/TeamBattleVocabulary.h"

// Text form: the eighteen fields in declaration order joined by "_", no "_" before the first or
// after the last. Integers and enumerations are decimal integers, positions are vector text
// "(x, y, z)" with two decimals, rotations are "(x, y, z, w)" with five, the battle time is a
// decimal number; "." is the decimal point whatever the locale. `mId` and `mNickName` travel as
// they are, except that a "_" in the nickname is left out: it would split the line.
struct PlayerInfo {
    static constexpr int kFieldCount = 18;

    // Health, 100 at full.
    int mHp = 0;
    WeaponType mWeaponType = WeaponType::Deagle;
    PlayerStatus mStatus = PlayerStatus::idle;
    cb::Vector3 mPosition{0.0f, 0.0f, 0.0f};
    cb::Quaternion mBodyRotation{0.0f, 0.0f, 0.0f, 0.0f};
    cb::Quaternion mGunRotation{0.0f, 0.0f, 0.0f, 0.0f};
    // The relay room's member number as decimal text; "null" marks an unused table slot.
    std::string mId = "null";
    TeamType mTeam = TeamType::Nil;
    ConnectStatus mConnnectStatus = ConnectStatus::Nil;
    std::string mNickName = "PlayerX";
    // World position of the muzzle.
    cb::Vector3 mFirePointPos{0.0f, 0.0f, 0.0f};
    int mKillNum = 0;
    int mDeadNum = 0;
    // Seconds this player has been in the battle.
    float mGameRoundTime = 0.0f;
    // Levels of the guns stored as "AK", "M4", "Deagle" and "Rifle".
    int mGunLv_MP5KA4 = 1;
    int mGunLv_STW25 = 1;
    int mGunLv_Deagle = 1;
    int mGunLv_M87T = 1;

    PlayerInfo() = default;
    explicit PlayerInfo(std::string id) : mId(std::move(id)) {}
    PlayerInfo(std::string id, std::string nickName) : mId(std::move(id)), mNickName(std::move(nickName)) {}

    // Reads a line. None when it has other than eighteen pieces, or when a piece does not read
    // (then `error`, when given, describes the piece). Never throws on any input.
    static std::optional<PlayerInfo> StringToPlayerInfo(std::string_view text, std::string* error = nullptr);
    static std::string PlayerInfoToString(const PlayerInfo& info);
    // Appends the line to `out` (no allocation once `out` has grown to a line's size).
    static void AppendPlayerInfoText(const PlayerInfo& info, std::string& out);

    bool operator==(const PlayerInfo&) const = default;
};
