// The team battle test scene.
#include "TeamBattleFixture.h"

#include <charconv>

#include "botbattle/BotBattleRegistration.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/prefs/Prefs.h"
#include "teambattle/NetPlayerController.h"
#include "teambattle/TeamBattleRegistration.h"

// Builds the smallest scene in which the manager can run, with in-memory preferences, a fixed
// random seed, captured log lines and a fake room link as the current one. CreateManager adds the
// manager separately, so a test can first change the scene or the link. Records then enter through
// Record as text, and Slot and AvatarOf look at what the manager made of them; both need
// CreateManager to have run.
TeamBattleFixture::TeamBattleFixture() {
    RegisterBotBattleComponents();
    RegisterTeamBattleComponents();
    cb::Prefs::UseMemory();
    cb::Random::InitState(7);
    cb::Log::SetSink([this](cb::LogLevel, std::string_view line) { logLines.emplace_back(line); });
    RoomLink::SetCurrent(&link);
    cb::GameObject* controller = cb::GameObject::Create("Game");
    // Switched off while it is set up, so the object becomes active with gameMode already chosen.
    controller->SetActive(false);
    game = controller->AddComponent<Game>();
    game->gameMode = Game::Mode::LocalOnline;
    controller->SetActive(true);
    soldierObject = cb::GameObject::Create("ExampleCharacter");
    soldier = soldierObject->AddComponent<PlayerLogic>();
    body = cb::GameObject::Create("Body");
    body->transform->SetParent(soldierObject->transform);
    gun = cb::GameObject::Create("Gun");
    gun->transform->SetParent(body->transform);
    lobby = cb::GameObject::Create("Panel(Lobby)");
}

TeamBattleFixture::~TeamBattleFixture() {
    // The link is declared after the world and so is destroyed before it. Clearing here lets the
    // scene's objects go while the link, log sink and preferences still exist.
    world.Clear();
    RoomLink::SetCurrent(nullptr);
    cb::Log::SetSink({});
    cb::Prefs::Close();
}

void TeamBattleFixture::CreateManager(MultiMode mode) {
    managerObject = cb::GameObject::Create("MultiplayerManager");
    managerObject->SetActive(false);
    manager = managerObject->AddComponent<WVTMultiplayerManager>();
    manager->multiplayerMode = mode;
    manager->mLobbyPanel = lobby;
    manager->myPlayerCharacterBody = body;
    manager->myPlayerCharacterGun = gun;
    manager->copAvatarTemplate = cb::Prefab::FromText(
        R"({"name": "CopSoldier", "components": [{"type": "NetPlayerController"}]})", "Cop");
    manager->robberAvatarTemplate = cb::Prefab::FromText(
        R"({"name": "RobberSoldier", "components": [{"type": "NetPlayerController"}]})", "Robber");
    managerObject->SetActive(true);
    Step();
}

PlayerInfo TeamBattleFixture::Other(const std::string& id, TeamType team, ConnectStatus status,
                                    float battleTime) {
    PlayerInfo r(id, "Nick" + id);
    r.mTeam = team;
    r.mConnnectStatus = status;
    r.mGameRoundTime = battleTime;
    r.mHp = 100;
    return r;
}

void TeamBattleFixture::Record(const PlayerInfo& record, int sender) {
    // A record with id "12" is sent as member 12. An id that is no number leaves the sender at its
    // negative value.
    if (sender < 0) std::from_chars(record.mId.data(), record.mId.data() + record.mId.size(), sender);
    link.Deliver(sender, "OtherPlayersInfoToLocationOnline", {PlayerInfo::PlayerInfoToString(record)});
}

PlayerInfo* TeamBattleFixture::Slot(const std::string& id) {
    for (PlayerInfo& r : manager->otherPlayersInfoList)
        if (r.mId == id) return &r;
    return nullptr;
}

cb::GameObject* TeamBattleFixture::AvatarOf(const std::string& id) {
    // The record list and the avatar list share their index. Null means either no such id or a
    // slot without an avatar.
    for (int i = 0; i < WVTMultiplayerManager::MAX_PLAYER_NUM; ++i)
        if (manager->otherPlayersInfoList[i].mId == id) return manager->otherPlayerObject[i].get();
    return nullptr;
}
