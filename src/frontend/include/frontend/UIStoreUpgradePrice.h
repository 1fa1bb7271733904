// UIStoreUpgradePrice: what an upgrade of one of the four guns costs, by weapon and current level, and
// the confirmation text that names it.
#pragma once

#include <string>

#include "progress/UserDataKit.h"

struct UIStoreUpgradePrice {
    // Coins from `level` to `level` + 1; 0 for level 3, any other level or a weapon outside 1 to 4.
    // The confirmation charges this very amount, so the balance the prompt checks always covers it.
    static int Price(UserDataKit::Weapon_Type weapon, int level);
    // "Cost 800 coins to upgrade?" and the like; empty where `Price` is 0.
    static std::string VerifyText(UserDataKit::Weapon_Type weapon, int level);
};
