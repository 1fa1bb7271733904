// The escape trigger: a robber of the local device who reaches it while the round is on has won.
#include "round/ZTEscape.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "round/ZTGame.h"
#include "round/ZTPlayer.h"
#include "round/ZTRoundSession.h"

void ZTEscape::OnTriggerEnter(cb::Collider* other) {
    if (!other) return;
    // Only the local player carries a ZTPlayer; avatars and loose props pass through.
    ZTPlayer* player = other->gameObject->GetComponent<ZTPlayer>();
    if (!player || player->m_Playertype != ZTPlayerType::PlayerRobber) return;
    if (!ZTGame::mInstance || ZTGame::mInstance->m_Gamestate != ZTGameState::InGame) return;
    ZTRoundSession* session = ZTRoundSession::mInstance;
    ZTPlayerRecord* record =
        session && session->myPlayerInfo ? session->myPlayerInfo : player->getPlayerInfo();
    if (!record) return;
    record->mConnnectStatus = ZTConnectStatus::EndGame;
    record->mWinOrLose = 0;
}
