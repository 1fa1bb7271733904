// enemyLogic: a bot of the bot battle: target choice, aiming, firing cadence, damage, flight, death.
#pragma once

#include <array>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Task.h"

namespace cb {
class Animation;
class AudioSource;
class GameObject;
class Transform;
}  // namespace cb

// Lives on the root of a bot template ("Enemy1".."Enemy4", "Friend", "Friend2"); the instance name
// selects the cadence and damage rows. Walking is the template's business; this only aims and fires.
class enemyLogic : public cb::Behaviour {
  public:
    // Index meaning "the player" in `intRandomNum`.
    static constexpr int kPlayerTarget = 100;
    static constexpr int kWallHitsBeforeRetarget = 15;

    // The most recently created bot.
    static enemyLogic* mInstance;

    int blood = 100;
    cb::Ref<cb::Transform> target;
    cb::Ref<cb::Transform> firePoint;
    cb::Ref<cb::GameObject> muzzleFlash;
    cb::Ref<cb::GameObject> enemyAnimation;
    cb::Prefab bullet;
    bool bDead = false;
    bool bEscape = false;
    int ctrl = 0;
    bool bFindNewTarget = false;
    int intRandomNum = 0;
    // Fire cadence ranges in frames, a..b with b exclusive; rows Enemy1..Enemy4, friend.
    std::array<std::array<int, 2>, 5> shootRate{};
    int shootWallNum = 0;
    cb::Ref<cb::GameObject> LauncherBullet;

    ~enemyLogic() override;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Damage from another bot's bullet.
    void ReceiveDamage(int damageBlood);
    // Damage from the player's weapon.
    void decreaseBlood(int nblood);
    // Aims at the "TargetPosition" child of `go`.
    void setAnotherTarget(cb::GameObject* go);
    // A bullet of this bot hit a wall; the 15th resets the count and changes the target.
    void AddWallHit();

    // Draws a new opponent index for the bot's side.
    void ChooseOpponent();
    // Resolves `intRandomNum` into `target`; one fresh draw when the index is gone.
    void RefreshTeamTarget();
    // The frames between shots, drawn from this bot's cadence row.
    int DrawCadence() const;
    void Fire();

    bool IsEnemy() const;
    bool IsFriend() const;

    static void Register();

  private:
    bool ResolveTeamTarget();
    void ChooseHidePosition();
    void TurnGun(float fraction, float lift);
    void Die(bool playDieSound);
    void PlayOn(const cb::Ref<cb::AudioSource>& source);
    cb::Animation* Animator() const;
    cb::Transform* GunModel() const;
    cb::Task FlashMuzzle();
    cb::Task ReloadLauncher();
    cb::Ref<cb::AudioSource> dieAudio_;
    cb::Ref<cb::AudioSource> hitAudio_;
    cb::Ref<cb::AudioSource> fireAudio_;
};

// The cadence row of a shooter's instance name (0..3 Enemy1..4, 4 friend, -1 any other).
int BotTemplateRow(const std::string& name);
