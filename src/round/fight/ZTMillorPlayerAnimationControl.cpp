// The avatar's body and hand clips by the record's action, and its visual arrow.
#include "round/ZTMillorPlayerAnimationControl.h"

#include "platform/anim/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "round/ZTMillorPlayerWeaponSelect.h"
#include "round/ZTPlayerInfo.h"

namespace {

// Plays an avatar's clips according to actionState and launches a visual arrow when it attacks
// with the bow. Start finds the body's animation player and that of the theme's right hand; Update
// then maps the state to a clip, in most cases for both players. Attack instead keeps the body
// idling or walking and picks the hand's clip by the weapon name held in
// ZTMillorPlayerWeaponSelect. For the bow it also starts the coroutine ShootArrow.
constexpr float kArrowSpeed = 160.0f;
// At 160 units a second this lets an arrow cover about 80 units before it is removed.
constexpr float kArrowLifetime = 0.5f;

// A missing player counts as not playing.
bool IsPlaying(cb::Animation* a, const char* clip) {
    return a && a->IsPlaying(clip);
}

// A clip the player does not hold is skipped, so body and hand sets may differ in their clips.
void PlayOn(cb::Animation* a, const char* clip) {
    if (a && a->GetState(clip)) a->Play(clip);
}

}  // namespace

void ZTMillorPlayerAnimationControl::Start() {
    if (!pInfo) pInfo = GetComponentInParent<ZTPlayerInfo>();
    if (!ztPlayerInfo) ztPlayerInfo = pInfo;
    if (!millorPlayerWeaponSelect) millorPlayerWeaponSelect = GetComponent<ZTMillorPlayerWeaponSelect>();
    cb::Transform* root = pInfo ? pInfo->transform : transform;
    if (cb::Transform* body = root->Find("Capsule/handother"))
        bodyAnimation = body->gameObject->GetComponent<cb::Animation>();
    const bool festive = pInfo && pInfo->mThemeType == ZTThemeType::ThemeChristmas;
    cb::Transform* set =
        root->Find(festive ? "Capsule/handother/handrightThemeChristmas" : "Capsule/handother/handright");
    // Without a hand set firePoint is not assigned here; ShootArrow falls back to this component's
    // own transform when it is null.
    if (set) {
        handAnimation = set->gameObject->GetComponent<cb::Animation>();
        firePoint = set->Find("bow/firePoint");
    }
    // A speed of 0.5 makes a clip last twice as long, and 0.25 four times.
    const std::pair<const char*, float> speeds[] = {
        {"Idle_yotate", 0.7f}, {"Sitdown", 0.5f}, {"Crouch", 0.5f}, {"Pushup", 0.25f},
        {"Dance", 0.8f},       {"Happy", 0.25f},  {"Hug", 0.25f}};
    for (cb::Animation* a : {bodyAnimation.get(), handAnimation.get()})
        if (a)
            for (const auto& [clip, speed] : speeds)
                if (cb::AnimationState* s = a->GetState(clip)) s->speed = speed;
    // Counts as a shot, so no arrow leaves in the first half second after the start.
    lastfirebowtime = cb::Time::time();
}

void ZTMillorPlayerAnimationControl::PlayOnBoth(const char* clip) {
    PlayOn(bodyAnimation.get(), clip);
    PlayOn(handAnimation.get(), clip);
}

void ZTMillorPlayerAnimationControl::Update() {
    using S = playerActionState;
    cb::Animation* body = bodyAnimation.get();
    switch (actionState) {
        case S::idle:
            // The draw is made only when neither idle clip runs on the body. Without this test the
            // choice would be drawn anew in each update and could cut a running clip short.
            if (!IsPlaying(body, "Idle") && !IsPlaying(body, "Idle_yotate")) {
                i = cb::Random::Range(0, 50);
                PlayOnBoth(i == 0 ? "Idle_yotate" : "Idle");
            }
            break;
        case S::walk:
            if (!IsPlaying(body, "Walk") && !IsPlaying(body, "Walk_obscene")) {
                const bool robber = pInfo && pInfo->mTeam == ZTTeamType::Robber;
                // An avatar that is not a robber gets a fixed 1, which can never select
                // "Walk_obscene".
                i = robber ? cb::Random::Range(0, 10) : 1;
                PlayOnBoth(i == 0 ? "Walk_obscene" : "Walk");
            }
            break;
        case S::idleattack:
            Attack("Idle");
            break;
        case S::walkattack:
            Attack("Walk");
            break;
        case S::sitDown:
            if (!IsPlaying(body, "Sitdown")) PlayOnBoth("Sitdown");
            break;
        case S::crouch:
            PlayOnBoth("Crouch");
            break;
        case S::pushup:
            PlayOnBoth("Pushup");
            break;
        case S::dance:
            PlayOnBoth("Dance");
            break;
        case S::happy:
            PlayOnBoth("Happy");
            break;
        case S::hug:
            PlayOnBoth("Hug");
            break;
        default:  // jump, on a ladder, hit, and the finished poses keep what plays
            break;
    }
}

void ZTMillorPlayerAnimationControl::Attack(const char* bodyClip) {
    if (!IsPlaying(bodyAnimation.get(), bodyClip)) PlayOn(bodyAnimation.get(), bodyClip);
    const std::string weapon = millorPlayerWeaponSelect ? millorPlayerWeaponSelect->tempWeaponName : "hand";
    cb::Animation* hand = handAnimation.get();
    const char* clip = weapon == "hand" ? "Attack" : weapon == "bow" ? "BowAttack" : "Attack_1";
    // While the hand's clip runs nothing is started, which ties one arrow to one run of
    // "BowAttack" rather than one to each update.
    if (IsPlaying(hand, clip)) return;
    PlayOn(hand, clip);
    if (weapon == "bow") StartCoroutine(ShootArrow());
}

cb::Task ZTMillorPlayerAnimationControl::ShootArrow() {
    // The arrow leaves a moment after the hand's clip has begun.
    co_await cb::Seconds(0.2f);
    const float now = cb::Time::time();
    // Tested after the wait, because several coroutines may be waiting at once. After a shot at
    // 10.0 one arriving at 10.4 ends here, and one at 10.6 goes through.
    if (!(now - lastfirebowtime > 0.5f)) co_return;
    lastfirebowtime = now;
    if (!arrow.valid()) co_return;
    cb::Transform* from = firePoint ? firePoint.get() : transform;
    cb::GameObject* flying = cb::Object::Instantiate(arrow, from->position(), from->rotation());
    if (!flying) co_return;
    ++arrowsShot;
    cb::Transform* root = pInfo ? pInfo->transform : transform;
    // The flight follows the avatar's forward direction; the fire point gives just the starting
    // place and the arrow's rotation.
    if (auto* rb = flying->GetComponent<cb::Rigidbody>()) rb->SetVelocity(root->forward() * kArrowSpeed);
    cb::Object::Destroy(flying, kArrowLifetime);
}
