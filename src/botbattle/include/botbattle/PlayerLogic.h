// PlayerLogic: the local free-run soldier ("ExampleCharacter"): health, kills, deaths, status, gun,
// spawn points, and the damage and kill messages of the networked team battles.
#pragma once

#include <string>

#include "botbattle/PlayerStatus.h"
#include "botbattle/WeaponType.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

// So far the members the team battle session reads and the addressed messages it delivers. The
// death and respawn cycle (which sets `bDied`), lives, the hit sound, the damage overlay and the gun
// come with the rest of the soldier.
class PlayerLogic : public cb::Behaviour {
  public:
    static PlayerLogic* mInstance;
    static constexpr const char* kObjectName = "ExampleCharacter";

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

    ~PlayerLogic() override;

    void Awake() override;
    void Start() override;

    // Ignored while dead; otherwise health falls by `damage`.
    void PlayerDamage(int damage);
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
};
