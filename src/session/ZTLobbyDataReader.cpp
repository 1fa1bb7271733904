// The round lobby's live widgets: role and start button faces, status line, player lists, clock, host flag.
#include "session/ZTLobbyDataReader.h"

#include <string>

#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/UIImageButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "session/RoomLink.h"
#include "session/ZTMultiplayerManager.h"

namespace {

using S = ZTConnectStatus;

std::string TeamName(ZTTeamType team) {
    return std::string(ZTTeamTypeName(team));
}

// The player-list line of one slot, or nothing for a state that leaves the label as it is.
std::optional<std::string> SlotStatusText(const ZTPlayerRecord& r) {
    switch (r.mConnnectStatus) {
        case S::Nil:
            return ": NA";
        case S::ConnectedToServer:
            return ": Connected";
        case S::Ready:
            return ": Select-" + TeamName(r.mTeam);
        case S::WaitForOtherPlayers:
            return ": Ready-" + TeamName(r.mTeam);
        case S::InGame:
            return ": InGame-" + TeamName(r.mTeam);
        case S::EndGame:
            return ": EndGame";
        case S::DisconnectedToServer:
            return ": Disconnected";
    }
    return std::nullopt;
}

cb::UILabel* ChildLabel(cb::GameObject& object) {
    for (cb::Transform* child : object.transform->children())
        if (auto* label = child->gameObject->GetComponent<cb::UILabel>()) return label;
    return object.GetComponentInChildren<cb::UILabel>(true);
}

}  // namespace

void ZTLobbyDataReader::Start() {
    if (mData != DataName::PlayerList && mData != DataName::PlayerListInGame &&
        mData != DataName::WWPlayerList)
        return;
    for (int i = 0; i < kLabelCount; ++i) {
        cb::Transform* child = transform->Find("PlayerStatusLabel_" + std::to_string(i + 1));
        mPlayersStatus[i] = child ? child->gameObject->GetComponent<cb::UILabel>() : nullptr;
    }
}

void ZTLobbyDataReader::Update() {
    ZTMultiplayerManager* session = ZTMultiplayerManager::mInstance;
    if (!session) return;
    const ZTPlayerRecord& me = *session->myPlayerInfo;
    switch (mData) {
        // Every player of a prison round is a robber: the Robber button shows chosen, the Cop
        // button is shown out of reach rather than as a choice that a press would not make.
        case DataName::CopSelectButton:
            if (auto* button = GetComponent<cb::UIImageButton>()) button->SetIsEnabled(false);
            ShowRoleButton(false);
            break;
        case DataName::RobberSelectButton:
            ShowRoleButton(true);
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
            ShowRoundTime(*session);
            break;
        case DataName::PlayerListInGame:
            ShowPlayerListInGame(*session);
            break;
        case DataName::WWServerConnectedNum:
            if (RoomLink* link = session->roomLink(); link && link->InRoom())
                SetOwnText(link->RoomName() + " (" + std::to_string(link->RoomMemberCount()) + "/" +
                           std::to_string(link->RoomMaxMembers()) + ")");
            break;
        case DataName::WWStartButton:
            SetChildText("Go");
            break;
        case DataName::WWPlayerList:
            ShowWWPlayerList(*session);
            break;
        case DataName::IsServer:
            SetOwnText(me.mServerOrClient == ZTServerOrClient::Server ? "Server" : "Client");
            break;
        case DataName::ServerConnectedNum:
        case DataName::Nil:
            break;
    }
}

void ZTLobbyDataReader::ShowRoleButton(bool selected) {
    auto* imageButton = GetComponent<cb::UIImageButton>();
    const bool usable = !imageButton || imageButton->isEnabled();
    const char* sprite = selected ? "ButtonNullS_2" : usable ? "ButtonNull_2" : "ButtonDisabled";
    if (auto* button = GetComponent<cb::UIImageButton>()) button->normalSprite = sprite;
    for (cb::Transform* child : transform->children()) {
        if (auto* face = child->gameObject->GetComponent<cb::UISprite>()) {
            if (face->spriteName() != sprite) face->SetSpriteName(sprite);
            face->MarkAsChanged();
            break;
        }
    }
}

void ZTLobbyDataReader::ShowStartButton(ZTMultiplayerManager& session) {
    switch (session.myPlayerInfo->mConnnectStatus) {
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

void ZTLobbyDataReader::ShowMyStatus(ZTMultiplayerManager& session) {
    switch (session.myPlayerInfo->mConnnectStatus) {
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

void ZTLobbyDataReader::ShowPlayerList(ZTMultiplayerManager& session) {
    for (int i = 0; i < kLabelCount; ++i) {
        cb::UILabel* label = mPlayersStatus[i];
        if (!label) continue;
        std::optional<std::string> status = SlotStatusText(session.otherPlayersInfoList[i]);
        if (!status) continue;
        label->gameObject->SetActive(true);
        label->SetText("Player_" + std::to_string(i + 1) + *status);
    }
}

void ZTLobbyDataReader::ShowRoundTime(ZTMultiplayerManager& session) {
    const int rest = static_cast<int>(session.mGameRoundTimeRest);
    SetOwnText("Time - " + std::to_string(rest / 60) + " : " + std::to_string(rest % 60));
}

void ZTLobbyDataReader::ClearLabels() {
    for (auto& label : mPlayersStatus)
        if (label) label->SetText("");
}

// Two columns of ten: `first` from label 0, `second` from label 10; a full column takes no more.
namespace {
struct Columns {
    std::array<cb::Ref<cb::UILabel>, ZTLobbyDataReader::kLabelCount>& labels;
    int next[2] = {0, 0};
    void Put(int column, const std::string& name) {
        if (next[column] >= ZTLobbyDataReader::kColumnSize) return;
        const int index = column * ZTLobbyDataReader::kColumnSize + next[column]++;
        if (cb::UILabel* label = labels[static_cast<std::size_t>(index)]) label->SetText(name);
    }
};
}  // namespace

void ZTLobbyDataReader::ShowPlayerListInGame(ZTMultiplayerManager& session) {
    ClearLabels();
    Columns columns{mPlayersStatus};
    const ZTPlayerRecord& me = *session.myPlayerInfo;
    columns.Put(me.mStatus == ZTSurvivalStatus::Dead ? 0 : 1, me.mNickName);
    for (const ZTPlayerRecord& other : session.otherPlayersInfoList) {
        if (other.mConnnectStatus == S::Nil) continue;
        if (other.mStatus == ZTSurvivalStatus::Dead)
            columns.Put(0, other.mNickName);
        else if (other.mStatus == ZTSurvivalStatus::Alive)
            columns.Put(1, other.mNickName);
    }
}

void ZTLobbyDataReader::ShowWWPlayerList(ZTMultiplayerManager& session) {
    ClearLabels();
    Columns columns{mPlayersStatus};
    const ZTPlayerRecord& me = *session.myPlayerInfo;
    if (me.mTeam == ZTTeamType::Cop)
        columns.Put(0, me.mNickName);
    else if (me.mTeam == ZTTeamType::Robber)
        columns.Put(1, me.mNickName);
    for (const ZTPlayerRecord& other : session.otherPlayersInfoList) {
        if (other.mConnnectStatus != S::InGame) continue;
        if (other.mTeam == ZTTeamType::Cop)
            columns.Put(0, other.mNickName);
        else if (other.mTeam == ZTTeamType::Robber)
            columns.Put(1, other.mNickName);
    }
}

void ZTLobbyDataReader::SetOwnText(const std::string& text) {
    if (auto* label = GetComponent<cb::UILabel>(); label && label->text() != text) label->SetText(text);
}

void ZTLobbyDataReader::SetChildText(const std::string& text) {
    if (auto* label = ChildLabel(*gameObject); label && label->text() != text) label->SetText(text);
}

void ZTLobbyDataReader::Register() {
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
                         {"WWPlayerList", D::WWPlayerList},
                         {"IsServer", D::IsServer}});
    cb::RegisterComponent<ZTLobbyDataReader>("ZTLobbyDataReader").Field("mData", &ZTLobbyDataReader::mData);
}
