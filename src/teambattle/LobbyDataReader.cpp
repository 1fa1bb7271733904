// The team battle lobby's live widgets: team and start button faces, status line, player list,
// scoreboard, clock and room name; and the battle scene's nickname field.
#include "teambattle/LobbyDataReader.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/UIImageButton.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "session/RoomLink.h"
#include "teambattle/WVTMultiplayerManager.h"

namespace {

using S = ConnectStatus;

std::string SlotStatusText(const PlayerInfo& r) {
    switch (r.mConnnectStatus) {
        case S::Nil:
            return ": NA";
        case S::ConnectedToServer:
            return ": Connected";
        case S::Ready:
            return ": Select-" + TeamTypeName(r.mTeam);
        case S::WaitForOtherPlayers:
            return ": Ready-" + TeamTypeName(r.mTeam);
        case S::InGame:
            return ": InGame-" + TeamTypeName(r.mTeam);
        case S::EndGame:
            return ": EndGame";
        case S::DisconnectedToServer:
            return ": Disconnected";
    }
    return ": NA";
}

cb::UILabel* ChildLabel(cb::GameObject& object) {
    for (cb::Transform* child : object.transform->children())
        if (auto* label = child->gameObject->GetComponent<cb::UILabel>()) return label;
    return object.GetComponentInChildren<cb::UILabel>(true);
}

// The rows of one team; a full column keeps overwriting its last row rather than spilling into
// the other team's rows.
struct TeamRows {
    std::array<cb::Ref<cb::UILabel>, LobbyDataReader::kLabelCount>& labels;
    int next[2] = {0, 0};
    void Put(TeamType team, const PlayerInfo& r) {
        if (team != TeamType::Cop && team != TeamType::Robber) return;
        const int column = team == TeamType::Cop ? 0 : 1;
        const int row = std::min(next[column]++, LobbyDataReader::kTeamRows - 1);
        if (cb::UILabel* label = labels[static_cast<std::size_t>(column * LobbyDataReader::kTeamRows + row)])
            label->SetText(LobbyDataReader::ScoreRow(r.mNickName, r.mKillNum, r.mDeadNum));
    }
};

}  // namespace

std::string LobbyDataReader::TimeText(float secondsLeft) {
    const int rest = std::max(0, static_cast<int>(secondsLeft));
    return "Time - " + std::to_string(rest / 60) + " : " + std::to_string(rest % 60);
}

std::string LobbyDataReader::ScoreRow(const std::string& nickName, int kills, int deaths) {
    return nickName + " : Kill-" + std::to_string(kills) + " | Dead-" + std::to_string(deaths);
}

void LobbyDataReader::Start() {
    if (mData != DataName::PlayerList && mData != DataName::PlayerListInGame &&
        mData != DataName::WWPlayerList)
        return;
    for (int i = 0; i < kLabelCount; ++i) {
        cb::Transform* child = transform->Find("PlayerStatusLabel_" + std::to_string(i + 1));
        mPlayersStatus[static_cast<std::size_t>(i)] =
            child ? child->gameObject->GetComponent<cb::UILabel>() : nullptr;
    }
}

void LobbyDataReader::Update() {
    const WVTMultiplayerManager* session = WVTMultiplayerManager::mInstance;
    if (!session) return;
    const PlayerInfo& me = session->myPlayerInfo;
    switch (mData) {
        case DataName::CopSelectButton:
            ShowTeamButton(me.mTeam == TeamType::Cop);
            break;
        case DataName::RobberSelectButton:
            ShowTeamButton(me.mTeam == TeamType::Robber);
            break;
        case DataName::StartButton:
            ShowStartButton(*session);
            break;
        case DataName::MyStatusLabel:
            ShowMyStatus(*session);
            break;
        case DataName::PlayerList:
            ShowPlayerList(*session);
            break;
        case DataName::GameRoundTimeRest:
            SetOwnText(TimeText(session->mGameRoundTimeRest));
            break;
        case DataName::PlayerListInGame:
        case DataName::WWPlayerList:
            ShowScoreboard(*session);
            break;
        case DataName::WWServerConnectedNum:
            if (RoomLink* link = session->roomLink(); link && link->InRoom())
                SetOwnText(link->RoomName() + " (" + std::to_string(link->RoomMemberCount()) + "/" +
                           std::to_string(link->RoomMaxMembers()) + ")");
            break;
        case DataName::WWStartButton:
            SetChildText("Go");
            break;
        case DataName::ServerConnectedNum:
        case DataName::Nil:
            break;
    }
}

void LobbyDataReader::ShowTeamButton(bool selected) {
    const char* sprite = selected ? "ButtonNullS_2" : "ButtonNull_2";
    if (auto* button = GetComponent<cb::UIImageButton>()) button->normalSprite = sprite;
    for (cb::Transform* child : transform->children()) {
        if (auto* face = child->gameObject->GetComponent<cb::UISprite>()) {
            if (face->spriteName() != sprite) face->SetSpriteName(sprite);
            break;
        }
    }
}

void LobbyDataReader::ShowStartButton(const WVTMultiplayerManager& session) {
    switch (session.myPlayerInfo.mConnnectStatus) {
        case S::ConnectedToServer:
            SetChildText("Quick Start");
            break;
        case S::Ready:
            SetChildText("Start");
            break;
        case S::WaitForOtherPlayers:
            SetChildText("Cancel");
            break;
        default:
            break;
    }
}

void LobbyDataReader::ShowMyStatus(const WVTMultiplayerManager& session) {
    switch (session.myPlayerInfo.mConnnectStatus) {
        case S::ConnectedToServer:
            SetOwnText("Status: In Role Select...");
            break;
        case S::Ready:
            SetOwnText("Status: Ready...");
            break;
        case S::WaitForOtherPlayers:
            SetOwnText("Status: Wait For Other Players...");
            break;
        default:
            SetOwnText("");
            break;
    }
}

void LobbyDataReader::ShowPlayerList(const WVTMultiplayerManager& session) {
    for (int i = 0; i < kLabelCount; ++i) {
        cb::UILabel* label = mPlayersStatus[static_cast<std::size_t>(i)];
        if (!label) continue;
        label->SetEnabled(true);
        label->SetText("Player_" + std::to_string(i + 1) + SlotStatusText(session.otherPlayersInfoList[i]));
    }
}

void LobbyDataReader::ShowScoreboard(const WVTMultiplayerManager& session) {
    for (auto& label : mPlayersStatus)
        if (label) label->SetText("");
    TeamRows rows{mPlayersStatus};
    rows.Put(session.myPlayerInfo.mTeam, session.myPlayerInfo);
    // A player who left has a free slot again, so it drops off the board.
    for (const PlayerInfo& other : session.otherPlayersInfoList)
        if (other.mId != "null" && other.mConnnectStatus == S::InGame) rows.Put(other.mTeam, other);
}

void LobbyDataReader::SetOwnText(const std::string& text) {
    if (auto* label = GetComponent<cb::UILabel>(); label && label->text() != text) label->SetText(text);
}

void LobbyDataReader::SetChildText(const std::string& text) {
    if (auto* label = ChildLabel(*gameObject); label && label->text() != text) label->SetText(text);
}

void NickNameInputSyn::Start() {
    if (!myLabel) myLabel = gameObject->GetComponentInChildren<cb::UILabel>(true);
    WVTMultiplayerManager* session = WVTMultiplayerManager::mInstance;
    if (!myLabel || !session) return;
    const std::string name = session->GetMyNickName();
    if (auto* input = GetComponent<cb::UIInput>()) input->SetValue(name);
    myLabel->SetText(name);
    // The first frame hands the name to the session's record as well; later frames only changes.
    lastSaved_.clear();
    pushed_ = false;
}

void NickNameInputSyn::Update() {
    WVTMultiplayerManager* session = WVTMultiplayerManager::mInstance;
    if (!myLabel || !session) return;
    // While the field is selected its label shows the caret and, empty, the placeholder: the typed
    // text is the input's value.
    cb::UIInput* input = GetComponent<cb::UIInput>();
    std::string text = input ? input->value() : myLabel->text();
    // "_" separates the fields of the player record and must never reach a nickname.
    if (std::erase(text, '_') > 0) {
        if (input)
            input->SetValue(text);
        else
            myLabel->SetText(text);
    }
    if (!pushed_ || text != lastSaved_) {
        session->SetMyNickName(text);
        lastSaved_ = text;
        pushed_ = true;
    }
}

void LobbyDataReader::Register() {
    using D = DataName;
    cb::RegisterEnum<D>({{"Nil", D::Nil},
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
                         {"WWPlayerList", D::WWPlayerList}});
    cb::RegisterComponent<LobbyDataReader>("LobbyDataReader").Field("mData", &LobbyDataReader::mData);
}

void NickNameInputSyn::Register() {
    cb::RegisterComponent<NickNameInputSyn>("NickNameInputSyn").Field("myLabel", &NickNameInputSyn::myLabel);
}
