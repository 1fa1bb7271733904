// The upgrade price table of the weapons panel.
#include "frontend/UIStoreUpgradePrice.h"

// Gives the coins needed to go from the given level to the next, where 0 means no upgrade is for
// sale: a weapon without a price, or a level other than 1 or 2.
int UIStoreUpgradePrice::Price(UserDataKit::Weapon_Type weapon, int level) {
    using W = UserDataKit::Weapon_Type;
    if (level != 1 && level != 2) return 0;
    const bool first = level == 1;
    switch (weapon) {
        case W::Deagle:
            return first ? 800 : 3000;
        case W::AK:
            return first ? 4000 : 20000;
        case W::M4:
            return first ? 2000 : 10000;
        case W::Rifle:
            return first ? 1000 : 5000;
        default:
            return 0;
    }
}

// An AK at level 2 yields "Cost 20000 coins to upgrade?"; a price of 0 yields an empty string.
std::string UIStoreUpgradePrice::VerifyText(UserDataKit::Weapon_Type weapon, int level) {
    const int price = Price(weapon, level);
    return price > 0 ? "Cost " + std::to_string(price) + " coins to upgrade?" : std::string();
}
