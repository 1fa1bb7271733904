// PracticeRobber: the play rules of one practice robber, on the local player object of a headless client.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

namespace cb {
class GameObject;
}
class RoomLink;

// Presses Start in the lobby, walks into the portal once it appears, and in the arena plays with the
// round's own controls (the fire, use and item buttons' events): knocks the nearest valve, opens
// revealed chest boxes with a hit and picks up the weapons they give, mounts a carried valve on its
// base, wanders (now and then towards an escape point), hits back with its fists at whoever hits it,
// and, as a
// fighter, chases the nearest living avatar and hits it with each weapon it carries in turn. It says a
// phrase in the chat (a fighter calls "Dance!") and plays the action of every call it hears. It
// tells the round's phases, what it picks up and the hits it sees land through `report`, one line
// each, and sets `finished` a moment after the result is shown.
class PracticeRobber : public cb::Behaviour {
  public:
    std::function<void(const std::string&)> report;
    bool fighter = false;
    bool escapes = true;  // now and then heads for an escape point
    // Knocks, loots, mounts and hits back; off, it only wanders (and a fighter only hunts), which
    // leaves the shared world as the host keeps it (the network fault tests compare it).
    bool errands = true;
    float walkSpeed = 3.0f;
    float chaseSpeed = 6.0f;
    // Melee distance kept to a target, and the bow's (units); the pause between two presses of a
    // fighter and of a robber hitting back (game seconds).
    float reach = 2.4f;
    float bowReach = 12.0f;
    float hitInterval = 0.55f;
    float hitBackInterval = 1.6f;
    // Game seconds in the arena before a fighter hunts with whatever it holds.
    float lootSeconds = 40.0f;

    bool finished = false;
    std::string result;  // "win", "lose" or empty

    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Say(const std::string& line);
    void Lobby();
    void StartRoom();
    void Arena();
    void WatchResult();
    bool WalkTowards(const cb::Vector3& target, float speed);
    void PickWaypoint();
    bool Fight();
    // The round's own controls and aim.
    void Press(const char* button, const std::string& icon = {});
    void Face(const cb::Vector3& point);
    std::string Held() const;
    int Carried(int propType) const;
    void DrawNext();
    // Arena errands, each true while it steers the robber this frame.
    bool KnockValve();
    bool MountValve();
    bool Loot();
    bool ThrowFind();
    bool HitBack();
    bool StrikeAt(const cb::GameObject* avatar, const std::string& id, float distance, float interval);
    void ReportPickUpsAndHits();
    // Chat through the panel's buttons (PracticeChat.cpp).
    void Chat();
    void ListenToChat();
    void StopListening();
    void AnswerCalls();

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
    float arenaSince_ = 0.0f;
    bool knocked_ = false, mounted_ = false, thrown_ = false;
    float thrownAt_ = -100.0f;
    int carried_[6] = {};
    int ownBlood_ = 100;
    float hurtAt_ = -100.0f;
    int pressesWithWeapon_ = 0;
    bool chatted_ = false;
    std::vector<std::string> heard_;  // chat lines received since the last frame
    RoomLink* chatLink_ = nullptr;
    std::uint64_t chatSub_ = 0;
    // The last struck player, its health then and the weapon used, until the record shows a drop.
    std::string struckId_;
    int struckHp_ = 0;
    std::string struckWith_;
};
