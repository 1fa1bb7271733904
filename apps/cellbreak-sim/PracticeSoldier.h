// PracticeSoldier: the play rules of one practice soldier of a team battle, on the local soldier
// ("ExampleCharacter") of a headless client.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

class PlayerLogic;
class WVTMultiplayerManager;

// Picks its team in the lobby with the lobby's own buttons (the worldwide lobby refuses a change
// that unbalances the teams, and then it keeps the team it has), goes into the battle, runs at the
// nearest living soldier of the other team, turns and aims at it and shoots when it has a clear
// line; dies, waits and comes back as the rules say. It tells its battle through `report`, one line
// each ("team: Cop", "battle: entered", "kill", "died", "scores: ...", "result: ...") and sets
// `finished` a moment after the battle's result is shown, or when it leaves early.
class PracticeSoldier : public cb::Behaviour {
  public:
    std::function<void(const std::string&)> report;
    bool wantsCop = true;
    // The others this soldier waits for in the lobby before it picks its team (up to a few seconds).
    int expectedOthers = 0;
    // Seconds of the ten-minute clock taken as already run when the battle starts (time-scaled runs).
    float headStart = 0.0f;
    // Leaves the battle this many game seconds after entering it; 0: stays to the end.
    float leaveAfter = 0.0f;
    float runSpeed = 5.0f;
    float fireRange = 28.0f;
    float keepDistance = 9.0f;
    float aimJitterDegrees = 4.0f;

    bool finished = false;
    bool leftEarly = false;
    std::string result;

    void Update() override;

  private:
    enum class Stage { Lobby, Picked, Going, Battle, Ended };
    void Say(const std::string& line);
    void Lobby(WVTMultiplayerManager& session);
    void Battle(WVTMultiplayerManager& session, PlayerLogic& me);
    void Report(WVTMultiplayerManager& session, PlayerLogic& me);
    bool Press(const std::string& button);
    // The nearest avatar of the other team that is alive, or null.
    cb::Transform* Target(const WVTMultiplayerManager& session) const;
    bool ClearLine(const cb::Vector3& from, const cb::Vector3& to) const;
    void Aim(const cb::Vector3& point);
    void Run(const cb::Vector3& direction);
    void Hold(PlayerLogic& me, int status);

    Stage stage_ = Stage::Lobby;
    float stageAt_ = -1.0f;
    float enteredAt_ = 0.0f;
    float endedAt_ = 0.0f;
    float strafeUntil_ = 0.0f;
    float strafeSign_ = 1.0f;
    int kills_ = 0;
    bool wasDead_ = false;
};
