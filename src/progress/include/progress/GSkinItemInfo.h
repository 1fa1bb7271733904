// GSkinItemInfo: the display record of one character skin.
#pragma once

#include <string>

#include "progress/GItemId.h"
#include "progress/GItemInfo.h"

struct GSkinItemInfo {
    GItemId mId;
    std::string mName;  // "Skin_" n
    GItemPurchaseType mPurchasedType = GItemPurchaseType::CoinsPurchase;
    int mUnlockCLevel = 0;  // 1 on every filled record
    int mPrice = 0;
    std::string mNameDisplay;       // "Skin " n
    std::string mLogoSpriteName;    // the name itself
    bool mIsEnabled = false;        // the skin's stored key is not 0
    std::string mHeadMaterialName;  // "Skin_" n "_1"
    std::string mBodyMaterialName;  // "Skin_" n "_2"
    std::string mHandMaterialName;  // "Skin_" n "_2"
};
