// The team battle guns: cadence, magazines, reloads, saved levels, hits on the other team's
// avatars; and the avatars' weapon display.
#include "teambattle/TeamGun.h"

#include <algorithm>

#include "botbattle/Game.h"
#include "botbattle/GunInfoHud.h"
#include "botbattle/PlayerLogic.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "progress/UserDataKit.h"
#include "teambattle/NetPlayerController.h"
#include "teambattle/WVTMultiplayerManager.h"

// Runs the local soldier's guns and displays the weapons of the other avatars. In TeamGun, Update
// counts down the cooldown and calls Shoot while the soldier is firing; Shoot spends a round,
// looks along the aim line and hands the damage to the avatar it finds. The last round of a
// magazine starts the Reload coroutine. The index current selects the row of kGuns, rounds_ and
// reserve_ alike, and changes to the ammunition are followed by SendMagazine. TeamWeaponDisplay
// keeps only timers and the shown index, and is driven by messages.
TeamGun* TeamGun::mInstance = nullptr;

// The row number is the gun's index everywhere, so the order must agree with StoredType. The first
// text must also match the name of the gun's child object, because ShowGun finds the model by it.
const std::array<TeamGun::GunSpec, TeamGun::kGunCount> TeamGun::kGuns = {{
    {"Deagle", "Deagle", 34, 4, 7, 63, 0.3f},
    {"MP5KA4", "AK", 18, 2, 30, 150, 0.11f},
    {"STW-25", "M4", 24, 3, 25, 125, 0.16f},
    {"M87T", "Rifle", 70, 8, 5, 30, 1.0f},
}};

namespace {

// The highest level the weapons panel sells; a stored value beyond it is someone's edit.
constexpr int kMaxLevel = 10;

// Pairs a row of kGuns with the weapon it is saved as: row 1, MP5KA4, is stored as AK and row 2,
// STW-25, as M4. The index is used as it comes and must be 0 to 3.
UserDataKit::Weapon_Type StoredType(int index) {
    using W = UserDataKit::Weapon_Type;
    static constexpr W kTypes[] = {W::Deagle, W::AK, W::M4, W::Rifle};
    return kTypes[index];
}

// Looks at direct children only and returns the first match, or null when there is none.
cb::GameObject* ChildNamed(cb::Transform* parent, const std::string& name) {
    for (cb::Transform* child : parent->children())
        if (child->gameObject->name == name) return child->gameObject;
    return nullptr;
}

void ShowRenderer(cb::GameObject* go, bool shown) {
    // Accepting null lets callers pass the result of ChildNamed straight in, so a model without
    // that child is simply skipped.
    if (!go) return;
    for (auto* renderer : go->GetComponentsInChildren<cb::MeshRenderer>(true)) renderer->SetEnabled(shown);
}

}  // namespace

TeamGun::TeamGun() {
    mInstance = this;
}

TeamGun::~TeamGun() {
    // If a newer gun has already taken over the pointer, destroying the old one must not clear it.
    if (mInstance == this) mInstance = nullptr;
}

// Held to 1..10: a stored 0 reads as level 1 and a stored 99 as level 10.
int TeamGun::SavedLevel(int index) {
    return std::clamp(UserDataKit::GetWeaponLevel(StoredType(index)), 1, kMaxLevel);
}

// Level 1 is the base damage, so one less than the level is multiplied: the MP5KA4 at level 5 does
// 18 + 2 * 4 = 26. Index and level are both clamped, so values out of range fall to the nearest
// valid one.
int TeamGun::DamageAt(int index, int level) {
    const GunSpec& gun = kGuns[static_cast<std::size_t>(std::clamp(index, 0, kGunCount - 1))];
    return gun.baseDamage + gun.damagePerLevel * (std::clamp(level, 1, kMaxLevel) - 1);
}

void TeamGun::Start() {
    for (int i = 0; i < kGunCount; ++i) {
        rounds_[static_cast<std::size_t>(i)] = kGuns[static_cast<std::size_t>(i)].magazineSize;
        reserve_[static_cast<std::size_t>(i)] = kGuns[static_cast<std::size_t>(i)].reserve;
    }
    // Must follow the loop, since it sends the magazine text built from the counts just filled.
    ShowGun();
}

void TeamGun::Update() {
    // Stops at exactly zero, which is what the equality test before Shoot depends on.
    cooldown_ = std::max(0.0f, cooldown_ - cb::Time::deltaTime());
    PlayerLogic* soldier = PlayerLogic::mInstance;
    if (!soldier) return;
    // Comes before the death and pause checks, so the soldier keeps receiving the muzzle position
    // while it cannot fire.
    if (cb::GameObject* muzzle = ChildNamed(transform, "FirePoint"))
        soldier->GetMyFirePointPosOnline(muzzle->transform->position());
    if (soldier->bDied || (Game::mInstance && Game::mInstance->PauseState)) return;
    if (soldier->mStatus != PlayerStatus::fire) return;
    if (cooldown_ == 0.0f) Shoot();
}

// Returns the avatar that was hit, or null for a miss as well as for a shot that was not fired.
// The cooldown is set here but tested only in Update.
NetPlayerController* TeamGun::Shoot() {
    int& rounds = rounds_[static_cast<std::size_t>(current)];
    if (rounds <= 0 || reloading_) return nullptr;
    rounds -= 1;
    cooldown_ = kGuns[static_cast<std::size_t>(current)].fireInterval;
    Flash();
    NetPlayerController* avatar = AvatarOnLine();
    if (avatar) avatar->OnDamaged(Damage());
    // With an empty reserve no reload starts and the magazine stays at zero.
    if (rounds == 0 && reserve_[static_cast<std::size_t>(current)] > 0) StartCoroutine(Reload());
    SendMagazine();
    return avatar;
}

// The nearest collider on the line that is not the soldier itself; an avatar there is hit when it
// is of the other team and alive.
NetPlayerController* TeamGun::AvatarOnLine() const {
    // The line starts at the parent when there is one, so it follows the parent's aim rather than
    // the gun model's own placement.
    const cb::Transform* aim = transform->parent() ? transform->parent() : transform;
    for (const cb::RaycastHit& hit : cb::Physics::RaycastAll(aim->position(), aim->forward(), reach)) {
        // Skipping the soldier's own colliders lets the line pass through them instead of ending
        // there.
        if (!hit.gameObject || hit.gameObject->CompareTag("Player")) continue;
        NetPlayerController* avatar = hit.gameObject->GetComponentInParent<NetPlayerController>();
        // Anything that is not an avatar, such as a wall, stops the shot; avatars behind it are
        // out of reach.
        if (!avatar) return nullptr;
        const WVTMultiplayerManager* session = WVTMultiplayerManager::mInstance;
        const bool friendOrDead = avatar->pInfo.mStatus == PlayerStatus::dead ||
                                  (session && avatar->pInfo.mTeam == session->myPlayerInfo.mTeam);
        // A teammate or a dead avatar also stops the shot, which does not go on to an enemy
        // behind. Without a session only the dead are spared.
        return friendOrDead ? nullptr : avatar;
    }
    return nullptr;
}

void TeamGun::NextGun() {
    // Wraps round: after row 3 comes row 0.
    current = (current + 1) % kGunCount;
    reloading_ = false;
    StopAllCoroutines();
    ShowGun();
}

void TeamGun::ShowGun() {
    for (int i = 0; i < kGunCount; ++i)
        ShowRenderer(ChildNamed(transform, kGuns[static_cast<std::size_t>(i)].name), i == current);
    // NextGun has just stopped any waiting HideFlash, so a flash still lit from the last shot has
    // to be put out here.
    ShowRenderer(ChildNamed(transform, "MuzzleFlash"), false);
    if (GunInfoHud::mInstance)
        GunInfoHud::mInstance->receiveGunName(kGuns[static_cast<std::size_t>(current)].name);
    SendMagazine();
}

// Rounds first, then reserve: a Deagle fresh from Start reads "7 | 63".
std::string TeamGun::MagazineText() const {
    return std::to_string(rounds_[static_cast<std::size_t>(current)]) + " | " +
           std::to_string(reserve_[static_cast<std::size_t>(current)]);
}

void TeamGun::SendMagazine() const {
    if (GunInfoHud::mInstance) GunInfoHud::mInstance->receiveBullets(MagazineText());
}

void TeamGun::Flash() {
    if (auto* sound = GetComponent<cb::AudioSource>()) sound->Play();
    ShowRenderer(ChildNamed(transform, "MuzzleFlash"), true);
    StartCoroutine(HideFlash());
}

cb::Task TeamGun::HideFlash() {
    co_await cb::Seconds(TeamWeaponDisplay::kFlashSeconds);
    ShowRenderer(ChildNamed(transform, "MuzzleFlash"), false);
}

cb::Task TeamGun::Reload() {
    reloading_ = true;
    // Fixed before the wait, so the rounds go to the gun whose reload this is.
    const int gun = current;
    co_await cb::Seconds(reloadSeconds);
    const std::size_t g = static_cast<std::size_t>(gun);
    // Takes what the reserve can give: with 3 left for a magazine of 5, 3 are loaded and the
    // reserve drops to 0.
    const int loaded = std::min(kGuns[g].magazineSize, reserve_[g]);
    // Assigning rather than adding loses nothing, because Shoot starts a reload only when the
    // magazine is at zero.
    rounds_[g] = loaded;
    reserve_[g] -= loaded;
    reloading_ = false;
    SendMagazine();
}

void TeamGunSwitchButton::OnClick() {
    if (enabled() && TeamGun::mInstance) TeamGun::mInstance->NextGun();
}

void TeamWeaponDisplay::SwitchWeaponOnline(int index) {
    // A repeated index costs nothing, so the same weapon may be announced again and again.
    if (index == shownIndex_) return;
    shownIndex_ = index;
    mIndex = index;
    // An index without a model falls back to Gun_0, so the avatar is not left empty-handed: 9
    // shows Gun_0 when there is no Gun_9.
    const bool hasModel = ChildNamed(transform, "Gun_" + std::to_string(index)) != nullptr;
    for (cb::Transform* child : transform->children()) {
        const std::string& name = child->gameObject->name;
        // Leaves the other children, the muzzle flash among them, as they are.
        if (name.rfind("Gun_", 0) != 0) continue;
        const bool shown = hasModel ? name == "Gun_" + std::to_string(index) : name == "Gun_0";
        ShowRenderer(child->gameObject, shown);
    }
}

void TeamWeaponDisplay::FireOnline() {
    // The record says "fire" on every frame of a burst; one flash per shot spacing.
    if (spacing_ > 0.0f) return;
    spacing_ = kShotSpacing;
    flashLeft_ = kFlashSeconds;
    shots_ += 1;
    ShowRenderer(ChildNamed(transform, "MuzzleFlash"), true);
    if (auto* sound = GetComponent<cb::AudioSource>()) sound->Play();
}

void TeamWeaponDisplay::Update() {
    const float dt = cb::Time::deltaTime();
    spacing_ = std::max(0.0f, spacing_ - dt);
    // The outer test makes the hiding happen once, in the frame where the time runs out.
    if (flashLeft_ > 0.0f) {
        flashLeft_ -= dt;
        if (flashLeft_ <= 0.0f) ShowRenderer(ChildNamed(transform, "MuzzleFlash"), false);
    }
}

void TeamGun::Register() {
    cb::RegisterComponent<TeamGun>("TeamGun").Field("reach", &TeamGun::reach);
    cb::RegisterComponent<TeamGunSwitchButton>("TeamGunSwitchButton");
    using D = TeamWeaponDisplay;
    cb::RegisterComponent<D>("TeamWeaponDisplay")
        .Message("SetMyTag", &D::SetMyTag)
        .Message("SetGunLv", &D::SetGunLv)
        .Message("SwitchWeaponOnline", &D::SwitchWeaponOnline)
        .Message("FireOnline", &D::FireOnline);
}
