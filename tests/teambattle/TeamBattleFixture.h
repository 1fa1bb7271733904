// A team battle scene reduced to what the session needs: the soldier "ExampleCharacter" with its
// body and gun, the battle controller, the manager with its avatar templates, and a fake room link.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TeamLinkFake.h"
#include "botbattle/Game.h"
#include "botbattle/PlayerLogic.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "teambattle/WVTMultiplayerManager.h"

class TeamBattleFixture : public ::testing::Test {
  protected:
    static constexpr float kDt = 0.02f;

    TeamBattleFixture();
    ~TeamBattleFixture() override;

    // Adds the manager (CloudOnline unless told otherwise) and runs its first frame.
    void CreateManager(MultiMode mode = MultiMode::CloudOnline);
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kDt);
    }
    static PlayerInfo Other(const std::string& id, TeamType team = TeamType::Robber,
                            ConnectStatus status = ConnectStatus::InGame, float battleTime = 0.0f);
    // Delivers a record over the relay from member `sender` (the record's own id unless given).
    void Record(const PlayerInfo& record, int sender = -1);
    // Two records: the first claims a slot, the second fills it.
    void Known(const PlayerInfo& record) {
        Record(record);
        Record(record);
    }
    PlayerInfo* Slot(const std::string& id);
    cb::GameObject* AvatarOf(const std::string& id);
    // Log lines written since the fixture was made.
    std::vector<std::string> logLines;

    cb::World world;
    TeamLinkFake link;
    cb::GameObject* soldierObject = nullptr;
    PlayerLogic* soldier = nullptr;
    cb::GameObject* body = nullptr;
    cb::GameObject* gun = nullptr;
    Game* game = nullptr;
    cb::GameObject* lobby = nullptr;
    cb::GameObject* managerObject = nullptr;
    WVTMultiplayerManager* manager = nullptr;
};
