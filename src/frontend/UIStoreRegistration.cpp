// Registers the weapons panel, the store and the chat panel components with their enumerations.
#include "frontend/FrontendRegistration.h"
#include "frontend/UIChatBtnEvent.h"
#include "frontend/UIChatDirector.h"
#include "frontend/UIInputByDulp.h"
#include "frontend/UIInputOnSubmit.h"
#include "frontend/UIStoreBtnEvent.h"
#include "frontend/UIStoreDirector.h"
#include "frontend/UIStoreFingerEvent.h"
#include "frontend/UIStoreFrontSprite.h"
#include "frontend/UIStoreWeaponCard.h"
#include "platform/engine/TypeRegistry.h"

// Enters the components of three screens in the type registry with a single call. The two
// enumerations go in first, ahead of the components whose fields use them. A new component for
// these screens needs its own Register call in this list.
void RegisterStoreAndChatComponents() {
    using W = UserDataKit::Weapon_Type;
    // Weapon_Type is the type of the wType field that UIStoreFrontSprite registers.
    cb::RegisterEnum<W>(
        {{"Nil", W::Nil}, {"Deagle", W::Deagle}, {"AK", W::AK}, {"M4", W::M4}, {"Rifle", W::Rifle}});
    using P = UIStoreWeaponCard::WPType;
    // WPType is the type of the card's wpType field, which decides in Start whether the card is
    // filled.
    cb::RegisterEnum<P>({{"Nil", P::Nil},
                         {"WPType_WeaponCard", P::WPType_WeaponCard},
                         {"WPType_WeaponCardUpgrade", P::WPType_WeaponCardUpgrade}});
    UIStoreFrontSprite::Register();
    UIStoreWeaponCard::Register();
    UIStoreDirector::Register();
    UIStoreBtnEvent::Register();
    UIStoreFingerEvent::Register();
    UIChatDirector::Register();
    UIChatBtnEvent::Register();
    UIInputOnSubmit::Register();
    UIInputByDulp::Register();
}
