// GunInfoHud: the HUD's link to the gun: its name, its magazine text and whether it is empty.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"

namespace cb {
class UILabel;
class UISprite;
}  // namespace cb

// The gun sends `receiveGunName` and `receiveBullets`; the soldier reads `curWeapon` and the fire
// button reads `noClips`.
class GunInfoHud : public cb::Behaviour {
  public:
    static GunInfoHud* mInstance;

    std::string curWeapon = "Deagle";
    bool noClips = false;

    ~GunInfoHud() override;

    void Awake() override;
    void Start() override;

    // Rounds, a space, "|", the reserve; or "NA" for a gun without a magazine.
    void receiveBullets(const std::string& strbullets);
    void receiveGunName(const std::string& strGunName);

    // True when the magazine text reports no rounds left.
    static bool MagazineEmpty(const std::string& strbullets);
    // The sprite of a gun name; empty for a name without one.
    static std::string SpriteForGun(const std::string& strGunName);

    static void Register();

  private:
    cb::Ref<cb::UILabel> bullets_;
    cb::Ref<cb::UISprite> gunSprite_;
};
