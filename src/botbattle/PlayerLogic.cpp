// The soldier's health, lives, death and respawn, spawn points, gun type and networked messages.
#include "botbattle/PlayerLogic.h"

#include <charconv>

#include "botbattle/Game.h"
#include "botbattle/GunInfoHud.h"
#include "botbattle/WVTBattleSession.h"
#include "frontend/UIMenuDirectorExt.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWidget.h"
#include "round/ZTWireText.h"

// Runs the soldier's cycle of damage, death and respawn. The damage methods only lower blood;
// Update notices that it has run out and calls Die, which either reports the end of the game or
// starts Respawn. bDied is set from Die until Respawn finishes, and meanwhile the damage methods
// drop hits and Update redraws the countdown, measured from lastDateTime. Other objects reach the
// soldier through mInstance, set in Awake.
PlayerLogic* PlayerLogic::mInstance = nullptr;

namespace {

constexpr int kTeamCop = 1;

bool InNetworkedBattle() {
    return Game::mInstance && Game::mInstance->gameMode == Game::Mode::LocalOnline;
}

cb::Ref<cb::AudioSource> SoundOn(const char* objectName) {
    cb::GameObject* go = cb::GameObject::Find(objectName);
    return go ? go->GetComponent<cb::AudioSource>() : nullptr;
}

void Play(const cb::Ref<cb::AudioSource>& source) {
    if (cb::AudioSource* s = source.get()) s->Play();
}

void SetImage(bool shown) {
    if (cb::GameObject* go = cb::GameObject::Find("PlayerBlood"))
        if (auto* image = go->GetComponent<cb::UIWidget>()) image->SetEnabled(shown);
}

}  // namespace

PlayerLogic::~PlayerLogic() {
    // Clears the pointer only if it is still this soldier's, so a newer one that has taken over in
    // Awake stays registered.
    if (mInstance == this) mInstance = nullptr;
}

void PlayerLogic::Awake() {
    mInstance = this;
    PeopleNum = kLives;
    blood = 100;
    killedNum = 0;
    bDied = false;
    SetCountdown("");
    lastDateTime = cb::Time::time();
    dieAudio_ = SoundOn("EnemyDieAudio");
    hitAudio_ = SoundOn("BulletHitAudio");
    // Must be found before ShowDeathOverlay, which works on goDied.
    goDied = cb::GameObject::Find("IsDied");
    ShowDeathOverlay(false);
    mStatus = PlayerStatus::idle;
    mFirePointPos = {0.0f, 0.0f, 0.0f};
}

void PlayerLogic::Start() {
    RandomPosition();
}

void PlayerLogic::Update() {
    // Refilled every frame, so the life that Die takes in a networked battle is back before the
    // next death.
    if (InNetworkedBattle()) PeopleNum = kLives;
    // Deaths are detected here rather than in the damage methods, so several fatal hits between
    // two updates still cost one life.
    if (bDied) {
        UpdateCountdown();
    } else if (blood <= 0 && !Die()) {
        return;
    }
    if (GunInfoHud::mInstance) mWeaponType = WeaponTypeForGunName(GunInfoHud::mInstance->curWeapon);
}

bool PlayerLogic::Die() {
    Play(dieAudio_);
    blood = 0;
    bDied = true;
    ShowDeathOverlay(true);
    PeopleNum -= 1;
    deadNum += 1;
    // PeopleNum counts the lives left after the current one: going from 1 to 0 still respawns,
    // while going from 0 to -1 is put back to 0 and ends the game. No respawn is started then, so
    // bDied stays set.
    if (PeopleNum < 0) {
        PeopleNum = 0;
        if (UIMenuDirectorExt::mInstance) UIMenuDirectorExt::mInstance->GameOverEvent();
        return false;
    }
    StartCoroutine(Respawn());
    lastDateTime = cb::Time::time();
    // Shows "5" at once instead of waiting for the next Update.
    UpdateCountdown();
    return true;
}

cb::Task PlayerLogic::Respawn() {
    mStatus = PlayerStatus::dead;
    co_await cb::Seconds(kRespawnSeconds);
    if (InNetworkedBattle())
        RandomPosition();
    else
        MoveToSpawn(cb::Random::Range(1, 6));
    mStatus = PlayerStatus::idle;
    if (auto* mover = GetComponent<cb::CharacterController>()) mover->SetEnabled(true);
    // Health has to be back when bDied clears, or the next Update would count another death.
    blood = 100;
    bDied = false;
    ShowDeathOverlay(false);
    SetCountdown("");
}

// Takes whole seconds since death: 0 gives "5", 4 gives "1", and anything outside 0 to 4 gives an
// empty text. The caller's cast drops fractions, so 1.9 s shows "4".
std::string PlayerLogic::CountdownText(int elapsed) {
    if (elapsed < 0 || elapsed > 4) return "";
    return std::to_string(5 - elapsed);
}

void PlayerLogic::UpdateCountdown() {
    SetCountdown(CountdownText(static_cast<int>(cb::Time::time() - lastDateTime)));
}

void PlayerLogic::SetCountdown(const std::string& text) {
    if (cb::GameObject* go = cb::GameObject::Find("Seconds"))
        if (auto* label = go->GetComponent<cb::UILabel>()) label->SetText(text);
}

void PlayerLogic::ShowDeathOverlay(bool shown) {
    if (cb::GameObject* go = goDied.get())
        if (auto* renderer = go->GetComponent<cb::MeshRenderer>()) renderer->SetEnabled(shown);
}

void PlayerLogic::Hurt(int damage) {
    blood -= damage;
    Play(hitAudio_);
    StartCoroutine(FlashDamage());
}

cb::Task PlayerLogic::FlashDamage() {
    SetImage(true);
    co_await cb::Seconds(0.12f);
    SetImage(false);
}

void PlayerLogic::PlayerDamage(int damage) {
    if (bDied) return;
    Hurt(damage);
}

void PlayerLogic::PlayerDamageStrOnline(const std::string& damageInfo) {
    ZTWireText::Damage hit;
    if (!ZTWireText::ParseDamageText(damageInfo, hit)) {
        cb::Log::Info("PlayerDamageStrOnline: not a damage message: " + damageInfo.substr(0, 64));
        return;
    }
    if (!InNetworkedBattle()) {
        PlayerDamage(hit.amount);
        return;
    }
    WVTBattleSession* session = WVTBattleSession::mInstance;
    // Hits from the soldier's own team are dropped before they touch health.
    if (session && session->CheckIfInOneTeam(hit.attackerId)) return;
    if (bDied) return;
    const int before = blood;
    blood -= hit.amount;
    // Only the hit that crosses zero reports the kill to its attacker. With 10 health, a hit of 25
    // leaves -15 and sends the message; another hit before Update sets bDied starts from -15 and
    // sends nothing.
    if (before > 0 && blood <= 0 && session)
        session->sendMessageToPeersAdapt({hit.attackerId}, kObjectName, "AddOneKill",
                                         session->LocalPlayerId(), false);
    Play(hitAudio_);
    StartCoroutine(FlashDamage());
}

void PlayerLogic::PlayerDamageOnline(const std::string& damageS) {
    if (bDied) return;
    int damage = 0;
    const auto [ptr, ec] = std::from_chars(damageS.data(), damageS.data() + damageS.size(), damage);
    // The whole text must be a number: "25" passes, while "25x" and an empty text are logged and
    // ignored.
    if (ec != std::errc{} || ptr != damageS.data() + damageS.size()) {
        cb::Log::Info("PlayerDamageOnline: not a damage: " + damageS.substr(0, 64));
        return;
    }
    Hurt(damage);
}

void PlayerLogic::GetMyFirePointPosOnline(const cb::Vector3& pos) {
    mFirePointPos = pos;
}

void PlayerLogic::addKilledNum() {
    killedNum += 1;
}

void PlayerLogic::OnGameOver() {}

void PlayerLogic::AddOneKill(const std::string& killTargetId) {
    // A victim dies once per frame at most: a repeated notice of that death is not another kill.
    const int frame = cb::Time::frameCount();
    if (frame == lastKillFrame_ && killTargetId == lastKillTarget_) return;
    lastKillFrame_ = frame;
    lastKillTarget_ = killTargetId;
    if (WVTBattleSession* session = WVTBattleSession::mInstance) {
        session->BroadcastKillEventMessageOnlineAdapt(killTargetId);
        if (session->MultiplayerModeValue() == 0)
            session->LocalMultiplayerKillDataAdd(1);
        else if (session->MultiplayerModeValue() == 1)
            session->WorldwideMultiplayerKillDataAdd(1);
    }
    killedNum += 1;
}

// Names must match exactly; any other name, including an empty one, counts as the Deagle.
WeaponType PlayerLogic::WeaponTypeForGunName(const std::string& name) {
    if (name == "M67") return WeaponType::M67;
    if (name == "STW-25") return WeaponType::STW_25;
    if (name == "M87T") return WeaponType::M87T;
    if (name == "MP5KA4") return WeaponType::MP5KA4;
    if (name == "RPG") return WeaponType::RPG;
    if (name == "Blaser R93") return WeaponType::AWP;
    if (name == "BallisticKnife") return WeaponType::BallisticKnife;
    return WeaponType::Deagle;
}

// Returns false and leaves the soldier in place when the scene has no such spawn object.
bool PlayerLogic::MoveToSpawn(int n) {
    cb::GameObject* spawn = cb::GameObject::Find("Spawn_" + std::to_string(n));
    if (!spawn) return false;
    transform->SetPosition(spawn->transform->position());
    return true;
}

// Draws from the spawn numbers of the current mode: in a networked battle 1 or 2 for team kTeamCop
// and 3 or 4 otherwise, also when there is no session; in team mode 1 or 2; in other modes 1 to 5.
void PlayerLogic::RandomPosition() {
    int low = 1;
    int high = 5;
    if (Game::mInstance) {
        const Game::Mode mode = Game::mInstance->gameMode;
        if (mode == Game::Mode::LocalOnline) {
            const bool cop =
                WVTBattleSession::mInstance && WVTBattleSession::mInstance->LocalTeamValue() == kTeamCop;
            low = cop ? 1 : 3;
            high = cop ? 2 : 4;
        } else if (mode == Game::Mode::Team) {
            high = 2;
        }
    }
    // The upper bound of Range is exclusive, hence the + 1.
    MoveToSpawn(cb::Random::Range(low, high + 1));
}
