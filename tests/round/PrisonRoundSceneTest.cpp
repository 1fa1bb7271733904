// A round on a generated prison scene with the scene's own session manager, lobby and panel
// director: the lobby's start, the host becoming known, the walk into the portal, the arena spawn,
// the walk into an escape point and the result panels.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "GeneratedSceneTest.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/UILabel.h"
#include "round/ZTPlayerInfo.h"
#include "round/ZTRoundFrontEnd.h"
#include "round/ZTRoundSession.h"
#include "round/ZTSpwan.h"
#include "session/ZTMultiplayerManager.h"

namespace {

class PrisonRoundSceneTest : public GeneratedSceneTest {
  protected:
    void SetUp() override {
        LoadScene();
        if (HasFatalFailure()) return;
        manager = ZTMultiplayerManager::mInstance;
        ASSERT_NE(manager, nullptr);
        player = cb::GameObject::Find("ExampleCharacter");
        ASSERT_NE(player, nullptr);
        record = player->GetComponent<ZTPlayerInfo>();
        body = player->GetComponent<cb::CharacterController>();
        ASSERT_NE(body, nullptr);
    }
    // Walks the local player in straight steps of at most half a metre until it stands at `to` or
    // `arrived` says so.
    void WalkTo(
        cb::Vector3 to, const std::function<bool()>& arrived = [] { return false; }) {
        for (int i = 0; i < 200 && !arrived(); ++i) {
            cb::Vector3 d = to - player->transform->position();
            d.y = 0.0f;
            if (d.magnitude() < 0.05f) return;
            if (d.magnitude() > 0.5f) d = d.normalized() * 0.5f;
            body->Move(d);
            Step();
        }
    }
    std::string Text(const std::string& path) {
        cb::GameObject* o = cb::GameObject::Find(path);
        cb::UILabel* label = o ? o->GetComponent<cb::UILabel>() : nullptr;
        return label ? label->text() : "<no label at " + path + ">";
    }
    // A panel is up when the first widget below its root is active in the hierarchy.
    bool Shown(const std::string& panel) {
        cb::GameObject* o = cb::GameObject::Find("UI Root/" + panel + "/Label");
        return o && o->activeInHierarchy();
    }
    // A line from another player who claims to be the host and is in the round.
    std::string HostLine(const std::string& id, int winOrLose) {
        ZTPlayerRecord other(id, "Warden");
        other.mConnnectStatus = ZTConnectStatus::InGame;
        other.mServerOrClient = ZTServerOrClient::Server;
        other.mTeam = ZTTeamType::Robber;
        other.mWinOrLose = winOrLose;
        return other.ParsePlayerInfoToString();
    }

    ZTMultiplayerManager* manager = nullptr;
    cb::GameObject* player = nullptr;
    ZTPlayerInfo* record = nullptr;
    cb::CharacterController* body = nullptr;
};

TEST_P(PrisonRoundSceneTest, SceneSetsTheSessionUp) {
    EXPECT_EQ(ZTRoundSession::mInstance, manager);
    EXPECT_EQ(manager->myPlayerInfo, record);
    EXPECT_EQ(manager->myPlayerObj, player);
    EXPECT_EQ(manager->multiplayerMode,
              std::string(GetParam()) == "ZTScene1" ? ZTMultiMode::LocalWiFi : ZTMultiMode::CloudOnline);
    EXPECT_TRUE(manager->robberAvatarTemplate);
    EXPECT_TRUE(manager->copAvatarTemplate);
    ASSERT_NE(manager->mLobbyPanel.get(), nullptr);
    EXPECT_EQ(manager->mLobbyPanel->name, "Panel(Lobby)");
    ASSERT_NE(ZTRoundPanels::mInstance, nullptr);
    for (int i = 1; i <= 20; ++i)
        EXPECT_NE(
            cb::GameObject::Find("UI Root/Panel(Lobby)/PlayerList/PlayerStatusLabel_" + std::to_string(i)),
            nullptr)
            << i;
    for (const char* panel : {"Panel(YouWin)", "Panel(YouLose)", "Panel(YouDie)", "Panel(Pause)",
                              "Panel(GameOver)", "Panel(LostConnection)"})
        EXPECT_FALSE(Shown(panel)) << panel << " is up at the start";
    // The loading screen waits switched off (a lookup by name sees only active objects).
    bool loading = false;
    for (cb::GameObject* root : world.roots())
        if (root->name == "UIRootLoading") loading = !root->activeSelf();
    EXPECT_TRUE(loading);
}

TEST_P(PrisonRoundSceneTest, LobbyShowsTheLocalStateAndStartTakesThePlayerIn) {
    const std::string lobby = "UI Root/Panel(Lobby)/";
    Step();
    EXPECT_EQ(Text(lobby + "MyStatusLabel"), "Status: Ready...");
    EXPECT_EQ(Text(lobby + "Image Button(Start)/Label"), "Start");
    EXPECT_EQ(Text(lobby + "IsServer"), "Client");
    EXPECT_EQ(Text(lobby + "PlayerList/PlayerStatusLabel_1"), "Player_1: NA");
    EXPECT_EQ(Text(lobby + "Input(NickName)/Label"), "New Player");
    EXPECT_EQ(Text(lobby + "TimeLeft").rfind("Time - ", 0), 0u) << Text(lobby + "TimeLeft");

    Tap(390, 30);  // the robber button
    EXPECT_EQ(record->mTeam, ZTTeamType::Robber);
    Tap(285, -125);  // start
    Step();
    EXPECT_EQ(record->mConnnectStatus, ZTConnectStatus::InGame);
    EXPECT_FALSE(manager->mLobbyPanel->activeSelf());
}

TEST_P(PrisonRoundSceneTest, PortalAndEscapeCarryTheRoundToAWin) {
    record->mId = "3";
    record->mConnnectStatus = ZTConnectStatus::WaitForOtherPlayers;
    manager->AddPlayer("7");
    manager->OtherPlayersInfoToLocation(HostLine("7", 255));
    Step(2);
    ASSERT_EQ(manager->mEDoorOpenOrClose, 0) << "the host's line makes the portal appear";
    cb::GameObject* portal = cb::GameObject::Find("startroom/Entrance");
    EXPECT_EQ(portal->transform->position(),
              cb::GameObject::Find("SpawnPosition/EntrancePosition")->transform->position());

    WalkTo(portal->transform->position(), [&] { return manager->mEDoorOpenOrClose == 1; });
    ASSERT_EQ(manager->mEDoorOpenOrClose, 1) << "walking into the portal enters the arena";
    Step();
    const cb::Vector3 at = player->transform->position();
    // The movement controller may have let the body settle since; it stays over the point.
    bool onSpawnPoint = false;
    for (int b = 0; b < ZTSpwan::SPAWANNUM; ++b) {
        cb::Vector3 d = cb::GameObject::Find(ZTSpwan::SpawnPositionPath(b))->transform->position() - at;
        onSpawnPoint |= std::abs(d.x) < 0.1f && std::abs(d.z) < 0.1f && std::abs(d.y) < 1.0f;
    }
    EXPECT_TRUE(onSpawnPoint) << "the player is moved out of the start room onto an arena spawn point, not "
                              << at.x << ", " << at.y << ", " << at.z;

    // Into the far corner of the first cell, where its escape point is.
    cb::GameObject* escape = cb::GameObject::Find("EscapePoints/EscapePoint1");
    ASSERT_NE(escape, nullptr);
    const cb::Vector3 e = escape->transform->position();
    player->transform->SetPosition({e.x + 2.5f, at.y, e.z});
    Step();
    WalkTo(e, [&] { return record->mWinOrLose == 0; });
    Step();
    EXPECT_EQ(record->mWinOrLose, 0);
    EXPECT_EQ(record->mConnnectStatus, ZTConnectStatus::EndGame);

    manager->OtherPlayersInfoToLocation(HostLine("7", 1));
    Step();
    EXPECT_TRUE(manager->mAllIsGameEnd);
}

TEST_P(PrisonRoundSceneTest, ResultPanelsReadAndReplaceEachOther) {
    ZTRoundPanels* panels = ZTRoundPanels::mInstance;
    ASSERT_NE(panels, nullptr);
    panels->ZTGameOverEvent(2);
    EXPECT_TRUE(Shown("Panel(YouDie)"));
    EXPECT_EQ(Text("UI Root/Panel(YouDie)/Label"), "You Died");
    panels->ZTDiePanelPushEvent();
    panels->ZTGameOverEvent(0);
    EXPECT_FALSE(Shown("Panel(YouDie)"));
    EXPECT_TRUE(Shown("Panel(YouWin)"));
    EXPECT_EQ(Text("UI Root/Panel(YouWin)/Label"), "You Win!");
    panels->ZTGameOverEvent(1);
    EXPECT_TRUE(Shown("Panel(YouLose)"));
    EXPECT_EQ(Text("UI Root/Panel(YouLose)/Label"), "You Lose");
}

INSTANTIATE_TEST_SUITE_P(Scenes, PrisonRoundSceneTest,
                         ::testing::Values("ZTScene1_1", "ZTScene2_1", "ZTScene1"));

}  // namespace
