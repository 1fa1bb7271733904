// The practice robber in the arena: valves, chest boxes, weapons and hits, all through the round's
// own buttons (the fire, use and item events the round screen raises) and its screen-centre aim.
#include <cmath>
#include <string>
#include <vector>

#include "PracticeRobber.h"
#include "frontend/UIMenuDirector.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "round/ZTPlayer.h"
#include "round/ZTPlayerInfo.h"
#include "round/ZTProp.h"
#include "round/ZTPropBox.h"
#include "round/ZTValve.h"
#include "round/ZTWeaponManager.h"
#include "session/ZTMultiplayerManager.h"

namespace {

constexpr const char* kHeldNames[] = {"hand", "club", "sword", "bow", "ladder", "valve"};
// How far in front of a wall valve or base the robber stands to use it (the use ray reaches 3).
constexpr float kUseStandOff = 1.3f;
// The open middle of the yard, where a thrown weapon is aimed; a robber that threw one leaves
// the weapons lying about to others for a while.
const cb::Vector3 kYardMiddle{0.0f, 0.0f, 24.0f};
constexpr float kLeaveThrownSeconds = 15.0f;

float Flat(const cb::Vector3& a, const cb::Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// The nearest active child of `rootName` carrying T, and its distance.
template <class T>
cb::GameObject* NearestUnder(const char* rootName, const cb::Vector3& from, float& distance) {
    cb::GameObject* best = nullptr;
    distance = 1e9f;
    cb::GameObject* root = cb::GameObject::Find(rootName);
    if (!root) return nullptr;
    for (cb::Transform* child : root->transform->children()) {
        if (!child->gameObject->activeInHierarchy() || !child->gameObject->GetComponentInChildren<T>(true))
            continue;
        const float d = Flat(child->position(), from);
        if (d < distance) {
            distance = d;
            best = child->gameObject;
        }
    }
    return best;
}

// The spot in front of a wall fitting at x = ±27, on the yard's side.
cb::Vector3 InFrontOfWall(const cb::Vector3& fitting) {
    const float side = fitting.x < 0 ? -1.0f : 1.0f;
    return {fitting.x - side * kUseStandOff, fitting.y, fitting.z};
}

}  // namespace

void PracticeRobber::Press(const char* button, const std::string& icon) {
    const std::string b = button;
    if (b == "fire")
        UIMenuDirector::OnFire.Raise();
    else if (b == "use")
        UIMenuDirector::OnRightTap.Raise();
    else if (b == "item")
        UIMenuDirector::OnProp.Raise(icon);
}

void PracticeRobber::Face(const cb::Vector3& point) {
    const cb::Vector3 here = transform->position();
    const cb::Vector3 flat{point.x - here.x, 0.0f, point.z - here.z};
    if (flat.magnitude() > 1e-3f) transform->SetRotation(cb::Quaternion::LookRotation(flat));
    if (cb::Transform* look = transform->Find("LookObject")) {
        const cb::Vector3 to = point - look->position();
        if (to.magnitude() > 1e-3f) look->SetRotation(cb::Quaternion::LookRotation(to));
    }
}

std::string PracticeRobber::Held() const {
    const ZTWeaponManager* m = ZTWeaponManager::mInstance;
    return m && m->SelectedWeapon ? m->SelectedWeapon->weaponName : std::string("hand");
}

int PracticeRobber::Carried(int propType) const {
    const ZTPlayer* p = ZTPlayer::mInstance;
    if (!p || propType < 0 || propType >= static_cast<int>(p->m_STProps.size())) return 0;
    return p->m_STProps[static_cast<std::size_t>(propType)].PropNum;
}

// The next carried fighting weapon after the one in hand (club, sword, bow), so that a fighter
// uses each of them in turn.
void PracticeRobber::DrawNext() {
    const std::string held = Held();
    int from = 0;
    for (int t = 1; t <= 3; ++t)
        if (held == kHeldNames[t]) from = t;
    for (int k = 1; k <= 3; ++k) {
        const int t = (from + k - 1) % 3 + 1;
        if (Carried(t) > 0 && held != kHeldNames[t]) {
            Press("item", kHeldNames[t]);
            return;
        }
    }
}

void PracticeRobber::ReportPickUpsAndHits() {
    for (int t = 1; t <= 5; ++t) {
        const int n = Carried(t);
        if (n > carried_[t]) Say(std::string("picked up: ") + kHeldNames[t]);
        carried_[t] = n;
    }
    if (struckId_.empty() || !ZTMultiplayerManager::mInstance) return;
    for (const ZTPlayerRecord* r : ZTMultiplayerManager::mInstance->GetTmpAllPlayerInfoList()) {
        if (r->mId != struckId_ || r->mHp >= struckHp_) continue;
        Say("hit " + struckId_ + " with " + struckWith_ + ": health " + std::to_string(r->mHp));
        struckId_.clear();
        return;
    }
}

bool PracticeRobber::KnockValve() {
    if (knocked_) return false;
    float d = 0.0f;
    cb::GameObject* valve = NearestUnder<ZTValve>("Dodezez-house1", transform->position(), d);
    if (!valve) {
        knocked_ = true;
        return false;
    }
    if (!WalkTowards(InFrontOfWall(valve->transform->position()), walkSpeed)) return true;
    Face(valve->transform->position());
    Press("use");
    knocked_ = true;
    Say("used: knocked " + valve->name);
    return true;
}

bool PracticeRobber::MountValve() {
    if (mounted_ || Carried(5) == 0) return false;
    float d = 0.0f;
    cb::GameObject* base = NearestUnder<ZTValve>("ValveStaticBox", transform->position(), d);
    if (!base) return false;
    if (Held() != "valve") {
        if (cb::Time::time() >= nextHit_) Press("item", "valve");
        nextHit_ = cb::Time::time() + 0.3f;
        return true;
    }
    if (!WalkTowards(InFrontOfWall(base->transform->position()), walkSpeed)) return true;
    Face(base->transform->position());
    Press("use");
    mounted_ = true;
    Say("used: mounted a valve on " + base->name);
    return true;
}

// A robber throws the first weapon it finds that it has no use for out into the yard, once, for
// somebody else to pick up: a ladder (practice robbers climb none), or any weapon if it does not
// fight.
bool PracticeRobber::ThrowFind() {
    if (thrown_) return false;
    int find = 0;
    for (int t = fighter ? 4 : 1; t <= 4 && !find; ++t)
        if (Carried(t) > 0) find = t;
    if (!find) return false;
    if (Held() != kHeldNames[find]) {
        if (cb::Time::time() >= nextHit_) Press("item", kHeldNames[find]);
        nextHit_ = cb::Time::time() + 0.3f;
        return true;
    }
    const cb::Vector3 here = transform->position();
    Face({kYardMiddle.x, here.y + 0.7f, kYardMiddle.z});
    Press("use");
    thrown_ = true;
    thrownAt_ = cb::Time::time();
    Say(std::string("used: threw ") + kHeldNames[find]);
    return true;
}

bool PracticeRobber::Loot() {
    if (Carried(1) > 0 && Carried(2) > 0 && Carried(3) > 0) return false;
    const cb::Vector3 here = transform->position();
    // A weapon lying about comes first: walking into it picks it up (not the one just thrown away).
    const ZTProp* nearest = nullptr;
    float best = cb::Time::time() - thrownAt_ < kLeaveThrownSeconds ? 0.0f : 30.0f;
    for (ZTProp* prop : gameObject->world().FindObjectsOfType<ZTProp>()) {
        const int t = static_cast<int>(prop->m_Proptype);
        if (t < 1 || t > 5 || prop->m_Propstate != ZTPropState::PropInGround ||
            !prop->gameObject->activeInHierarchy())
            continue;
        const float d = Flat(prop->transform->position(), here);
        if (d < best) {
            best = d;
            nearest = prop;
        }
    }
    if (nearest) {
        WalkTowards(nearest->transform->position(), chaseSpeed);
        return true;
    }
    // Otherwise the nearest revealed chest box: a hit opens it.
    const ZTPropBox* box = nullptr;
    best = 30.0f;
    for (ZTPropBox* b : gameObject->world().FindObjectsOfType<ZTPropBox>()) {
        const auto* collider = b->GetComponent<cb::BoxCollider>();
        if (b->PropBoxLifeState != ZTLifeState::Live || !collider || !collider->enabled()) continue;
        const float d = Flat(b->transform->position(), here);
        if (d < best) {
            best = d;
            box = b;
        }
    }
    if (!box) return false;
    if (best > 1.6f) {
        WalkTowards(box->transform->position(), chaseSpeed);
        return true;
    }
    Face(box->transform->position());
    if (cb::Time::time() >= nextHit_) {
        Press("fire");
        nextHit_ = cb::Time::time() + hitInterval;
    }
    return true;
}

bool PracticeRobber::HitBack() {
    const ZTPlayer* me = ZTPlayer::mInstance;
    if (!me) return false;
    if (me->m_Blood < ownBlood_) hurtAt_ = cb::Time::time();
    ownBlood_ = me->m_Blood;
    if (fighter || cb::Time::time() - hurtAt_ > 3.0f) return false;
    // A practice robber defends itself with its fists (slowly), so a fighter's hunt still ends with
    // the hunter standing.
    if (Held() != "hand") {
        if (cb::Time::time() >= nextHit_) Press("item", "hand");
        nextHit_ = cb::Time::time() + 0.3f;
        return true;
    }
    ZTMultiplayerManager& session = *ZTMultiplayerManager::mInstance;
    for (cb::GameObject* avatar : session.GetTmpPlayerAvatarList()) {
        const auto* info = avatar->GetComponent<ZTPlayerInfo>();
        const float d = Flat(avatar->transform->position(), transform->position());
        if (info && d < reach + 1.0f) return StrikeAt(avatar, info->mId, d, hitBackInterval);
    }
    return false;
}

bool PracticeRobber::StrikeAt(const cb::GameObject* avatar, const std::string& id, float /*distance*/,
                              float interval) {
    Face(avatar->transform->position());
    if (cb::Time::time() < nextHit_) return true;
    if (const ZTPlayerInfo* info = avatar->GetComponent<ZTPlayerInfo>(); info && struckId_.empty()) {
        struckId_ = id;
        struckHp_ = info->mHp;
        struckWith_ = Held();
    }
    Press("fire");
    nextHit_ = cb::Time::time() + interval;
    if (fighter && ++pressesWithWeapon_ % 3 == 0) DrawNext();
    return true;
}

bool PracticeRobber::Fight() {
    ZTMultiplayerManager& session = *ZTMultiplayerManager::mInstance;
    const cb::GameObject* nearest = nullptr;
    std::string targetId;
    float best = 1e9f;
    for (cb::GameObject* avatar : session.GetTmpPlayerAvatarList()) {
        const auto* info = avatar->GetComponent<ZTPlayerInfo>();
        const float d = Flat(avatar->transform->position(), transform->position());
        if (info && d < best) {
            best = d;
            nearest = avatar;
            targetId = info->mId;
        }
    }
    if (!nearest) return false;
    if (Held() == "hand" && Carried(1) + Carried(2) + Carried(3) > 0) DrawNext();
    const float range = Held() == "bow" ? bowReach : reach;
    if (best > range) {
        WalkTowards(nearest->transform->position(), chaseSpeed);
        return true;
    }
    return StrikeAt(nearest, targetId, best, hitInterval);
}
