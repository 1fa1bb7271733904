// The prison-escape player record: everything other devices need to know about one player, and
// its one-line text form, a wire format shared with other devices.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"
#include "round/ZTVocabulary.h"

// The record as a value. The component `ZTPlayerInfo` carries one on the local player object and on
// every avatar; the session's table of other players keeps plain records.
//
// Text form: the twenty fields in declaration order joined by "_". The writers keep three invariants
// the format relies on: `mNickName` never contains "_", `mId` is a decimal number (or "null"), and
// `mSkinName` is "Skin_" plus a number with no further "_".
struct ZTPlayerRecord {
    static constexpr int kFieldCount = 20;

    int mHp = 0;
    ZTHandheldStatus mWeaponType = ZTHandheldStatus::Hand;
    ZTSurvivalStatus mStatus = ZTSurvivalStatus::Alive;
    cb::Vector3 mPosition{0.0f, 0.0f, 0.0f};
    cb::Quaternion mBodyRotation{0.0f, 0.0f, 0.0f, 0.0f};
    // Carried for the weapon's aim; the round never sets it.
    cb::Quaternion mGunRotation{0.0f, 0.0f, 0.0f, 0.0f};
    // The relay room's member number as decimal text; "null" marks an unused table slot.
    std::string mId = "null";
    ZTTeamType mTeam = ZTTeamType::Nil;
    ZTConnectStatus mConnnectStatus = ZTConnectStatus::Nil;
    std::string mNickName = "PlayerX";
    // Carried; the round never sets it.
    cb::Vector3 mFirePointPos{0.0f, 0.0f, 0.0f};
    int mKillNum = 0;
    int mDeadNum = 0;
    // Seconds of the round that have passed, as this player sees it.
    float mGameRoundTime = 0.0f;
    ZTActionStatus mActionStatus = ZTActionStatus::Idle;
    ZTServerOrClient mServerOrClient = ZTServerOrClient::Client;
    // 0 win, 1 lose, 255 not decided.
    int mWinOrLose = 255;
    ZTThemeType mThemeType = ZTThemeType::ThemeNormal;
    std::string mSkinName = "Skin_1";
    ZTTeamLogo mTeamLogo = ZTTeamLogo::TeamLogo_0;

    ZTPlayerRecord() = default;
    explicit ZTPlayerRecord(std::string id) : mId(std::move(id)) {}
    ZTPlayerRecord(std::string id, std::string nickName)
        : mId(std::move(id)), mNickName(std::move(nickName)) {}

    // Copies every field of `newInfo` into this record.
    void UpdateMySelf(const ZTPlayerRecord& newInfo) { *this = newInfo; }

    // The record as one line of text.
    std::string ParsePlayerInfoToString() const;
    // Appends the line to `out` (no allocation once `out` has grown to a line's size).
    void AppendPlayerInfoText(std::string& out) const;
    // Reads a line into this record. True only if the line has exactly twenty fields and every
    // numeric field reads; otherwise false and the record keeps its previous content.
    bool ParseStringToPlayerInfo(std::string_view str);
    // The player identifier of a line (its seventh field) without reading the rest; nothing when
    // the line has fewer than seven fields.
    static std::optional<std::string> ParsePlayerIdFromString(std::string_view str);

    bool operator==(const ZTPlayerRecord&) const = default;
};
