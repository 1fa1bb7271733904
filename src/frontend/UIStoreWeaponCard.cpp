// A weapon card of the weapons panel.
#include "frontend/UIStoreWeaponCard.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/UIDraggableCamera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "progress/GrowthManagerKit.h"

namespace {

// Fills one weapon card with the data of the item it names. Start fetches the item from
// GrowthManagerKit, ties the card to the list's draggable camera and passes the data to readData,
// which writes the labels and sprites through small helpers. The helpers skip an unset object or
// one without the expected component, so a card may leave widgets out.
void SetActive(cb::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

void SetLabel(cb::GameObject* object, const std::string& text) {
    if (!object) return;
    if (auto* label = object->GetComponent<cb::UILabel>()) label->SetText(text);
}

void SetSprite(cb::GameObject* object, const std::string& name) {
    if (!object) return;
    if (auto* sprite = object->GetComponent<cb::UISprite>()) {
        sprite->SetSpriteName(name);
        sprite->MarkAsChanged();
    }
}

}  // namespace

void UIStoreWeaponCard::Start() {
    if (!itemName.empty()) {
        // An unknown item leaves gItemInfo as it was, and the card is then filled from that.
        if (auto info = GrowthManagerKit::GetItemInfoByName(itemName)) gItemInfo = *info;
    }
    // Other card types stop here with just their item data loaded: no drag hookup and no widgets
    // filled.
    if (wpType != WPType::WPType_WeaponCard) return;
    // Dragging a card scrolls the list it sits in.
    if (cb::GameObject* view = cb::GameObject::Find("View Camera")) {
        if (auto* camera = view->GetComponent<cb::UIDraggableCamera>()) {
            auto* drag = gameObject->GetComponent<cb::UIDragCamera>();
            // An existing drag component is reused, so the card does not get a second one.
            if (!drag) drag = gameObject->AddComponent<cb::UIDragCamera>();
            drag->draggableCamera = camera;
        }
    }
    readData(gItemInfo);
}

void UIStoreWeaponCard::readData(const GItemInfo& info) {
    // An item that cannot be upgraded shows no button, price or coin. The price text is still
    // written below, to the hidden label.
    if (!info.mCanUpgrade) {
        SetActive(upgradeBtn, false);
        SetActive(priceLabel, false);
        SetActive(coinSprite, false);
    }
    SetLabel(nameLabel, info.mNameDisplay);
    SetLabel(priceLabel, std::to_string(info.mPrice));
    SetSprite(logoSprite, info.mLogoSpriteName);
    SetSprite(levelSprite, info.mWeaponLevelSpriteName);
    SetSprite(powerSprite, info.mPowerSpriteName);
    SetSprite(clipsSprite, info.mClipSpriteName);
    SetSprite(rateSprite, info.mFireRateSpriteName);
}

void UIStoreWeaponCard::Register() {
    using C = UIStoreWeaponCard;
    cb::RegisterComponent<C>("UIStoreWeaponCard")
        .Field("itemName", &C::itemName)
        .Field("nameLabel", &C::nameLabel)
        .Field("priceLabel", &C::priceLabel)
        .Field("logoSprite", &C::logoSprite)
        .Field("levelSprite", &C::levelSprite)
        .Field("powerSprite", &C::powerSprite)
        .Field("clipsSprite", &C::clipsSprite)
        .Field("rateSprite", &C::rateSprite)
        .Field("upgradeBtn", &C::upgradeBtn)
        .Field("coinSprite", &C::coinSprite)
        .Field("wpType", &C::wpType);
}
