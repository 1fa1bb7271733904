// TeamGun: the local soldier's guns in a team battle: hitscan shots at the other team's avatars
// while the soldier's status is fire, damage by the gun levels saved by the weapons panel, a
// magazine per gun and the texts the HUD shows. TeamWeaponDisplay: the gun an avatar holds, its
// muzzle flash and shot sound, driven by the avatar's messages.
#pragma once

#include <array>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Task.h"
#include "platform/ui/UIEventReceiver.h"

namespace cb {
class GameObject;
}

class NetPlayerController;

class TeamGun : public cb::Behaviour {
  public:
    static TeamGun* mInstance;

    struct GunSpec {
        const char* name;      // the gun name the HUD and the soldier's gun type read
        const char* levelKey;  // the stored level ("Deagle", "AK", "M4", "Rifle")
        int baseDamage;
        int damagePerLevel;
        int magazineSize;
        int reserve;
        float fireInterval;
    };
    static constexpr int kGunCount = 4;
    static const std::array<GunSpec, kGunCount> kGuns;

    float reach = 120.0f;
    float reloadSeconds = 1.5f;
    // The gun in hand, an index into kGuns.
    int current = 0;

    TeamGun();
    ~TeamGun() override;
    void Start() override;
    void Update() override;

    // The damage of gun `index` at the saved level.
    static int DamageAt(int index, int level);
    static int SavedLevel(int index);
    int Damage() const { return DamageAt(current, SavedLevel(current)); }
    // One shot now if a round is loaded; the avatar it hit, if it may be hurt.
    NetPlayerController* Shoot();
    // The next gun in hand; its magazine is kept.
    void NextGun();
    std::string MagazineText() const;

    static void Register();

  private:
    NetPlayerController* AvatarOnLine() const;
    void ShowGun();
    void SendMagazine() const;
    void Flash();
    cb::Task Reload();
    cb::Task HideFlash();
    std::array<int, kGunCount> rounds_{};
    std::array<int, kGunCount> reserve_{};
    float cooldown_ = 0.0f;
    bool reloading_ = false;
};

// The HUD button that changes the gun in hand.
class TeamGunSwitchButton : public cb::Behaviour, public cb::UIEventReceiver {
  public:
    void OnClick() override;
    static void Register();
};

class TeamWeaponDisplay : public cb::Behaviour {
  public:
    static constexpr float kFlashSeconds = 0.06f;
    static constexpr float kShotSpacing = 0.15f;

    std::string mTag = "null";
    std::string mGunLevels = "1_1_1_1";
    int mIndex = 0;

    void SetMyTag(const std::string& tag) { mTag = tag; }
    void SetGunLv(const std::string& levels) { mGunLevels = levels; }
    // Shows the child "Gun_<index>", or "Gun_0" when the avatar has no model for that gun.
    void SwitchWeaponOnline(int index);
    void FireOnline();
    void Update() override;
    int shotsShown() const { return shots_; }

    static void Register();

  private:
    int shownIndex_ = -1;
    float flashLeft_ = 0.0f;
    float spacing_ = 0.0f;
    int shots_ = 0;
};
