// A round scene reduced to what the session needs: the manager on its object, the local player with
// its record and role, avatar templates, and a fake room link the test speaks through.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "FakeRoomLink.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "round/ZTPlayerInfo.h"
#include "session/ZTMultiplayerManager.h"

class SessionFixture : public ::testing::Test {
  protected:
    static constexpr float kDt = 0.02f;

    SessionFixture();
    ~SessionFixture() override;

    // Adds the manager (CloudOnline unless told otherwise) and runs its first frame.
    void CreateManager(ZTMultiMode mode = ZTMultiMode::CloudOnline);
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kDt);
    }
    // A record line of another player, as its device would send it.
    static std::string Line(const std::string& id, ZTConnectStatus status = ZTConnectStatus::InGame,
                            ZTServerOrClient role = ZTServerOrClient::Client, float roundTime = 0.0f,
                            ZTTeamType team = ZTTeamType::Robber);
    // Delivers a record line from member `id` (sent by that member).
    void Record(const std::string& id, ZTConnectStatus status = ZTConnectStatus::InGame,
                ZTServerOrClient role = ZTServerOrClient::Client, float roundTime = 0.0f,
                ZTTeamType team = ZTTeamType::Robber);
    // The local player enters the round: Start pressed, and one frame to become InGame.
    void EnterRound();

    cb::World world;
    FakeRoomLink link;
    cb::GameObject* player = nullptr;
    ZTPlayerInfo* record = nullptr;
    cb::GameObject* managerObject = nullptr;
    ZTMultiplayerManager* manager = nullptr;
    cb::GameObject* lobby = nullptr;
};
