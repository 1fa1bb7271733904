// PracticeRobber: the play rules of one practice robber, on the local player object of a headless client.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

// Presses Start in the lobby, walks into the portal once it appears, wanders the arena (now and then
// towards an escape point), and, as a fighter, chases the nearest living avatar and hits it. It tells
// the round's phases and its result through `report`, one line each, and sets `finished` a moment
// after the result is shown.
class PracticeRobber : public cb::Behaviour {
  public:
    std::function<void(const std::string&)> report;
    bool fighter = false;
    bool escapes = true;  // now and then heads for an escape point
    float walkSpeed = 3.0f;
    float chaseSpeed = 6.0f;
    // Hits of a fighter: damage and the pause between two hits, in game seconds.
    int hitDamage = 24;  // the strongest hit a hand-held weapon sends; a stronger one is dropped as forged
    float hitInterval = 0.5f;
    float reach = 2.5f;

    bool finished = false;
    std::string result;  // "win", "lose" or empty

    void Start() override;
    void Update() override;

  private:
    void Say(const std::string& line);
    void Lobby();
    void StartRoom();
    void Arena();
    void WatchResult();
    bool WalkTowards(const cb::Vector3& target, float speed);
    void PickWaypoint();
    bool Fight();

    enum class Stage { Lobby, WaitingForHost, Portal, Arena, Dead, Result };
    Stage stage_ = Stage::Lobby;
    float startAt_ = 0.0f;
    float pauseUntil_ = 0.0f;
    float nextHit_ = 0.0f;
    float resultAt_ = 0.0f;
    float atPortalSince_ = -1.0f;
    bool hasWaypoint_ = false;
    cb::Vector3 waypoint_;
    std::string host_ = "null";
};
