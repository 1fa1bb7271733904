// The networked soldier: placing, turning and animating an avatar from its player's record, its
// weapon display's messages and the hits reported to the avatar's owner.
#include "teambattle/NetPlayerController.h"

#include <cmath>

#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/MeshRenderer.h"
#include "teambattle/WVTMultiplayerManager.h"

namespace {

// A record that never carried a rotation holds four zeros: read it as no rotation at all.
cb::Quaternion Usable(const cb::Quaternion& q) {
    // Squared length, so no square root is needed. The negated comparison is also true for NaN,
    // and the finite test catches infinity. A usable rotation is returned as received, without
    // normalizing.
    const float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    if (!(n > 1e-8f) || !std::isfinite(n)) return cb::Quaternion::identity();
    return q;
}

// Brings an angle into one positive turn. fmod keeps the sign of its input, so -450 becomes -90
// and then 270, while 725 becomes 5.
float Positive(float degrees) {
    const float d = std::fmod(degrees, 360.0f);
    return d < 0.0f ? d + 360.0f : d;
}

// Depth-first search that does not test the root itself. A match deep under an earlier child wins
// over a direct child that comes later.
cb::Transform* FindBelow(cb::Transform* root, const std::string& name) {
    for (cb::Transform* child : root->children()) {
        if (child->gameObject->name == name) return child;
        if (cb::Transform* found = FindBelow(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

// Gives the number sent with SwitchWeaponOnline. The numbers do not follow the order of the cases,
// AWP being 7 and BallisticKnife 6, and types not listed fall back to 0.
int NetPlayerController::WeaponIndex(WeaponType type) {
    switch (type) {
        case WeaponType::M67:
            return 1;
        case WeaponType::STW_25:
            return 2;
        case WeaponType::M87T:
            return 3;
        case WeaponType::MP5KA4:
            return 4;
        case WeaponType::RPG:
            return 5;
        case WeaponType::AWP:
            return 7;
        case WeaponType::BallisticKnife:
            return 6;
        default:
            return 0;
    }
}

// The order of the four levels is the format: levels 1, 2, 3 and 4 for MP5KA4, STW25, Deagle and
// M87T give "1_2_3_4".
std::string NetPlayerController::GunLevelText(const PlayerInfo& info) {
    return std::to_string(info.mGunLv_MP5KA4) + "_" + std::to_string(info.mGunLv_STW25) + "_" +
           std::to_string(info.mGunLv_Deagle) + "_" + std::to_string(info.mGunLv_M87T);
}

// No session counts as online too, so SetPosition then eases instead of jumping.
bool NetPlayerController::Online() const {
    const WVTMultiplayerManager* session = WVTMultiplayerManager::mInstance;
    return !session || session->multiplayerMode == MultiMode::CloudOnline;
}

void NetPlayerController::Awake() {
    // The pose is kept on the transform two levels above the hand, so both parents must exist. Die
    // uses the saved value.
    if (cb::Transform* hand = handAnimationObject.get(); hand && hand->parent() && hand->parent()->parent())
        handDefaultRotation = hand->parent()->parent()->localRotation();
    if (cb::GameObject* flag = cb::GameObject::Find("IsFireOnline")) {
        goIsOnfireOnline = flag;
        // Only the renderer is switched off; the object itself stays active.
        if (auto* renderer = flag->GetComponent<cb::MeshRenderer>()) renderer->SetEnabled(false);
    }
    pInfo = PlayerInfo();
    // A display that is already set skips both the search and this early send; its first tag and
    // levels then go out in Start.
    if (!myWeaponManager) {
        if (cb::Transform* display = FindBelow(transform, "WeaponManager"))
            myWeaponManager = display->gameObject;
        SendTagAndLevels();
    }
}

void NetPlayerController::Start() {
    if (gunTransform) baseRotation = gunTransform->rotation();
    // By now the manager has handed over the player's record.
    SendTagAndLevels();
}

void NetPlayerController::SendToWeaponDisplay(const char* method, const cb::MessageArg& arg) {
    if (cb::GameObject* display = myWeaponManager.get())
        display->SendMessage(method, arg, cb::SendMessageOptions::DontRequireReceiver);
}

void NetPlayerController::SendTagAndLevels() {
    SendToWeaponDisplay("SetMyTag", pInfo.mId);
    SendToWeaponDisplay("SetGunLv", GunLevelText(pInfo));
}

// UpdateMySelf must run first because it copies the record's status and weapon into the current
// fields. Everything after it compares those with the old fields, which are stored after their
// use. Saving mOldStatus any earlier would make both values equal, and neither Die nor Revive
// would run.
void NetPlayerController::Update() {
    UpdateMySelf();
    // The tag is repeated every kTagFrames frames; the gun levels are not part of this repeat.
    if (cb::Time::frameCount() % kTagFrames == 0) SendToWeaponDisplay("SetMyTag", pInfo.mId);
    const bool moving = mCurStatus == PlayerStatus::walk || mCurStatus == PlayerStatus::fire ||
                        mCurStatus == PlayerStatus::knifeFire;
    if (moving) PlayOn(AnimationObject, "walkway");
    if (mCurStatus == PlayerStatus::knifeFire) PlayOn(handAnimationObject, "Fire_dao_1");
    // Tests the change into death rather than the state, so the animation and sound start once per
    // death. The next line does the same for the way back.
    if (mOldStatus != PlayerStatus::dead && mCurStatus == PlayerStatus::dead) Die();
    if (mOldStatus == PlayerStatus::dead && mCurStatus != PlayerStatus::dead) Revive();
    // This tests the state, not a change: FireOnline goes out on each frame the record says fire.
    // A knife attack does not send it.
    if (pInfo.mStatus == PlayerStatus::fire) onFire();
    // Sent each frame, whether or not the weapon changed.
    switchWeapon(mCurWeapon);
    mOldWeapon = mCurWeapon;
    SynLocalFirePointPos();
    mOldStatus = mCurStatus;
}

// The rotation check still sees last frame's status, while SetPosition sees the new one. On the
// frame of death the soldier therefore turns once more but does not move; on the frame of revival
// it is placed at once and turns from the next frame on.
void NetPlayerController::UpdateMySelf() {
    mCurWeapon = pInfo.mWeaponType;
    // A dead soldier lies as it fell: its rotations wait for the revival.
    if (mCurStatus != PlayerStatus::dead) {
        SetGunRotation(pInfo.mGunRotation);
        SetBodyRotation(pInfo.mBodyRotation);
    }
    mCurStatus = pInfo.mStatus;
    // Comes after the rotations, because turning the root can shift the body and SetPosition
    // measures the distance between the two.
    SetPosition(pInfo.mPosition);
}

// The running clips are stopped before the death clips start, and the arm is turned to its saved
// pose before the hand's own clip plays.
void NetPlayerController::Die() {
    StopOn(AnimationObject);
    StopOn(handAnimationObject);
    PlayOn(AnimationObject, "dead");
    if (cb::Transform* hand = handAnimationObject.get(); hand && hand->parent() && hand->parent()->parent())
        hand->parent()->parent()->SetRotation(handDefaultRotation * transform->rotation());
    PlayOn(handAnimationObject, "dead");
    if (auto* sound = GetComponent<cb::AudioSource>()) sound->Play();
}

void NetPlayerController::Revive() {
    StopOn(AnimationObject);
    StopOn(handAnimationObject);
    PlayOn(AnimationObject, "pushuphand");
    PlayOn(handAnimationObject, "deadtoalive");
}

// A holder that is not set, or one without an Animation, is skipped silently; StopOn does the
// same.
void NetPlayerController::PlayOn(const cb::Ref<cb::Transform>& holder, const char* clip) {
    if (cb::Transform* t = holder.get())
        if (auto* animation = t->gameObject->GetComponent<cb::Animation>()) animation->Play(clip);
}

void NetPlayerController::StopOn(const cb::Ref<cb::Transform>& holder) {
    if (cb::Transform* t = holder.get())
        if (auto* animation = t->gameObject->GetComponent<cb::Animation>()) animation->Stop();
}

void NetPlayerController::SetPosition(const cb::Vector3& pos) {
    if (mCurStatus == PlayerStatus::dead) return;
    const cb::Vector3 root = transform->position();
    const cb::Vector3 body = bodyTransform ? bodyTransform->position() : root;
    // The record places the body, but it is the root that moves, so the offset between them is
    // added. With the root at (0,0,0), the body at (0,1,0) and a position of (5,1,0), the target
    // is (5,0,0) plus the lift.
    const cb::Vector3 target = pos + (root - body) + cb::Vector3{0.0f, kLift, 0.0f};
    // mOldStatus still holds last frame's status here, so a soldier just revived jumps to its new
    // place instead of gliding there from where it fell.
    if (Online() && mOldStatus != PlayerStatus::dead) {
        // The share of the remaining distance covered this frame: 0.25 moves a quarter of the way.
        // Clamping to 1 keeps a long frame from overshooting the target.
        const float t = cb::Mathf::Clamp01(cb::Time::deltaTime() * kEasePerSecond);
        transform->SetPosition(root + (target - root) * t);
    } else {
        transform->SetPosition(target);
    }
}

void NetPlayerController::SetBodyRotation(const cb::Quaternion& rotate) {
    const float y = Positive(Usable(rotate).eulerAngles().y);
    const cb::Vector3 own = transform->eulerAngles();
    const float bodyYaw = bodyTransform ? bodyTransform->eulerAngles().y : own.y;
    // Turns the root so that the body ends at the record's yaw less 90 degrees. With the root at
    // 30, the body at 50 and a record of 120, the root gets 30 - 50 + 120 - 90 = 10, and the body,
    // 20 ahead of it, faces 30.
    transform->SetEulerAngles({own.x, own.y - bodyYaw + y - 90.0f, own.z});
}

void NetPlayerController::SetGunRotation(const cb::Quaternion& rotate) {
    cb::Transform* gun = gunTransform.get();
    if (!gun) return;
    const float p = Positive(Usable(rotate).eulerAngles().x);
    const cb::Vector3 own = gun->eulerAngles();
    // Only the pitch comes from the record, with its sign turned: 30 becomes -30, and 350 becomes
    // -350, the same angle as 10. The other two axes keep their current values.
    gun->SetEulerAngles({-p, own.y, own.z});
}

// Changes no health here; the hit is only reported to the player who owns this avatar. The text is
// the shooter's id and the damage, so 25 from player "abc" travels as "abc@25". An id of "null"
// means there is no owner to tell.
void NetPlayerController::OnDamaged(int damage) {
    WVTMultiplayerManager* session = WVTMultiplayerManager::mInstance;
    if (!session || pInfo.mId == "null") return;
    session->sendMessageToPeersAdapt({pInfo.mId}, WVTMultiplayerManager::kSoldierObject,
                                     "PlayerDamageStrOnline",
                                     session->myPlayerInfo.mId + "@" + std::to_string(damage), false);
}

void NetPlayerController::onFire() {
    gameObject->BroadcastMessage("FireOnline", {}, cb::SendMessageOptions::DontRequireReceiver);
}

void NetPlayerController::switchWeapon(WeaponType mWeaponTag) {
    SendToWeaponDisplay("SwitchWeaponOnline", WeaponIndex(mWeaponTag));
}

void NetPlayerController::SynLocalFirePointPos() {
    // Written straight from the record without easing, and for a dead soldier too.
    if (cb::Transform* point = synFirePoint.get()) point->SetPosition(pInfo.mFirePointPos);
}

void NetPlayerController::Register() {
    using N = NetPlayerController;
    cb::RegisterComponent<N>("NetPlayerController")
        .Field("bodyTransform", &N::bodyTransform)
        .Field("gunTransform", &N::gunTransform)
        .Field("AnimationObject", &N::AnimationObject)
        .Field("handAnimationObject", &N::handAnimationObject)
        .Field("synFirePoint", &N::synFirePoint)
        .Field("myWeaponManager", &N::myWeaponManager)
        .Message("OnDamaged", &N::OnDamaged);
}
