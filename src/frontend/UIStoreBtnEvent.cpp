// The store's buttons.
#include "frontend/UIStoreBtnEvent.h"

#include "frontend/UIStoreDirector.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"

// Routes a store button's click, by the buttonName set on the component, to one operation of
// UIStoreDirector. A disabled button is ignored, and a name without a case has no effect. The
// director is found through its mInstance, so clicks that need it are dropped until its Awake has
// run. Register makes the names and the field known to the type registry.
void UIStoreBtnEvent::OnClick() {
    if (!enabled()) return;
    using B = ButtonName;
    // Handled before the director is looked up, so the way back to the menu works even when there
    // is no store director.
    if (buttonName == B::BackToMenu) {
        gameObject->world().LoadScene("LoadingToMenu");
        return;
    }
    UIStoreDirector* d = UIStoreDirector::mInstance;
    if (!d) return;
    switch (buttonName) {
        case B::LeftSkin:
            return d->LeftSkinBtnPressed();
        case B::RightSkin:
            return d->RightSkinBtnPressed();
        case B::SetSkin:
            return d->SkinSetUnlockBtnPressed();
        case B::SkinPage:
            return d->SkinPageBtnPressed();
        case B::EquipPage:
            return d->EquipPageBtnPressed();
        case B::LeftPack:
            return d->LeftPackBtnPressed();
        case B::RightPack:
            return d->RightPackBtnPressed();
        case B::EquipTheme:
            return d->EquipThemeBtnPressed();
        case B::SkinUpload:
            return d->SkinUploadBtnPressed();
        case B::CloseWebView:
            return d->CloseWebViewBtnPressed();
        default:
            return;  // the weapon-page, upgrade, continue and export names do nothing here
    }
}

void UIStoreBtnEvent::Register() {
    using B = ButtonName;
    // The strings are spelled exactly like the enumerators. A new button name needs an entry here
    // as well as a case in OnClick. The enumeration is registered ahead of the component whose
    // buttonName field uses it.
    cb::RegisterEnum<B>({{"Nil", B::Nil},
                         {"WeaponPage", B::WeaponPage},
                         {"Upgrade", B::Upgrade},
                         {"CloseUpgradeTips", B::CloseUpgradeTips},
                         {"Continue", B::Continue},
                         {"BackToMenu", B::BackToMenu},
                         {"LeftSkin", B::LeftSkin},
                         {"RightSkin", B::RightSkin},
                         {"SetSkin", B::SetSkin},
                         {"ExportSkin", B::ExportSkin},
                         {"SkinPage", B::SkinPage},
                         {"EquipPage", B::EquipPage},
                         {"LeftPack", B::LeftPack},
                         {"RightPack", B::RightPack},
                         {"EquipTheme", B::EquipTheme},
                         {"SkinUpload", B::SkinUpload},
                         {"CloseWebView", B::CloseWebView}});
    cb::RegisterComponent<UIStoreBtnEvent>("UIStoreBtnEvent")
        .Field("buttonName", &UIStoreBtnEvent::buttonName);
}
