// GItemInfo: the display record of one weapon at one level, built fresh from the stored settings.
#pragma once

#include <string>

#include "progress/GItemId.h"

enum class GItemPurchaseType : int { CoinsPurchase = 0, OtherPurchase = 1 };

struct GItemInfo {
    std::string mName;  // the catalogue name, as asked for
    GItemId mId;
    GItemPurchaseType mPurchasedType = GItemPurchaseType::CoinsPurchase;
    int mUnlockCLevel = 0;    // character level needed; 1 on every filled record
    int mCurWeaponLevel = 0;  // stored level, plus 1 for an upgrade preview
    int mMaxWeaponLevel = 0;  // 3 for the four upgradable guns, 1 for the others
    int mPrice = 0;           // coins from this level to the next (level 0: to obtain it); 0 at the top
    std::string mNameDisplay;
    std::string mLogoSpriteName;   // "GItemLogo_" id1 "_" id2 "_" id3 + "_1" | "_2" | "_3"
    std::string mPowerSpriteName;  // "Rating_" 1..10
    std::string mClipSpriteName;
    std::string mFireRateSpriteName;
    std::string mWeaponLevelSpriteName;  // "WeaponLevel_" level, or "WeaponLevel_null"
    bool mCanUpgrade = false;            // mCurWeaponLevel < mMaxWeaponLevel
    bool mIsEnabled = false;             // mCurWeaponLevel != 0: the weapon is owned
    bool mIsEquipped = false;            // the name is in the equipped list
    bool mCanBeAutoUnlocked = false;     // given free at a character level
    int mAutoUnlockLevel = 1;            // that level; 1 when not auto-unlocked
};
