// BotWalker: a bot's legs: it walks the scene's navigation mesh toward what its enemyLogic aims at,
// or to the hide point it flees to, with the character controller.
#pragma once

#include <cstddef>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/nav/NavMesh.h"

namespace cb {
class Animation;
class CharacterController;
class Transform;
}  // namespace cb
class enemyLogic;

// Lives beside enemyLogic on a bot template. A hunting bot closes in until it is within
// `engageDistance` of its target with nothing between them, then stands and shoots; a fleeing
// bot runs to its hide point and stays. It plays "walkway" only while it walks (the clip is held
// at its start while the bot stands) and stops for good once the bot is dead. Paths come from the
// active NavMeshSurface, so a bot never plans through a wall or off the map; the controller keeps
// it out of whatever the mesh does not know about (other soldiers).
class BotWalker : public cb::Behaviour {
  public:
    float walkSpeed = 3.5f;        // units per second
    float turnSpeed = 8.0f;        // share of the remaining turn made per second
    float engageDistance = 14.0f;  // stands and shoots within this range of a target it sees
    float keepDistance = 3.0f;     // never closer to a target than this
    float repathSeconds = 0.5f;    // a path is planned again this often while walking
    float arriveDistance = 0.5f;   // a corner (or the hide point) within this is reached
    // How far the body is raised while "dead" plays: the clip lays the animated object down about
    // its origin (the feet) and lowers it, which would sink a body into the floor.
    float deadLift = 0.0f;

    void Start() override;
    void Update() override;
    void OnDisable() override { walking_ = false; }

    bool walking() const { return walking_; }
    const cb::NavPath& path() const { return path_; }
    int pathQueries() const { return pathQueries_; }

    static void Register();

  private:
    bool WantsToClose(const enemyLogic& logic, const cb::Transform& target);
    bool SeesTarget(const cb::Transform& target) const;
    cb::Vector3 Follow(const cb::Vector3& goal, float dt);
    void Plan(const cb::Vector3& goal);
    void Face(const cb::Vector3& direction, float dt);
    void Animate(bool walkingNow) const;
    void LieDown();
    cb::Animation* BodyAnimation() const;

    cb::Ref<cb::CharacterController> controller_;
    cb::Ref<enemyLogic> logic_;
    cb::NavPath path_;
    std::size_t nextCorner_ = 0;
    float repathIn_ = 0.0f;
    float lookIn_ = 0.0f;
    bool seesTarget_ = false;
    float fallSpeed_ = 0.0f;
    bool walking_ = false;
    int pathQueries_ = 0;
    float deathHeight_ = 0.0f;
};
