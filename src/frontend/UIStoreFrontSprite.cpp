// The weapons panel's purchase and level marks.
#include "frontend/UIStoreFrontSprite.h"

#include "frontend/UIMenuDirector.h"
#include "frontend/UIStoreUpgradePrice.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/UISprite.h"

// Shows how far each weapon has been upgraded and carries out the purchase. While enabled it
// listens to UIMenuDirector's events: OnUpgrade notes which weapon is meant, and OnVerifyOK then
// pays for that weapon and redraws the marks. The order matters, because the confirm event carries
// no weapon of its own and relies on the wType noted earlier.
void UIStoreFrontSprite::OnEnable() {
    UIMenuDirector::OnUpgrade.Subscribe(this, &UIStoreFrontSprite::OnUpgrade);
    UIMenuDirector::OnCancel.Subscribe(this, &UIStoreFrontSprite::OnCancel);
    UIMenuDirector::OnVerifyOK.Subscribe(this, &UIStoreFrontSprite::OnVerifyOK);
    UIMenuDirector::OnTipsOK.Subscribe(this, &UIStoreFrontSprite::OnTipsOK);
}

// Undoes the four subscriptions of OnEnable. An event added there needs its line here too, or a
// disabled panel would stay subscribed to it.
void UIStoreFrontSprite::OnDisable() {
    UIMenuDirector::OnUpgrade.UnsubscribeAll(this);
    UIMenuDirector::OnCancel.UnsubscribeAll(this);
    UIMenuDirector::OnVerifyOK.UnsubscribeAll(this);
    UIMenuDirector::OnTipsOK.UnsubscribeAll(this);
}

void UIStoreFrontSprite::Start() {
    UpdateShow();
}

void UIStoreFrontSprite::OnUpgrade(UserDataKit::Weapon_Type mtag) {
    cb::Log::Info("OnUpgrade");
    wType = mtag;
}

void UIStoreFrontSprite::OnVerifyOK() {
    // The level is read again instead of being carried over from the button press, so price and
    // step fit the current state.
    const int level = UserDataKit::GetWeaponLevel(wType);
    if (level == 1 || level == 2) {
        // The level rises only when SubCoins succeeds. An M4 at level 1 is charged 2000 coins and
        // then stored as level 2.
        if (UserDataKit::SubCoins(UIStoreUpgradePrice::Price(wType, level)))
            UserDataKit::SetWeaponLevel(wType, level + 1);
    }
    UpdateShow();
}

void UIStoreFrontSprite::ShowMarks(int level, cb::UISprite* mark1, cb::UISprite* mark2, cb::UISprite* mark3) {
    if (level < 1 || level > 3) return;
    if (mark1) mark1->SetSpriteName("Null");
    // A mark turns to Null once its level is reached and is PanelBack before that: level 1 gives
    // Null, PanelBack, PanelBack; level 2 gives Null, Null, PanelBack; level 3 gives Null
    // throughout.
    if (mark2) mark2->SetSpriteName(level == 1 ? "PanelBack" : "Null");
    if (mark3) mark3->SetSpriteName(level == 3 ? "Null" : "PanelBack");
}

void UIStoreFrontSprite::UpdateShow() {
    cb::Log::Info("UpdateShow");
    using W = UserDataKit::Weapon_Type;
    ShowMarks(UserDataKit::GetWeaponLevel(W::AK), Sprite_AK_1, Sprite_AK_2, Sprite_AK_3);
    ShowMarks(UserDataKit::GetWeaponLevel(W::M4), Sprite_M4_1, Sprite_M4_2, Sprite_M4_3);
    ShowMarks(UserDataKit::GetWeaponLevel(W::Deagle), Sprite_Deagle_1, Sprite_Deagle_2, Sprite_Deagle_3);
    ShowMarks(UserDataKit::GetWeaponLevel(W::Rifle), Sprite_Rifle_1, Sprite_Rifle_2, Sprite_Rifle_3);
}

void UIStoreFrontSprite::Register() {
    using S = UIStoreFrontSprite;
    cb::RegisterComponent<S>("UIStoreFrontSprite")
        .Field("Sprite_AK_1", &S::Sprite_AK_1)
        .Field("Sprite_AK_2", &S::Sprite_AK_2)
        .Field("Sprite_AK_3", &S::Sprite_AK_3)
        .Field("Sprite_M4_1", &S::Sprite_M4_1)
        .Field("Sprite_M4_2", &S::Sprite_M4_2)
        .Field("Sprite_M4_3", &S::Sprite_M4_3)
        .Field("Sprite_Deagle_1", &S::Sprite_Deagle_1)
        .Field("Sprite_Deagle_2", &S::Sprite_Deagle_2)
        .Field("Sprite_Deagle_3", &S::Sprite_Deagle_3)
        .Field("Sprite_Rifle_1", &S::Sprite_Rifle_1)
        .Field("Sprite_Rifle_2", &S::Sprite_Rifle_2)
        .Field("Sprite_Rifle_3", &S::Sprite_Rifle_3)
        .Field("wType", &S::wType);
}
