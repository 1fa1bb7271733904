// ItemManager: a component that owns its own copy of the catalogue tables.
#pragma once

#include <memory>

#include "platform/engine/Behaviour.h"
#include "progress/ItemBaseValue.h"

class ItemManager : public cb::Behaviour {
  public:
    static inline ItemManager* mInstance = nullptr;

    std::unique_ptr<ItemBaseValue> mItemBaseValue;

    ItemManager();
    void Awake() override;
    void OnDestroy() override;

    static void Register();
};

// Placed in scenes for their layout; it has no behaviour of its own.
class ItemManagerKit : public cb::Behaviour {
  public:
    static void Register();
};
