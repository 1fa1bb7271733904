// The practice robber's rules: lobby, portal, arena wandering and fighting, and its account of the round.
#include "PracticeRobber.h"

#include <cmath>
#include <vector>

#include "controls/Sliderotate.h"
#include "controls/ZTJoyStickController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/CharacterController.h"
#include "progress/UserDataController.h"
#include "round/ZTEntranceDoor.h"
#include "round/ZTGame.h"
#include "round/ZTPlayer.h"
#include "round/ZTPlayerInfo.h"
#include "session/ZTLobbyButtonEvent.h"
#include "session/ZTMultiplayerManager.h"

namespace {

// Game seconds a robber stays in the room after it has seen its result.
constexpr float kLingerAfterResult = 10.0f;

bool Visible(const char* panelName) {
    cb::GameObject* panel = cb::GameObject::Find(panelName);
    if (!panel || !panel->activeInHierarchy()) return false;
    for (cb::Transform* child : panel->transform->children())
        if (child->gameObject->activeSelf()) return true;
    return false;
}

std::vector<cb::Vector3> PositionsUnder(const char* rootName) {
    std::vector<cb::Vector3> out;
    if (cb::GameObject* root = cb::GameObject::Find(rootName))
        for (cb::Transform* child : root->transform->children()) out.push_back(child->position());
    return out;
}

}  // namespace

void PracticeRobber::Say(const std::string& line) {
    if (report) report(line);
}

void PracticeRobber::Start() {
    // These rules move the body; the touch controls on the same player would steer it as well.
    if (auto* controls = GetComponent<ZTJoyStickController>()) controls->SetEnabled(false);
    if (auto* look = GetComponent<Sliderotate>()) look->SetEnabled(false);
    startAt_ = cb::Time::time() + cb::Random::Range(0.5f, 2.0f);
    if (errands) ListenToChat();
}

void PracticeRobber::OnDestroy() {
    StopListening();
}

void PracticeRobber::Update() {
    ZTMultiplayerManager* session = ZTMultiplayerManager::mInstance;
    if (!session || finished) return;
    // A pick may land on a player who is never told; the room settles on the host that claims it.
    if (session->serverPeerId != host_ && session->serverPeerId != "null") {
        host_ = session->serverPeerId;
        Say("host: " + host_);
    }
    switch (stage_) {
        case Stage::Lobby:
            Lobby();
            break;
        case Stage::WaitingForHost:
        case Stage::Portal:
            StartRoom();
            break;
        case Stage::Arena:
            Arena();
            break;
        case Stage::Dead:
            break;
        case Stage::Result:
            WatchResult();
            break;
    }
    if (stage_ != Stage::Result && session->mAllIsGameEnd) {
        Say("every player has a result");
        stage_ = Stage::Result;
    }
}

void PracticeRobber::Lobby() {
    if (cb::Time::time() < startAt_) return;
    ZTMultiplayerManager& session = *ZTMultiplayerManager::mInstance;
    for (ZTLobbyButtonEvent* button : gameObject->world().FindObjectsOfType<ZTLobbyButtonEvent>())
        if (button->mButtonName == ZTLobbyButtonEvent::ButtonName::StartButton) {
            button->OnClick();
            break;
        }
    const ZTConnectStatus state = session.myPlayerInfo->mConnnectStatus;
    if (state != ZTConnectStatus::WaitForOtherPlayers && state != ZTConnectStatus::InGame) return;
    Say("lobby: start pressed as player " + session.myPlayerInfo->mId);
    stage_ = Stage::WaitingForHost;
}

void PracticeRobber::StartRoom() {
    ZTMultiplayerManager& session = *ZTMultiplayerManager::mInstance;
    if (session.mEDoorOpenOrClose == 1) {
        Say("arena: entered");
        stage_ = Stage::Arena;
        arenaSince_ = cb::Time::time();
        return;
    }
    if (stage_ == Stage::WaitingForHost) {
        if (session.mEDoorOpenOrClose != 0) return;
        Say("portal: shown");
        stage_ = Stage::Portal;
    }
    cb::GameObject* portal = cb::GameObject::Find("startroom/Entrance");
    if (!portal) return;
    if (!WalkTowards(portal->transform->position(), walkSpeed)) return;
    // A portal with its trigger tells the session itself as the robber walks in; one without it (or
    // a trigger that has not fired after a moment at the portal) is entered here.
    if (atPortalSince_ < 0.0f) atPortalSince_ = cb::Time::time();
    const bool triggered = portal->GetComponent<ZTEntranceDoor>() != nullptr;
    if (!triggered || cb::Time::time() - atPortalSince_ > 2.0f) session.SetEntranceDoorState(true);
}

void PracticeRobber::Arena() {
    ZTPlayer* player = GetComponent<ZTPlayer>();
    if (player && player->m_Lifestate != ZTLifeState::Live) {
        Say("died");
        stage_ = Stage::Dead;
        return;
    }
    ReportPickUpsAndHits();
    if (errands) Chat();
    // A fighter puts a carried valve into a wall only once nobody is left to hunt.
    if (errands && (KnockValve() || (!fighter && MountValve()) || HitBack() || ThrowFind())) return;
    const bool hunting =
        fighter && (Carried(1) + Carried(2) + Carried(3) > 0 || cb::Time::time() - arenaSince_ > lootSeconds);
    if (hunting && Fight()) return;
    if (errands && ((fighter && MountValve()) || Loot())) return;
    if (cb::Time::time() < pauseUntil_) return;
    if (!hasWaypoint_) PickWaypoint();
    if (hasWaypoint_ && WalkTowards(waypoint_, walkSpeed)) {
        hasWaypoint_ = false;
        pauseUntil_ = cb::Time::time() + cb::Random::Range(2.0f, 4.0f);
    }
}

void PracticeRobber::PickWaypoint() {
    // Now and then an escape point, otherwise one of the arena's spawn points.
    std::vector<cb::Vector3> points =
        PositionsUnder(escapes && cb::Random::Range(0, 5) == 0 ? "EscapePoints" : "SpawnPosition");
    if (points.empty()) points = PositionsUnder("SpawnPosition");
    if (points.empty()) return;
    waypoint_ = points[static_cast<std::size_t>(cb::Random::Range(0, static_cast<int>(points.size())))];
    hasWaypoint_ = true;
}

void PracticeRobber::WatchResult() {
    if (result.empty()) {
        if (Visible("Panel(YouWin)"))
            result = "win";
        else if (Visible("Panel(YouLose)"))
            result = "lose";
        if (result.empty()) return;
        Say("result: " + result);
        Say("won rounds: " + std::to_string(UserDataController::GetVictoryRoundNum()));
        resultAt_ = cb::Time::time();
    }
    // Stay in the room a while: a dead player's result needs a living one still listed when its
    // 4.5 s delay ends, and on a slower device that delay may end well after ours did.
    if (cb::Time::time() - resultAt_ > kLingerAfterResult) finished = true;
}

bool PracticeRobber::WalkTowards(const cb::Vector3& target, float speed) {
    cb::Vector3 here = transform->position();
    cb::Vector3 to{target.x - here.x, 0.0f, target.z - here.z};
    const float distance = std::sqrt(to.x * to.x + to.z * to.z);
    if (distance < 1.0f) return true;
    const float dt = cb::Time::deltaTime();
    const float step = std::min(distance, speed * dt);
    cb::Vector3 motion{to.x / distance * step, -2.0f * dt, to.z / distance * step};
    if (auto* controller = GetComponent<cb::CharacterController>())
        controller->Move(motion);
    else
        transform->SetPosition({here.x + motion.x, here.y, here.z + motion.z});
    return false;
}
