// UIStoreFrontSprite: the weapons panel's purchase: the pending weapon, the coins taken on
// confirmation and the three level marks of each of the four guns.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "progress/UserDataKit.h"

namespace cb {
class UISprite;
}

// Listens to the panel director's upgrade events while enabled. A confirmation charges the price
// the prompt named, through the coin guard (`UserDataKit::SubCoins`); a balance that fell short
// meanwhile leaves the level as it was.
class UIStoreFrontSprite : public cb::Behaviour {
  public:
    // Mark n of each weapon, set in the scene: "PanelBack" covers a level not reached, "Null"
    // uncovers it.
    cb::Ref<cb::UISprite> Sprite_AK_1, Sprite_AK_2, Sprite_AK_3;
    cb::Ref<cb::UISprite> Sprite_M4_1, Sprite_M4_2, Sprite_M4_3;
    cb::Ref<cb::UISprite> Sprite_Deagle_1, Sprite_Deagle_2, Sprite_Deagle_3;
    cb::Ref<cb::UISprite> Sprite_Rifle_1, Sprite_Rifle_2, Sprite_Rifle_3;
    // The weapon of the pending upgrade.
    UserDataKit::Weapon_Type wType = UserDataKit::Weapon_Type::Nil;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void OnUpgrade(UserDataKit::Weapon_Type mtag);
    void OnCancel() {}
    void OnVerifyOK();
    void OnTipsOK() {}
    void UpdateShow();

    static void Register();

  private:
    void ShowMarks(int level, cb::UISprite* mark1, cb::UISprite* mark2, cb::UISprite* mark3);
};
