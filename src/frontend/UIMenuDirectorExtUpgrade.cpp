// The button front's weapons-panel operations: upgrade, confirm, cancel and the tips' OK.
#include "frontend/UIMenuDirectorExt.h"
#include "frontend/UIStoreUpgradePrice.h"

// Runs the panel side of a weapon upgrade. An upgrade press opens the confirm panel or, when the
// coins fall short, the tips panel; the other buttons close their panel and raise their event. No
// coins are taken here: UIStoreFrontSprite spends them on OnVerifyOK.
void UIMenuDirectorExt::UpgradeBtnPressed(UserDataKit::Weapon_Type mtag) {
    UIMenuDirector* d = UIMenuDirector::mInstance;
    if (!d) return;
    const int level = UserDataKit::GetWeaponLevel(mtag);
    if (level != 1 && level != 2) return;  // at the top level the button does nothing
    // An exact amount is enough: an AK at level 1 costs 4000, so 4000 coins bring the confirm
    // panel and 3999 the tips.
    if (UserDataKit::GetCoins() >= UIStoreUpgradePrice::Price(mtag, level)) {
        d->wTag = mtag;
        d->PopPanel(PanelTag::VerifyPanel);
    } else {
        d->PopPanel(PanelTag::TipsPanel);
    }
    // Raised in both cases, so UIStoreFrontSprite has noted the weapon before a confirmation
    // arrives.
    d->GenUpgradeEvent(mtag);
}

void UIMenuDirectorExt::VerifyOKBtnPressed() {
    if (UIMenuDirector* d = UIMenuDirector::mInstance) {
        d->PushPanel(PanelTag::VerifyPanel);
        d->GenVerifyOKEvent();
    }
}

void UIMenuDirectorExt::CancelBtnPressed() {
    if (UIMenuDirector* d = UIMenuDirector::mInstance) {
        d->PushPanel(PanelTag::VerifyPanel);
        d->GenCancelEvent();
    }
}

void UIMenuDirectorExt::TipsOKBtnPressed() {
    if (UIMenuDirector* d = UIMenuDirector::mInstance) {
        d->PushPanel(PanelTag::TipsPanel);
        d->GenTipsOKEvent();
    }
}
