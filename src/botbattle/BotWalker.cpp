// A bot's walking: when to close in, path planning on the navigation mesh, following the corners
// with the character controller, turning, falling and the walk clip.
#include "botbattle/BotWalker.h"

#include <algorithm>

#include "botbattle/Game.h"
#include "botbattle/enemyLogic.h"
#include "platform/anim/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"

namespace {

// Line of sight is checked this often; a soldier's view does not change faster than that matters.
constexpr float kLookSeconds = 0.25f;
// Height of a bot's eyes above its feet.
constexpr float kEyeHeight = 1.3f;
// The downward speed that keeps a standing controller pressed to the floor.
constexpr float kGroundStick = 1.0f;

cb::Vector3 Flat(cb::Vector3 v) {
    return {v.x, 0.0f, v.z};
}

}  // namespace

void BotWalker::Start() {
    controller_ = GetComponent<cb::CharacterController>();
    logic_ = GetComponent<enemyLogic>();
    // Spread the planning of bots spawned together over several frames.
    repathIn_ = cb::Random::Range(0.0f, repathSeconds);
    lookIn_ = cb::Random::Range(0.0f, kLookSeconds);
}

void BotWalker::Update() {
    enemyLogic* logic = logic_.get();
    cb::CharacterController* body = controller_.get();
    if (!logic || !body) return;
    if (logic->bDead) {
        // A body on the floor blocks nobody and takes no more bullets.
        if (body->enabled()) {
            body->SetEnabled(false);
            deathHeight_ = transform->position().y;
        }
        walking_ = false;
        LieDown();
        return;
    }
    if (Game::mInstance && Game::mInstance->PauseState) return;
    const float dt = cb::Time::deltaTime();
    cb::Vector3 motion;
    walking_ = false;
    if (cb::Transform* target = logic->target.get()) {
        if (WantsToClose(*logic, *target)) motion = Follow(target->position(), dt);
        walking_ = motion.sqrMagnitude() > 1e-8f;
        Face(walking_ ? motion : target->position() - transform->position(), dt);
    }
    fallSpeed_ = body->isGrounded() ? kGroundStick : fallSpeed_ - cb::Physics::gravity().y * dt;
    motion.y -= fallSpeed_ * dt;
    body->Move(motion);
    Animate(walking_);
}

bool BotWalker::WantsToClose(const enemyLogic& logic, const cb::Transform& target) {
    const float distance = Flat(target.position() - transform->position()).magnitude();
    if (logic.bEscape) return distance > arriveDistance;
    if (distance < keepDistance) return false;
    if (distance > engageDistance) return true;
    lookIn_ -= cb::Time::deltaTime();
    if (lookIn_ <= 0.0f) {
        lookIn_ = kLookSeconds;
        seesTarget_ = SeesTarget(target);
    }
    return !seesTarget_;
}

// No wall ("City", "City2") between the bot's eyes and the target. Other soldiers in the way do
// not count: they move on, and a bot that waited for a clear line through a crowd would walk into it.
bool BotWalker::SeesTarget(const cb::Transform& target) const {
    const cb::Vector3 eye = transform->position() + cb::Vector3{0.0f, kEyeHeight, 0.0f};
    const cb::Vector3 to = target.position() - eye;
    const float distance = to.magnitude();
    if (distance < 1e-3f) return true;
    for (const cb::RaycastHit& hit :
         cb::Physics::RaycastAll(eye, to / distance, distance, cb::Physics::DefaultRaycastLayers,
                                 cb::QueryTriggerInteraction::Ignore))
        if (hit.gameObject && (hit.gameObject->CompareTag("City") || hit.gameObject->CompareTag("City2")))
            return false;
    return true;
}

// Walks toward the next corner of the path; at the last corner (the goal, or the nearest point to
// it the mesh allows) it stands until the next plan.
cb::Vector3 BotWalker::Follow(const cb::Vector3& goal, float dt) {
    repathIn_ -= dt;
    if (repathIn_ <= 0.0f) Plan(goal);
    const cb::Vector3 position = transform->position();
    while (nextCorner_ < path_.corners.size() &&
           Flat(path_.corners[nextCorner_] - position).magnitude() < arriveDistance)
        ++nextCorner_;
    if (nextCorner_ >= path_.corners.size()) return {};
    const cb::Vector3 toward = Flat(path_.corners[nextCorner_] - position);
    const float left = toward.magnitude();
    if (left < 1e-3f) return {};
    return toward * (std::min(walkSpeed * dt, left) / left);
}

// Without a navigation mesh the bot heads straight for the goal and the controller stops it at
// walls; with one it takes the corners of a planned path (the first is where it stands).
// The first plan of a bot waits for its staggered timer too, so a wave of spawns is spread out.
void BotWalker::Plan(const cb::Vector3& goal) {
    repathIn_ = repathSeconds;
    path_.corners.clear();
    path_.partial = false;
    nextCorner_ = 0;
    cb::NavMeshSurface* surface = cb::NavMeshSurface::Active();
    cb::NavMesh* mesh = surface ? surface->mesh() : nullptr;
    if (!mesh) {
        path_.corners.push_back(goal);
        return;
    }
    ++pathQueries_;
    // A failed query leaves no corners: the bot stands rather than guess its way into a wall.
    if (mesh->FindPath(transform->position(), goal, path_)) nextCorner_ = 1;
}

void BotWalker::Face(const cb::Vector3& direction, float dt) {
    const cb::Vector3 flat = Flat(direction);
    if (flat.sqrMagnitude() < 1e-6f) return;
    const cb::Quaternion look = cb::Quaternion::LookRotation(flat);
    transform->SetRotation(
        cb::Quaternion::Slerp(transform->rotation(), look, std::min(1.0f, turnSpeed * dt)));
}

cb::Animation* BotWalker::BodyAnimation() const {
    cb::Transform* animation = transform->Find("EnemyAnimation");
    return animation ? animation->gameObject->GetComponent<cb::Animation>() : nullptr;
}

void BotWalker::Animate(bool walkingNow) const {
    cb::Animation* player = BodyAnimation();
    cb::AnimationState* walk = player ? player->GetState("walkway") : nullptr;
    if (!walk) return;
    walk->speed = walkingNow ? 1.0f : 0.0f;
    if (!walkingNow) walk->time = 0.0f;
}

// Raised in step with the fall, so the body comes to rest on the floor instead of in it.
void BotWalker::LieDown() {
    if (deadLift == 0.0f) return;
    cb::Animation* player = BodyAnimation();
    const cb::AnimationState* dead = player ? player->GetState("dead") : nullptr;
    if (!dead || dead->length() <= 0.0f) return;
    const float progress = std::clamp(dead->time / dead->length(), 0.0f, 1.0f);
    cb::Vector3 p = transform->position();
    p.y = deathHeight_ + deadLift * progress;
    transform->SetPosition(p);
}
