// The round lobby's live widgets: role and start button faces, status line, player lists, clock, host flag.
#include "session/ZTLobbyDataReader.h"

#include <string>

#include "platform/engine/TypeRegistry.h"
#include "platform/ui/UIImageButton.h"
#include "platform/ui/UILabel.h"
#include "session/ZTMultiplayerManager.h"

namespace {

using S = ZTConnectStatus;
using Columns = lobby::Columns;

}  // namespace

void ZTLobbyDataReader::Start() {
    if (lobby::ListsPlayers(mData)) lobby::FindStatusLabels(*this, mPlayersStatus);
}

void ZTLobbyDataReader::Update() {
    ZTMultiplayerManager* session = ZTMultiplayerManager::mInstance;
    if (!session) return;
    const ZTPlayerRecord& me = *session->myPlayerInfo;
    if (lobby::ShowCommonWidget(*this, mData, *session, me)) return;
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
        case DataName::PlayerList:
            ShowPlayerList(*session);
            break;
        case DataName::PlayerListInGame:
            ShowPlayerListInGame(*session);
            break;
        case DataName::WWPlayerList:
            ShowWWPlayerList(*session);
            break;
        case DataName::IsServer:
            lobby::SetOwnText(*this, me.mServerOrClient == ZTServerOrClient::Server ? "Server" : "Client");
            break;
        default:
            break;
    }
}

void ZTLobbyDataReader::ShowRoleButton(bool selected) {
    auto* imageButton = GetComponent<cb::UIImageButton>();
    const bool usable = !imageButton || imageButton->isEnabled();
    lobby::SetButtonFace(*this,
                         selected ? "ButtonNullS_2"
                         : usable ? "ButtonNull_2"
                                  : "ButtonDisabled",
                         true);
}

void ZTLobbyDataReader::ShowPlayerList(const ZTMultiplayerManager& session) {
    for (int i = 0; i < kLabelCount; ++i) {
        cb::UILabel* label = mPlayersStatus[static_cast<std::size_t>(i)];
        if (!label) continue;
        const ZTPlayerRecord& slot = session.otherPlayersInfoList[static_cast<std::size_t>(i)];
        // A slot in a state outside the list leaves its label as it is.
        const std::optional<std::string> status =
            lobby::SlotStatus(slot.mConnnectStatus, ZTTeamTypeName(slot.mTeam));
        if (!status) continue;
        label->gameObject->SetActive(true);
        label->SetText(lobby::SlotLine(i, *status));
    }
}

// The dead in the first column, the living in the second; a full column takes no more.
void ZTLobbyDataReader::ShowPlayerListInGame(const ZTMultiplayerManager& session) {
    Columns columns(mPlayersStatus, Columns::Overflow::Drop);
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

// Cops in the first column, robbers in the second.
void ZTLobbyDataReader::ShowWWPlayerList(const ZTMultiplayerManager& session) {
    Columns columns(mPlayersStatus, Columns::Overflow::Drop);
    const auto put = [&columns](const ZTPlayerRecord& r) {
        if (r.mTeam == ZTTeamType::Cop)
            columns.Put(0, r.mNickName);
        else if (r.mTeam == ZTTeamType::Robber)
            columns.Put(1, r.mNickName);
    };
    put(*session.myPlayerInfo);
    for (const ZTPlayerRecord& other : session.otherPlayersInfoList)
        if (other.mConnnectStatus == S::InGame) put(other);
}

void ZTLobbyDataReader::Register() {
    using D = DataName;
    auto names = lobby::SharedDataNames<D>();
    names.emplace_back("IsServer", D::IsServer);
    cb::EnumNames<D>::members = std::move(names);
    cb::RegisterComponent<ZTLobbyDataReader>("ZTLobbyDataReader").Field("mData", &ZTLobbyDataReader::mData);
}
