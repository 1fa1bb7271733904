// The hand-held weapons' attack rules.
#include "round/ZTWeaponScript.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/UILabel.h"
#include "round/ZTInput.h"
#include "round/ZTPlayer.h"
#include "round/ZTPlayerInfo.h"
#include "round/ZTPropBox.h"
#include "round/ZTRoundSession.h"
#include "round/ZTSynEvent.h"

namespace {

// Carries out the attacks of the weapon in hand. OnEndOfFrame takes the fire press from ZTInput
// and turns it into bow shots or one melee swing; both cast a ray from the screen centre and pass
// what it meets to ApplyHit, which sends damage for a robber and an open event for a chest box.
// The manager's calls to selectWeapon and deselectWeapon open and close canFire, which gates this
// path, while lastShot paces melee and nextFireTime paces the bow.
constexpr float kPausedTimeScale = 0.01f;
constexpr float kArrowLifetime = 0.5f;

bool Paused() {
    return cb::Time::timeScale() < kPausedTimeScale;
}

}  // namespace

void ZTWeaponScript::Awake() {
    if (cb::GameObject* cam = cb::GameObject::Find("Main Camera"))
        mainCamera_ = cam->GetComponent<cb::Camera>();
    if (cb::GameObject* dir =
            cb::GameObject::Find("ExampleCharacter/LookObject/Main Camera/Weapon Camera/Direction"))
        direction_ = dir->transform;
    audio_ = GetComponent<cb::AudioSource>();
}

void ZTWeaponScript::Start() {
    canFire = true;
    if (cb::GameObject* hit = cb::GameObject::Find("BulletHitAudio"))
        hitAudio_ = hit->GetComponent<cb::AudioSource>();
    if (cb::Transform* hand = transform->Find("handother1/handright1"))
        animation_ = hand->gameObject->GetComponent<cb::Animation>();
    if (cb::GameObject* label = cb::GameObject::Find("arrowAmount"))
        arrowLabel_ = label->GetComponent<cb::UILabel>();
    PlayClip("Idle_1");
    if (arrowLabel_) arrowLabel_->SetEnabled(false);
}

// Needed at every switch, since deselectWeapon leaves canFire false.
void ZTWeaponScript::selectWeapon() {
    canFire = true;
    aimed = false;
}

void ZTWeaponScript::deselectWeapon() {
    aimed = false;
    canFire = false;
    canAim = false;
    isReload = false;
}

void ZTWeaponScript::Update() {
    if (Paused()) return;
    ShowArrowLabel();
    // A second way into the bow, driven by the fire field instead of a press. Both ways share
    // nextFireTime, so together they shoot no faster than one.
    if (fire && !isReload && weaponType == BOW) bowFIre();
}

void ZTWeaponScript::ShowArrowLabel() {
    if (!arrowLabel_) return;
    if (weaponType == BOW) {
        arrowLabel_->SetEnabled(true);
        arrowLabel_->SetText(std::to_string(Bow.ammoCount) + " | 100");
    } else {
        arrowLabel_->SetEnabled(false);
    }
}

void ZTWeaponScript::OnEndOfFrame() {
    ZTInput* input = ZTInput::mInstance;
    if (Paused() || !input || !input->m_bFire) return;
    // A press made while the weapon cannot fire is thrown away, so it does not go off later. A
    // press made during a pause is kept.
    if (!canFire || isReload) {
        input->m_bFire = false;
        return;
    }
    if (weaponType == BOW)
        bowFIre();
    else
        MeleeAttack();
    // A press that met a weapon still cooling down is lost with it.
    input->m_bFire = false;
}

const ZTMeleeParams& ZTWeaponScript::Melee() const {
    switch (weaponType) {
        case SWORD:
            return Sword;
        case CLUB:
            return Club;
        case LADDER:
            return Ladder;
        case VALVE:
            return Valve;
        default:
            return Hand;
    }
}

const char* ZTWeaponScript::AttackClip() const {
    if (weaponType == HAND) return "Attack";
    if (weaponType == BOW) return "BowAttack";
    return "Attack_1";
}

cb::Vector3 ZTWeaponScript::ScreenCentre() const {
    if (!mainCamera_) return transform->position();
    const float x = static_cast<float>(cb::Screen::width() / 2);
    const float y = static_cast<float>(cb::Screen::height() / 2);
    return mainCamera_->ScreenToWorldPoint({x, y, mainCamera_->nearClipPlane});
}

cb::Vector3 ZTWeaponScript::AimDirection() const {
    if (direction_) return direction_->forward();
    if (mainCamera_) return mainCamera_->transform->forward();
    return transform->forward();
}

void ZTWeaponScript::MeleeAttack() {
    const ZTMeleeParams& p = Melee();
    const float now = cb::Time::time();
    // With a fireRate of 0.5 and a swing at 10.0, a press at 10.5 is still refused and one at 10.6
    // goes through. A swing that hits nothing starts the wait as well.
    if (!(now > lastShot + p.fireRate)) return;
    const cb::Vector3 origin = ScreenCentre();
    if (firePoint) firePoint->SetPosition(origin);
    if (audio_ && !Attack.empty()) audio_->PlayOneShot(Attack);
    PlayClip(AttackClip());
    cb::RaycastHit hit;
    // The club is the one weapon whose damage ignores hunger.
    if (cb::Physics::Raycast(origin, AimDirection(), hit, p.range))
        ApplyHit(hit, p.damage, weaponType == CLUB);
    lastShot = now;
}

void ZTWeaponScript::ApplyHit(const cb::RaycastHit& hit, float damage, bool noHunger) {
    cb::GameObject* target = hit.gameObject;
    if (!target) return;
    if (target->CompareTag("Robber")) {
        const ZTPlayerInfo* victim = target->GetComponent<ZTPlayerInfo>();
        // A damage of 50 rolls between 40 and 60 before the robber rate is applied.
        const float r = cb::Random::Range(0.8f * damage, 1.2f * damage);
        float amount = r * robberToRobberDamageRate;
        if (!noHunger) {
            const int hunger = ZTPlayer::mInstance ? ZTPlayer::mInstance->m_Hunger : 100;
            // Hunger 60 leaves 60% of the damage, while hunger 10 is held at the floor of 20%.
            // Without a player, hunger counts as 100.
            amount *= std::max(static_cast<float>(hunger) / 100.0f, 0.2f);
        }
        if (victim) damageOnline(victim->mId, amount);
        if (hitAudio_) hitAudio_->Play();
    }
    if (target->layer == kChestBoxLayer)
        if (const ZTPropBox* box = target->GetComponent<ZTPropBox>())
            ZTSynEvent::GenProbBoxOpenEvent(box->PropBoxID);
}

void ZTWeaponScript::damageOnline(const std::string& id, float floatdamage) {
    ZTRoundSession* session = ZTRoundSession::mInstance;
    if (!session || !session->myPlayerInfo) return;
    // The fraction is cut off, so 29.9 is sent as 29 and anything under 1 as 0. The message goes
    // to the victim alone and carries the sender's id, as in "id@29"; no health is changed here.
    const int amount = static_cast<int>(std::trunc(floatdamage));
    session->sendMessageToPeersAdapt({id}, "ExampleCharacter", "DamageToPlayerStrOnline",
                                     session->myPlayerInfo->mId + "@" + std::to_string(amount), false);
}

void ZTWeaponScript::bowFIre() {
    if (Bow.ammoCount == 0 || !canFire) return;
    const float now = cb::Time::time();
    // Drops the backlog of an idle bow. With a reloadTime of 1, nextFireTime 5 and now 20, the
    // loop below would loose 15 arrows at once; moved to just under 20, it looses one and the next
    // is due about a second later.
    if (nextFireTime < now - Bow.reloadTime) nextFireTime = now - cb::Time::deltaTime();
    while (nextFireTime < now && Bow.ammoCount > 0) {
        bowOneShot();
        nextFireTime += Bow.reloadTime;
    }
}

void ZTWeaponScript::bowOneShot() {
    PlayClip("BowAttack");
    // The hit is settled at once by the ray below; the visible arrow follows 0.3 s later, and
    // ArrowFlight applies no damage.
    StartCoroutine(ArrowFlight(0.3f));
    cb::RaycastHit hit;
    if (cb::Physics::Raycast(ScreenCentre(), AimDirection(), hit, Bow.range))
        ApplyHit(hit, Bow.damage, false);
    lastShot = cb::Time::time();
    // Before the round proper the arrows are free.
    const ZTRoundSession* session = ZTRoundSession::mInstance;
    if (session && session->mEDoorOpenOrClose == 1) Bow.ammoCount -= 1;
    if (Bow.ammoCount > 0) {
        isReload = true;
        aimed = false;
        if (audio_ && !reloadSound.empty()) audio_->PlayOneShot(reloadSound);
        isReload = false;
    }
}

cb::Task ZTWeaponScript::ArrowFlight(float delay) {
    co_await cb::Seconds(delay);
    if (!arrow.valid()) co_return;
    // Read after the wait, so the arrow leaves from where the fire point is by then.
    const cb::Vector3 at = firePoint ? firePoint->position() : transform->position();
    const cb::Quaternion rot = firePoint ? firePoint->rotation() : transform->rotation();
    cb::GameObject* flying = cb::Object::Instantiate(arrow, at, rot);
    if (!flying) co_return;
    if (auto* body = flying->GetComponent<cb::Rigidbody>())
        body->SetVelocity(transform->forward() * Bow.initialSpeed);
    if (audio_ && !bowAttack.empty()) audio_->PlayOneShot(bowAttack);
    cb::Object::Destroy(flying, kArrowLifetime);
}

void ZTWeaponScript::PlayClip(const char* clip) {
    // A clip the animation does not have is skipped, and whatever is playing goes on.
    if (animation_ && animation_->GetState(clip)) animation_->Play(clip);
}
