// lobby: what the round lobby and the team battle lobby show and do alike, written once for both.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Object.h"

namespace cb {
class Component;
class UILabel;
}  // namespace cb

class RoomLink;

// The round's record and the team battle's record share their connection states (member for
// member, by name and value) and their `mConnnectStatus` and `mTeam` fields, so the rules below are
// templates over either record; each lobby keeps its own components, names and record.
namespace lobby {

// Both lobbies' buttons, by the value a scene sets.
enum class ButtonName : int {
    Nil = 0,
    CopSelectButton = 1,
    RobberSelectButton = 2,
    StartButton = 3,
    RefreshButton = 4,
    WWStartButton = 5,
    WWCopSelectButton = 6,
    WWRobberSelectButton = 7,
};
void RegisterButtonNames();

// The data names both readers share, for the registry; a reader that has more adds them after.
template <class DataName>
std::vector<std::pair<std::string, DataName>> SharedDataNames() {
    using D = DataName;
    return {{"Nil", D::Nil},
            {"ServerConnectedNum", D::ServerConnectedNum},
            {"CopSelectButton", D::CopSelectButton},
            {"RobberSelectButton", D::RobberSelectButton},
            {"StartButton", D::StartButton},
            {"MyStatusLabel", D::MyStatusLabel},
            {"PlayerList", D::PlayerList},
            {"GameRoundTimeRest", D::GameRoundTimeRest},
            {"PlayerListInGame", D::PlayerListInGame},
            {"WWServerConnectedNum", D::WWServerConnectedNum},
            {"WWStartButton", D::WWStartButton},
            {"WWPlayerList", D::WWPlayerList}};
}

// The player lists: twenty labels in two columns of ten (labels 0..9, then 10..19).
inline constexpr int kLabelCount = 20;
inline constexpr int kColumnSize = 10;
using StatusLabels = std::array<cb::Ref<cb::UILabel>, kLabelCount>;

// A list widget's labels are its children "PlayerStatusLabel_1" .. "PlayerStatusLabel_20".
template <class DataName>
bool ListsPlayers(DataName data) {
    return data == DataName::PlayerList || data == DataName::PlayerListInGame ||
           data == DataName::WWPlayerList;
}
void FindStatusLabels(const cb::Component& widget, StatusLabels& labels);

// Fills the two columns in order. A full column either takes no more names (`Drop`) or keeps
// overwriting its last label (`OverwriteLast`); it never spills into the other column.
class Columns {
  public:
    enum class Overflow { Drop, OverwriteLast };
    // Clears every label first.
    Columns(StatusLabels& labels, Overflow overflow);
    void Put(int column, const std::string& text);

  private:
    StatusLabels& labels_;
    Overflow overflow_;
    int next_[2] = {0, 0};
};

// The widget's own label, or the first label among its children (any label below it when no child
// has one); each is written only when its text changes.
void SetOwnText(const cb::Component& widget, std::string_view text);
void SetChildText(const cb::Component& widget, std::string_view text);
// The button's normal sprite and the sprite of its first child that has one.
void SetButtonFace(const cb::Component& widget, const char* sprite, bool markChanged);
// While in a room: room name + " (" + head count + "/" + maximum + ")".
void ShowRoomHeadCount(const cb::Component& widget, const RoomLink* link);

// "Time - m : s" of whole seconds, no zero padding; a rest below zero reads as none left.
std::string TimeText(float secondsLeft);
// "Player_" + (slot + 1) + the slot's status text.
std::string SlotLine(int slot, std::string_view status);

// The typed text of a name field: the input's value where there is an input (its label shows the
// caret or the placeholder), else the label's text; every "_" is taken out and written back, since
// "_" separates the fields of a player record.
std::string NameFieldText(const cb::Component& field, cb::UILabel& label);

// The start button's caption; none for a state that leaves it as it is.
template <class Status>
std::optional<std::string_view> StartCaption(Status state) {
    switch (state) {
        case Status::ConnectedToServer:
            return "Quick Start";
        case Status::Ready:
            return "Start";
        case Status::WaitForOtherPlayers:
            return "Cancel";
        default:
            return std::nullopt;
    }
}

template <class Status>
std::string_view StatusLine(Status state) {
    switch (state) {
        case Status::ConnectedToServer:
            return "Status: In Role Select...";
        case Status::Ready:
            return "Status: Ready...";
        case Status::WaitForOtherPlayers:
            return "Status: Wait For Other Players...";
        default:
            return "";
    }
}

// A player-list slot's status text; none for a value outside the states.
template <class Status>
std::optional<std::string> SlotStatus(Status state, std::string_view team) {
    switch (state) {
        case Status::Nil:
            return ": NA";
        case Status::ConnectedToServer:
            return ": Connected";
        case Status::Ready:
            return ": Select-" + std::string(team);
        case Status::WaitForOtherPlayers:
            return ": Ready-" + std::string(team);
        case Status::InGame:
            return ": InGame-" + std::string(team);
        case Status::EndGame:
            return ": EndGame";
        case Status::DisconnectedToServer:
            return ": Disconnected";
    }
    return std::nullopt;
}

// The widgets both readers show alike, from the session's clock and room link and the local
// record; false for a data name the reader shows its own way.
template <class DataName, class Session, class Record>
bool ShowCommonWidget(const cb::Component& widget, DataName data, const Session& session, const Record& me) {
    switch (data) {
        case DataName::StartButton:
            if (auto caption = StartCaption(me.mConnnectStatus)) SetChildText(widget, *caption);
            return true;
        case DataName::MyStatusLabel:
            SetOwnText(widget, StatusLine(me.mConnnectStatus));
            return true;
        case DataName::GameRoundTimeRest:
            SetOwnText(widget, TimeText(session.mGameRoundTimeRest));
            return true;
        case DataName::WWServerConnectedNum:
            ShowRoomHeadCount(widget, session.roomLink());
            return true;
        case DataName::WWStartButton:
            SetChildText(widget, "Go");
            return true;
        case DataName::ServerConnectedNum:
        case DataName::Nil:
            return true;
        default:
            return false;
    }
}

// A team button outside the wait: that team, and ready.
template <class Record, class Team>
void ChooseTeam(Record& me, Team team) {
    using Status = decltype(me.mConnnectStatus);
    if (me.mConnnectStatus == Status::WaitForOtherPlayers) return;
    me.mTeam = team;
    me.mConnnectStatus = Status::Ready;
}

// Start: from role select a "Quick Start" (the team `quickTeam()` gives, then waiting), when ready
// waiting, while waiting back to ready; any other state is left. `quickTeam` runs only for a quick
// start, so a lobby that draws the team draws only then.
template <class Record, class QuickTeam>
void PressStart(Record& me, QuickTeam quickTeam) {
    using Status = decltype(me.mConnnectStatus);
    switch (me.mConnnectStatus) {
        case Status::ConnectedToServer:
            me.mTeam = quickTeam();
            me.mConnnectStatus = Status::WaitForOtherPlayers;
            break;
        case Status::Ready:
            me.mConnnectStatus = Status::WaitForOtherPlayers;
            break;
        case Status::WaitForOtherPlayers:
            me.mConnnectStatus = Status::Ready;
            break;
        default:
            break;
    }
}

}  // namespace lobby
