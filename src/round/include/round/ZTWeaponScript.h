// One hand-held weapon of the local player's first-person view: cadence, the screen-centre hit
// test, damage sent to the victim's device, chest boxes opened by a hit, and the bow's arrows.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Task.h"

namespace cb {
class Animation;
class AudioSource;
class Camera;
class GameObject;
class Transform;
class UILabel;
struct RaycastHit;
}  // namespace cb

// The attack parameters of one melee type.
struct ZTMeleeParams {
    float fireRate;  // minimum seconds between attacks
    float damage;
    float range;  // ray length, units
};

// The bow's record.
struct ZTBowParams {
    float initialSpeed = 20.0f;  // arrow speed, units per second
    float reloadTime = 0.5f;
    int ammoCount = 100;  // arrows left; belongs to the bow object, never refilled
    float damage = 40.0f;
    float range = 30.0f;
};

class ZTWeaponScript : public cb::Behaviour {
  public:
    enum Type { SWORD = 0, BOW = 1, CLUB = 2, HAND = 3, LADDER = 4, VALVE = 5 };

    // Share of a melee or bow hit between two robbers.
    static constexpr float robberToRobberDamageRate = 0.5f;
    // The victim's layer for chest boxes.
    static constexpr int kChestBoxLayer = 18;

    // Set on the template.
    int weaponType = HAND;
    std::string weaponName = "hand";
    cb::Ref<cb::Transform> firePoint;
    cb::Prefab arrow;
    std::string Attack;       // attack sound
    std::string bowAttack;    // the arrow's flight sound
    std::string reloadSound;  // the bow's, after each shot while arrows remain

    ZTMeleeParams Sword{0.5f, 24.0f, 6.0f};
    ZTMeleeParams Club{0.5f, 30.0f, 6.0f};
    ZTMeleeParams Hand{0.4f, 10.0f, 3.0f};
    ZTMeleeParams Ladder{0.6f, 18.0f, 4.0f};
    ZTMeleeParams Valve{0.5f, 24.0f, 5.0f};
    ZTBowParams Bow;

    bool canFire = false;
    bool canAim = false;
    bool isReload = false;
    bool aimed = false;
    float lastShot = -10.0f;
    float nextFireTime = 0.0f;
    // Read by the crosshair only.
    bool fire = false;
    bool singleFire = false;
    bool noBullets = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEndOfFrame() override;

    void selectWeapon();
    void deselectWeapon();

    // Sends `floatdamage`, truncated toward zero, to the device of player `id`.
    void damageOnline(const std::string& id, float floatdamage);

    void bowFIre();
    void bowOneShot();

    // The melee row of this weapon's type (the hand's for the bow, which never uses it).
    const ZTMeleeParams& Melee() const;
    // The attack clip of this type: "Attack" for the hand, "BowAttack" for the bow, else "Attack_1".
    const char* AttackClip() const;

  private:
    void MeleeAttack();
    // The screen-centre point on the main camera's near plane, or the weapon's position without a camera.
    cb::Vector3 ScreenCentre() const;
    cb::Vector3 AimDirection() const;
    // Role and chest-box rules for a hit of `damage` (hunger factor unless `noHunger`).
    void ApplyHit(const cb::RaycastHit& hit, float damage, bool noHunger);
    void PlayClip(const char* clip);
    void ShowArrowLabel();
    cb::Task ArrowFlight(float delay);

    cb::Ref<cb::Camera> mainCamera_;
    cb::Ref<cb::Transform> direction_;
    cb::Ref<cb::AudioSource> hitAudio_;
    cb::Ref<cb::AudioSource> audio_;
    cb::Ref<cb::Animation> animation_;
    cb::Ref<cb::UILabel> arrowLabel_;
};
