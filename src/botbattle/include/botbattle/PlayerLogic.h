// PlayerLogic: the local free-run soldier ("ExampleCharacter"): health, kills, deaths, status, gun,
// spawn points, and the damage and kill messages of the networked team battles.
#pragma once

#include <string>

#include "botbattle/PlayerStatus.h"
#include "botbattle/WeaponType.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Task.h"

namespace cb {
class AudioSource;
class GameObject;
}  // namespace cb

// Dies when its health reaches 0, shows a 5-second countdown and comes back at a spawn point with
// full health until its lives run out (never in the networked battles). The gun's type is read
// from the HUD's gun name every frame.
class PlayerLogic : public cb::Behaviour {
  public:
    static PlayerLogic* mInstance;
    static constexpr const char* kObjectName = "ExampleCharacter";
    static constexpr int kLives = 10;
    static constexpr float kRespawnSeconds = 5.0f;

    // Lives left.
    int PeopleNum = kLives;

    // Health 0..100.
    int blood = 100;
    int killedNum = 0;
    int deadNum = 0;
    // Dead and waiting for respawn.
    bool bDied = false;
    PlayerStatus mStatus = PlayerStatus::idle;
    WeaponType mWeaponType = WeaponType::Deagle;
    // The gun's fire point in world space.
    cb::Vector3 mFirePointPos{0.0f, 0.0f, 0.0f};
    // Game time (seconds) of the last death; the countdown runs from it.
    float lastDateTime = 0.0f;
    // "IsDied": its renderer is the death overlay.
    cb::Ref<cb::GameObject> goDied;

    ~PlayerLogic() override;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Ignored while dead; otherwise health falls by `damage`, with the hit sound and the overlay.
    void PlayerDamage(int damage);
    // The decimal damage in the text; ignored while dead or when it is no integer.
    void PlayerDamageOnline(const std::string& damageS);
    void GetMyFirePointPosOnline(const cb::Vector3& pos);
    void addKilledNum();
    void OnGameOver();
    // The countdown text for `elapsed` whole seconds since the death: "5".."1", then empty.
    static std::string CountdownText(int elapsed);
    // The gun type of a gun name shown by the HUD; unknown names are the Deagle.
    static WeaponType WeaponTypeForGunName(const std::string& name);
    // Attacker id + "@" + damage. In a networked battle (LocalOnline) a team mate's hit or a hit on
    // a dead soldier changes nothing; the hit that takes health from above 0 to 0 or below sends
    // "AddOneKill" with the local id to the attacker alone. Elsewhere it is `PlayerDamage`.
    // A text that is no damage message is dropped.
    void PlayerDamageStrOnline(const std::string& damageInfo);
    // This soldier killed `killTargetId`: the room is told, the saved kill statistic of the mode
    // grows by one, and so does `killedNum`.
    void AddOneKill(const std::string& killTargetId);
    // Moves to the object "Spawn_" + n, n drawn from the mode's range; stays put when it is missing.
    void RandomPosition();

    static void Register();

  private:
    // False when the lives have run out (the game is over).
    bool Die();
    void Hurt(int damage);
    void UpdateCountdown();
    void SetCountdown(const std::string& text);
    void ShowDeathOverlay(bool shown);
    bool MoveToSpawn(int n);
    cb::Task Respawn();
    cb::Task FlashDamage();
    cb::Ref<cb::AudioSource> dieAudio_;
    cb::Ref<cb::AudioSource> hitAudio_;
    int lastKillFrame_ = -1;
    std::string lastKillTarget_;
};
