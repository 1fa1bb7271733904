// UIStoreBtnEvent: a store button; a click does what its `buttonName` names on the store director.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/ui/UIEventReceiver.h"

class UIStoreBtnEvent : public cb::Behaviour, public cb::UIEventReceiver {
  public:
    enum class ButtonName : int {
        Nil = 0,
        WeaponPage = 2,
        Upgrade = 3,
        CloseUpgradeTips = 4,
        Continue = 5,
        BackToMenu = 14,
        LeftSkin = 16,
        RightSkin = 17,
        SetSkin = 18,
        ExportSkin = 19,
        SkinPage = 21,
        EquipPage = 25,
        LeftPack = 26,
        RightPack = 27,
        EquipTheme = 29,
        SkinUpload = 30,
        CloseWebView = 31,
    };

    ButtonName buttonName = ButtonName::Nil;

    void OnClick() override;

    static void Register();
};
