// The session test scene.
#include "SessionFixture.h"

#include <charconv>

#include "controls/ControlsRegistration.h"
#include "platform/engine/Random.h"
#include "platform/prefs/Prefs.h"
#include "round/RoundRegistration.h"
#include "session/SessionRegistration.h"

// Builds a small world for one test and lets the test play the other members of the room. The
// constructor registers the component types before anything is created by type, then fixes the
// random seed and installs the fake link as the current one. CreateManager must come before
// EnterRound, which goes through the manager. Record turns its arguments into a line with Line and
// delivers it through the link.
SessionFixture::SessionFixture() {
    RegisterControlsComponents();
    RegisterRoundComponents();
    RegisterSessionComponents();
    cb::Prefs::UseMemory();
    cb::Random::InitState(99);
    RoomLink::SetCurrent(&link);
    player = cb::GameObject::Create("ExampleCharacter");
    record = player->AddComponent<ZTPlayerInfo>();
    lobby = cb::GameObject::Create("Panel(Lobby)");
}

SessionFixture::~SessionFixture() {
    // The link is declared after the world and so is destroyed before it; clearing here lets the
    // objects go while link and prefs still stand.
    world.Clear();
    RoomLink::SetCurrent(nullptr);
    cb::Prefs::Close();
}

void SessionFixture::CreateManager(ZTMultiMode mode) {
    managerObject = cb::GameObject::Create("MultiplayerManager");
    // Kept inactive while the fields are filled, so the manager first runs with its mode, lobby
    // and templates in place.
    managerObject->SetActive(false);
    manager = managerObject->AddComponent<ZTMultiplayerManager>();
    manager->multiplayerMode = mode;
    manager->mLobbyPanel = lobby;
    manager->robberAvatarTemplate = cb::Prefab::FromText(
        R"({"name": "Robber", "components": [{"type": "ZTPlayerInfo"}]})", "ZTRobberAvatar");
    manager->copAvatarTemplate =
        cb::Prefab::FromText(R"({"name": "Cop", "components": [{"type": "ZTPlayerInfo"}]})", "ZTCopAvatar");
    managerObject->SetActive(true);
    Step();
}

std::string SessionFixture::Line(const std::string& id, ZTConnectStatus status, ZTServerOrClient role,
                                 float roundTime, ZTTeamType team) {
    ZTPlayerRecord r(id, "Nick" + id);
    r.mConnnectStatus = status;
    r.mServerOrClient = role;
    r.mGameRoundTime = roundTime;
    r.mTeam = team;
    return r.ParsePlayerInfoToString();
}

void SessionFixture::Record(const std::string& id, ZTConnectStatus status, ZTServerOrClient role,
                            float roundTime, ZTTeamType team) {
    // A line whose id is no member number still comes from some member of the room.
    int sender = 99;
    // Id "12" gives sender 12; an id without leading digits leaves 99, since from_chars does not
    // touch the value when it fails.
    std::from_chars(id.data(), id.data() + id.size(), sender);
    link.Deliver(sender, "OtherPlayersInfoToLocation", {Line(id, status, role, roundTime, team)});
}

void SessionFixture::EnterRound() {
    manager->myPlayerInfo->mConnnectStatus = ZTConnectStatus::WaitForOtherPlayers;
    Step();
}
