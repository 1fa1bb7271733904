// The prison-escape round's shared vocabulary: the enumerations whose values travel in records,
// messages and the world state, and the hand-held item names that key inventory, weapons and avatars.
#pragma once

#include <cstdint>
#include <string_view>

// `ZTThemeType` (ThemeNormal 0, ThemeChristmas 1) is the saved data's, shared with the round.
#include "progress/UserDataEnums.h"

// Every enumeration is a 32-bit signed integer; the values are the ones written on the wire, and a
// received value outside the listed members is kept as it came (the fixed underlying type makes
// that well defined).

enum class ZTGameState : std::int32_t { InGame = 0, GamePause = 1, GameOver = 2 };

// Live: playing. Died: health reached 0 this frame, death not yet handled. Null: death handled.
// Chest boxes reuse Live/Died for closed/opened.
enum class ZTLifeState : std::int32_t { Live = 0, Died = 1, Null = 2 };

// The round gives every player PlayerRobber; no player becomes PlayerCop.
enum class ZTPlayerType : std::int32_t { PlayerCop = 0, PlayerRobber = 1 };

enum class ZTTeamType : std::int32_t { Nil = 0, Cop = 1, Robber = 2 };

// No member 0.
enum class ZTSurvivalStatus : std::int32_t { Alive = 1, Dead = 2 };

// No member 0.
enum class ZTConnectStatus : std::int32_t {
    Nil = 1,
    ConnectedToServer = 2,
    Ready = 3,
    WaitForOtherPlayers = 4,
    InGame = 5,
    EndGame = 6,
    DisconnectedToServer = 7,
};

enum class ZTServerOrClient : std::int32_t { Server = 0, Client = 1 };

enum class ZTTeamLogo : std::int32_t { TeamLogo_0 = 0, TeamLogo_1 = 1, TeamLogo_2 = 2, TeamLogo_3 = 3 };

enum class ZTMultiMode : std::int32_t { LocalWiFi = 0, CloudOnline = 1 };

// Declared robber variants; no rule reads them.
enum class ZTRobberType : std::int32_t { RobberType1 = 0, RobberType2 = 1, RobberType3 = 2, RobberType4 = 3 };

enum class ZTActionStatus : std::int32_t {
    Idle = 0,
    Walk = 1,
    IdleAttack = 2,
    WalkAttack = 3,
    Jump = 4,
    Onladder = 5,
    SitDown = 6,
    Crouch = 7,
    PushUp = 8,
    Dance = 9,
    Happy = 10,
    Hug = 11,
    SitDownComplete = 12,
    CrouchComplete = 13,
    PushupComplete = 14,
    HugComplete = 15,
    IdleAttackComplete = 16,
    WalkAttackComplete = 17,
};

// The item in hand; the value is also the inventory slot and the `ZTPropType` of the item.
enum class ZTHandheldStatus : std::int32_t { Hand = 0, Club = 1, Sword = 2, Bow = 3, Ladder = 4, Valve = 5 };

enum class ZTDoorState : std::int32_t { DoorOpen = 0, DoorClose = 1 };

enum class ZTDoorValveState : std::int32_t { DoorValveDown = 0, DoorValveUp = 1 };

enum class ZTDoorID : std::int32_t {
    DoorID1 = 0,
    DoorID2 = 1,
    DoorID3 = 2,
    DoorID4 = 3,
    DoorID5 = 4,
    DoorID6 = 5,
    DoorID7 = 6,
    DoorID8 = 7,
    DoorID9 = 8,
    DoorID10 = 9,
    DoorID11 = 10,
    DoorID12 = 11,
    DoorID13 = 12,
    DoorID14 = 13,
    DoorID15 = 14,
    DoorID16 = 15,
    DoorID17 = 16,
    DoorID18 = 17,
    DoorID19 = 18,
    DoorID20 = 19,
    DoorID21 = 20,
    DoorID22 = 21,
    DoorID23 = 22,
    DoorID24 = 23,
    DoorID25 = 24,
    DoorID2_3 = 25,
    DoorIDNULL = 255,
};

enum class ZTValveID : std::int32_t {
    ValveID1 = 0,
    ValveID2 = 1,
    ValveID3 = 2,
    ValveID4 = 3,
    ValveID5 = 4,
    ValveID6 = 5,
    ValveID7 = 6,
    ValveID8 = 7,
    ValveID9 = 8,
    ValveID10 = 9,
    ValveID11 = 10,
    ValveID12 = 11,
    ValveID13 = 12,
    ValveID14 = 13,
    ValveID15 = 14,
    ValveID16 = 15,
    ValveID17 = 16,
    ValveID18 = 17,
    ValveID19 = 18,
    ValveID20 = 19,
    ValveID21 = 20,
    ValveID22 = 21,
    ValveID23 = 22,
    ValveID24 = 23,
    ValveID25 = 24,
    ValveID2_3 = 25,
    ValvePropID1 = 50,
    ValvePropID2 = 51,
    ValvePropID3 = 52,
    ValvePropID4 = 53,
    ValvePropID5 = 54,
    ValvePropID6 = 55,
    ValvePropID7 = 56,
    ValvePropID8 = 57,
    ValvePropID9 = 58,
    ValvePropID10 = 59,
    ValvePropID11 = 60,
    ValvePropID12 = 61,
    ValvePropID13 = 62,
    ValvePropID14 = 63,
    ValvePropID15 = 64,
    ValvePropID16 = 65,
    ValvePropID17 = 66,
    ValvePropID18 = 67,
    ValvePropID19 = 68,
    ValvePropID20 = 69,
    ValvePropID21 = 70,
    ValvePropID22 = 71,
    ValvePropID23 = 72,
    ValvePropID24 = 73,
    ValvePropID25 = 74,
    ValvePropID2_3 = 75,
    ValveIDNULL = 255,
};

enum class ZTLadderID : std::int32_t {
    LadderID1 = 0,
    LadderID2 = 1,
    LadderID3 = 2,
    LadderID4 = 3,
    LadderID5 = 4,
    LadderID6 = 5,
    LadderID7 = 6,
    LadderID8 = 7,
    LadderID9 = 8,
    LadderID10 = 9,
};

// Above 15: a chest box proper (it carries the "BeginLooking" marker).
enum class ZTPropBoxID : std::int32_t {
    PropBoxID1 = 0,
    PropBoxID2 = 1,
    PropBoxID3 = 2,
    PropBoxID4 = 3,
    PropBoxID5 = 4,
    PropBoxID6 = 5,
    PropBoxID7 = 6,
    PropBoxID8 = 7,
    PropBoxID9 = 8,
    PropBoxID10 = 9,
    PropBoxID11 = 10,
    PropBoxID12 = 11,
    PropBoxID13 = 12,
    PropBoxID14 = 13,
    PropBoxID15 = 14,
    PropBoxID16 = 15,
    PropChestBoxID1 = 16,
    PropChestBoxID2 = 17,
    PropChestBoxID3 = 18,
    PropChestBoxID4 = 19,
    PropChestBoxID5 = 20,
    PropChestBoxID6 = 21,
    PropChestBoxID7 = 22,
    PropChestBoxID8 = 23,
    PropChestBoxID9 = 24,
    PropChestBoxID10 = 25,
    PropChestBoxID11 = 26,
    PropChestBoxID12 = 27,
    PropChestBoxID13 = 28,
    PropChestBoxID14 = 29,
    PropChestBoxID15 = 30,
    PropChestBoxID16 = 31,
    PropChestBoxID17 = 32,
    PropChestBoxID18 = 33,
    PropChestBoxID19 = 34,
    PropChestBoxID20 = 35,
    PropChestBoxID21 = 36,
    PropChestBoxID22 = 37,
    PropChestBoxID23 = 38,
    PropChestBoxID24 = 39,
    PropChestBoxID25 = 40,
    PropChestBoxID26 = 41,
    PropChestBoxID27 = 42,
    PropChestBoxID28 = 43,
    PropChestBoxID29 = 44,
    PropChestBoxID30 = 45,
    PropChestBoxID31 = 46,
    PropChestBoxID32 = 47,
    PropChestBoxID33 = 48,
    PropChestBoxID34 = 49,
    PropChestBoxID35 = 50,
    PropChestBoxID36 = 51,
    PropChestBoxID37 = 52,
    PropChestBoxID38 = 53,
    PropChestBoxID39 = 54,
    PropChestBoxID40 = 55,
    PropChestBoxID41 = 56,
    PropChestBoxID42 = 57,
    PropChestBoxID43 = 58,
    PropChestBoxID44 = 59,
    PropChestBoxID45 = 60,
    PropChestBoxID46 = 61,
    PropChestBoxID47 = 62,
    PropChestBoxID48 = 63,
    PropChestBoxID49 = 64,
    PropChestBoxID50 = 65,
    PropChestBoxID51 = 66,
    PropChestBoxID52 = 67,
    PropChestBoxID53 = 68,
    PropChestBoxID54 = 69,
    PropChestBoxID55 = 70,
    PropChestBoxID56 = 71,
    PropChestBoxID57 = 72,
    PropChestBoxID58 = 73,
    PropChestBoxID59 = 74,
    PropChestBoxID60 = 75,
    PropChestBoxID01 = 100,
    PropChestBoxID02 = 101,
    PropChestBoxID03 = 102,
    PropChestBoxID04 = 103,
    PropChestBoxID05 = 104,
};

enum class ZTPropState : std::int32_t {
    PropInGround = 0,
    PropInPlayer = 1,
    PropInWall = 2,
    PropNotInUse = 255
};

// Below 6: a hand-held item (value = `ZTHandheldStatus` = item slot); 20..29: food (slot = type - 20);
// 31: armour.
enum class ZTPropType : std::int32_t {
    PropHand = 0,
    PropClub = 1,
    PropSword = 2,
    PropBow = 3,
    PropLadder = 4,
    PropValve = 5,
    PropFood1 = 20,
    PropFood2 = 21,
    PropArmorLv1 = 31,
};

// Number of hand-held item kinds, and the first and one-past-last food type.
inline constexpr int ZT_HANDHELD_NUM = 6;
inline constexpr int ZT_FOOD_TYPE_FIRST = 20;
inline constexpr int ZT_FOOD_TYPE_END = 30;

// "hand", "club", "sword", "bow", "ladder", "valve" for Hand .. Valve; empty for other values.
std::string_view ZTHandheldName(ZTHandheldStatus status);
// The inverse; a name that is none of the six gives Hand.
ZTHandheldStatus ZTHandheldFromName(std::string_view name);
// Member name alone ("Nil", "Cop", "Robber"); empty for values outside the enumeration.
std::string_view ZTTeamTypeName(ZTTeamType team);
