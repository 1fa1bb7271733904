// The team battle lobby's live widgets: team and start button faces, status line, player list,
// scoreboard, clock and room name; and the battle scene's nickname field.
#include "teambattle/LobbyDataReader.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "teambattle/WVTMultiplayerManager.h"

namespace {

using S = ConnectStatus;
using Columns = lobby::Columns;

}  // namespace

std::string LobbyDataReader::ScoreRow(const std::string& nickName, int kills, int deaths) {
    return nickName + " : Kill-" + std::to_string(kills) + " | Dead-" + std::to_string(deaths);
}

void LobbyDataReader::Start() {
    if (lobby::ListsPlayers(mData)) lobby::FindStatusLabels(*this, mPlayersStatus);
}

void LobbyDataReader::Update() {
    const WVTMultiplayerManager* session = WVTMultiplayerManager::mInstance;
    if (!session) return;
    const PlayerInfo& me = session->myPlayerInfo;
    if (lobby::ShowCommonWidget(*this, mData, *session, me)) return;
    switch (mData) {
        case DataName::CopSelectButton:
            lobby::SetButtonFace(*this, me.mTeam == TeamType::Cop ? "ButtonNullS_2" : "ButtonNull_2", false);
            break;
        case DataName::RobberSelectButton:
            lobby::SetButtonFace(*this, me.mTeam == TeamType::Robber ? "ButtonNullS_2" : "ButtonNull_2",
                                 false);
            break;
        case DataName::PlayerList:
            ShowPlayerList(*session);
            break;
        case DataName::PlayerListInGame:
        case DataName::WWPlayerList:
            ShowScoreboard(*session);
            break;
        default:
            break;
    }
}

void LobbyDataReader::ShowPlayerList(const WVTMultiplayerManager& session) {
    for (int i = 0; i < kLabelCount; ++i) {
        cb::UILabel* label = mPlayersStatus[static_cast<std::size_t>(i)];
        if (!label) continue;
        const PlayerInfo& slot = session.otherPlayersInfoList[static_cast<std::size_t>(i)];
        label->SetEnabled(true);
        label->SetText(lobby::SlotLine(
            i, lobby::SlotStatus(slot.mConnnectStatus, TeamTypeName(slot.mTeam)).value_or(": NA")));
    }
}

// Cop rows in the first column, Robber rows in the second; a crowded team keeps overwriting its own
// last row rather than spilling into the other team's.
void LobbyDataReader::ShowScoreboard(const WVTMultiplayerManager& session) {
    Columns rows(mPlayersStatus, Columns::Overflow::OverwriteLast);
    const auto put = [&rows](const PlayerInfo& r) {
        if (r.mTeam == TeamType::Cop || r.mTeam == TeamType::Robber)
            rows.Put(r.mTeam == TeamType::Cop ? 0 : 1, ScoreRow(r.mNickName, r.mKillNum, r.mDeadNum));
    };
    put(session.myPlayerInfo);
    // A player who left has a free slot again, so it drops off the board.
    for (const PlayerInfo& other : session.otherPlayersInfoList)
        if (other.mId != "null" && other.mConnnectStatus == S::InGame) put(other);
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
    const std::string text = lobby::NameFieldText(*this, *myLabel);
    if (!pushed_ || text != lastSaved_) {
        session->SetMyNickName(text);
        lastSaved_ = text;
        pushed_ = true;
    }
}

void LobbyDataReader::Register() {
    cb::EnumNames<DataName>::members = lobby::SharedDataNames<DataName>();
    cb::RegisterComponent<LobbyDataReader>("LobbyDataReader").Field("mData", &LobbyDataReader::mData);
}

void NickNameInputSyn::Register() {
    cb::RegisterComponent<NickNameInputSyn>("NickNameInputSyn").Field("myLabel", &NickNameInputSyn::myLabel);
}
