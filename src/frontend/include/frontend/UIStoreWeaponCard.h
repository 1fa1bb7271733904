// UIStoreWeaponCard: one weapon of the catalogue on a card: name, price, logo and the level, power,
// clip and fire-rate pictures, with its upgrade button.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "progress/GItemInfo.h"

class UIStoreWeaponCard : public cb::Behaviour {
  public:
    enum class WPType : int { Nil = 0, WPType_WeaponCard = 1, WPType_WeaponCardUpgrade = 2 };

    // The catalogue name the scene sets ("AK47", "M4", ...); `gItemInfo` is that weapon's record,
    // read when the card starts. An empty name leaves the record as it was set in code.
    std::string itemName;
    GItemInfo gItemInfo;
    // Scene objects of the card; each one the card lacks is skipped.
    cb::Ref<cb::GameObject> nameLabel, priceLabel, logoSprite, levelSprite, powerSprite, clipsSprite,
        rateSprite, upgradeBtn, coinSprite;
    WPType wpType = WPType::Nil;

    void Start() override;
    void readData(const GItemInfo& info);

    static void Register();
};
