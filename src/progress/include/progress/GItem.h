// GItem and ItemKnife: plain item holders (identifier, price, purchase type, unlock level).
#pragma once

#include "progress/GItemId.h"
#include "progress/GItemInfo.h"

// The catalogue builds no instances of these; they exist for screens that want a plain holder.
class GItem {
  public:
    GItem(GItemId id, int price, GItemPurchaseType purchaseType, int unlockCLevel)
        : mId(id), mPrice(price), mPurchaseType(purchaseType), mUnlockCLevel(unlockCLevel) {}
    virtual ~GItem() = default;

    GItemId mId;
    int mPrice;
    GItemPurchaseType mPurchaseType;
    int mUnlockCLevel;
};

class ItemKnife : public GItem {
  public:
    using GItem::GItem;
};
