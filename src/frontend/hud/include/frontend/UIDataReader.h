// UIDataReader: one HUD label or sprite bound to one live value (health, kills, lives, coins, the
// props carried, the round clock, the message feeds), pulled from its owner every frame.
#pragma once

#include <array>
#include <deque>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"

namespace cb {
class UILabel;
class UISprite;
}  // namespace cb

// The owners are reached through their live instances (the bot-battle player and controller, the
// team-battle and round session managers, the round player); a reader whose owner is not in the
// scene shows nothing rather than failing.
class UIDataReader : public cb::Behaviour {
  public:
    enum class IntDataName : int {
        Nil = 0,
        IntData_1 = 1,
        IntData_2 = 2,
        IntData_3 = 3,
        IntData_4 = 4,
        IntData_Team = 5,
        IntData_Msg = 6,
        IntData_TeamLogo = 7,
        IntData_11 = 8,
        IntData_12 = 9,
        IntData_13 = 10,
        IntData_14 = 11,
        IntData_15 = 12,
        IntData_16 = 13,
        IntData_21 = 14,
        IntData_22 = 15,
        IntData_23 = 16,
        IntData_24 = 17,
        IntData_25 = 18,
        IntData_26 = 19,
        IntData_5 = 20,
        IntData_6 = 21,
        IntData_7 = 22,
        IntData_31 = 23,
        IntData_32 = 24,
        IntData_33 = 25,
        IntData_34 = 26,
        IntData_35 = 27,
        IntData_36 = 28,
        IntData_8 = 29,
        IntData_9 = 30,
        IntData_ZTMsg = 31,
        IntData_WVTMsg = 32,
        IntData_Blood = 33,
        IntData_CopTime = 34,
        IntData_RobTime = 35,
        IntData_ZTBlood = 36,
        IntData_ZTHealth = 37,
        IntData_ZTArmor = 38,
    };

    static constexpr int MSG_MAX_LINE = 8;
    static constexpr int FPS_MSG_MAX_LINE = MSG_MAX_LINE;
    static constexpr int MSG_MAX_LINELENGTH = 30;  // characters (code points), not bytes
    static constexpr int MSG_MAX_TIMECOUNT = 256;  // frames

    IntDataName intDataRefresh = IntDataName::Nil;
    // Behind a message feed: transparent with no line, otherwise 32 units of height scale per line.
    cb::Ref<cb::GameObject> TextBackSprite;
    std::array<std::string, MSG_MAX_LINE> msgLineCacheList;
    std::array<int, MSG_MAX_LINE> msgCountList{};
    std::array<std::string, FPS_MSG_MAX_LINE> fpsMsgLineCacheList;
    std::array<int, FPS_MSG_MAX_LINE> fpsMsgCountList{};
    cb::Ref<cb::UILabel> label;
    cb::Ref<cb::UISprite> sprite;

    void Start() override;
    void Update() override;

    // One frame of a feed: takes at most one message from `source`, ages the lines and redraws.
    // Both feeds keep eight lines (MSG_MAX_LINE and FPS_MSG_MAX_LINE).
    void RefreshFeed(std::deque<std::string>& source, std::array<std::string, MSG_MAX_LINE>& lines,
                     std::array<int, MSG_MAX_LINE>& ages);

    static void Register();

  private:
    void RefreshPlain(int value);
    void RefreshPropSlot(int value);
    void RefreshRoundBar(int value);
    void RefreshTeamBlood();
};

// Cuts a message into pieces of at most `length` code points from its start.
std::deque<std::string> UIDataReaderPieces(const std::string& message, int length);
