// The soldier's members read by the team battle, its spawn points and its networked messages.
#include "botbattle/PlayerLogic.h"

#include "botbattle/Game.h"
#include "botbattle/WVTBattleSession.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "round/ZTWireText.h"

PlayerLogic* PlayerLogic::mInstance = nullptr;

namespace {

constexpr int kTeamCop = 1;

bool InNetworkedBattle() {
    return Game::mInstance && Game::mInstance->gameMode == Game::Mode::LocalOnline;
}

}  // namespace

PlayerLogic::~PlayerLogic() {
    if (mInstance == this) mInstance = nullptr;
}

void PlayerLogic::Awake() {
    mInstance = this;
    blood = 100;
    killedNum = 0;
    bDied = false;
    mStatus = PlayerStatus::idle;
    mFirePointPos = {0.0f, 0.0f, 0.0f};
}

void PlayerLogic::Start() {
    RandomPosition();
}

void PlayerLogic::PlayerDamage(int damage) {
    if (bDied) return;
    blood -= damage;
}

void PlayerLogic::PlayerDamageStrOnline(const std::string& damageInfo) {
    ZTWireText::Damage hit;
    if (!ZTWireText::ParseDamageText(damageInfo, hit)) {
        cb::Log::Info("PlayerDamageStrOnline: not a damage message: " + damageInfo.substr(0, 64));
        return;
    }
    if (!InNetworkedBattle()) {
        PlayerDamage(hit.amount);
        return;
    }
    WVTBattleSession* session = WVTBattleSession::mInstance;
    if (session && session->CheckIfInOneTeam(hit.attackerId)) return;
    if (bDied) return;
    const int before = blood;
    blood -= hit.amount;
    if (before > 0 && blood <= 0 && session)
        session->sendMessageToPeersAdapt({hit.attackerId}, kObjectName, "AddOneKill",
                                         session->LocalPlayerId(), false);
}

void PlayerLogic::AddOneKill(const std::string& killTargetId) {
    if (WVTBattleSession* session = WVTBattleSession::mInstance) {
        session->BroadcastKillEventMessageOnlineAdapt(killTargetId);
        if (session->MultiplayerModeValue() == 0)
            session->LocalMultiplayerKillDataAdd(1);
        else if (session->MultiplayerModeValue() == 1)
            session->WorldwideMultiplayerKillDataAdd(1);
    }
    killedNum += 1;
}

void PlayerLogic::RandomPosition() {
    int low = 1;
    int high = 5;
    if (Game::mInstance) {
        const Game::Mode mode = Game::mInstance->gameMode;
        if (mode == Game::Mode::LocalOnline) {
            const bool cop =
                WVTBattleSession::mInstance && WVTBattleSession::mInstance->LocalTeamValue() == kTeamCop;
            low = cop ? 1 : 3;
            high = cop ? 2 : 4;
        } else if (mode == Game::Mode::Team) {
            high = 2;
        }
    }
    const int n = cb::Random::Range(low, high + 1);
    if (cb::GameObject* spawn = cb::GameObject::Find("Spawn_" + std::to_string(n)))
        transform->SetPosition(spawn->transform->position());
}
